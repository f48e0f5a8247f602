#pragma once

#include <string>

#include "items/Equipment.h"

namespace Vostrel {

// The four marbles: each strikes a fixed pattern of cells around the character every few
// floors (the shared strike lives in Marble).

// Every 3 floors, the cell below.
class BlueSeaMarble : public Marble {
public:
    explicit BlueSeaMarble(std::string name = "BlueSeaMarble") : Marble(std::move(name)) {}
    void SetMaxFloor() override { MaxFloorUp = 3; }
    void OnFloorUp(int floor) override;
};

// Every 3 floors, the cells to both sides.
class RedSeaMarble : public Marble {
public:
    explicit RedSeaMarble(std::string name = "RedSeaMarble") : Marble(std::move(name)) {}
    void SetMaxFloor() override { MaxFloorUp = 3; }
    void OnFloorUp(int floor) override;
};

// Every 5 floors, the three cells of the row below.
class OrangeMarble : public Marble {
public:
    explicit OrangeMarble(std::string name = "OrangeMarble") : Marble(std::move(name)) {}
    void SetMaxFloor() override { MaxFloorUp = 5; }
    void OnFloorUp(int floor) override;
};

// Every 7 floors, the five cells to the sides and below.
class RainbowMarble : public Marble {
public:
    explicit RainbowMarble(std::string name = "RainbowMarble") : Marble(std::move(name)) {}
    void SetMaxFloor() override { MaxFloorUp = 7; }
    void OnFloorUp(int floor) override;
};

}  // namespace Vostrel
