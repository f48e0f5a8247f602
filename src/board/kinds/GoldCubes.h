#pragma once

#include <string>

#include "board/Cube.h"

namespace Vostrel {

// Gold: worth more the deeper its row lies in the dungeon's cycle (a level per hundred floors,
// at most 20), times the dungeon's gold multiplier, plus its bonus; a middle piece is worth
// five small ones, a big one ten.
class GoldCube : public Cube {
public:
    GoldCube(std::string name, int multiplier) : Cube(std::move(name)), Multiplier(multiplier) {}

    const int Multiplier;

    void InteractWithPlayer(int dmg, bool critical) override;
    // What striking this cube earns before the gold adjusters.
    int GoldAmount() const;
};

class Cube_Gold_Small : public GoldCube {
public:
    Cube_Gold_Small() : GoldCube("Cube_Gold_Small", 1) {}
};

class Cube_Gold_Middle : public GoldCube {
public:
    Cube_Gold_Middle() : GoldCube("Cube_Gold_Middle", 5) {}
};

class Cube_Gold_Big : public GoldCube {
public:
    Cube_Gold_Big() : GoldCube("Cube_Gold_Big", 10) {}
};

// The heart box: heals the character by 10.
class Rest : public Cube {
public:
    static constexpr int kHeal = 10;

    Rest() : Cube("Rest") {}

    void InteractWithPlayer(int dmg, bool critical) override;
};

}  // namespace Vostrel
