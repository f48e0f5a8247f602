#pragma once

#include <string>

#include "board/Cube.h"
#include "progress/EquipmentData.h"

namespace Vostrel {

struct RelicScriptableObject;
class UINode;

// A game item lying on the board (what a small chest may hold): a random item, one or a few.
class Cube_GameItem : public Cube {
public:
    Cube_GameItem();

    UINode* _Tex = nullptr;  // the count text, "x{0}", in the cell's lower right corner
    int index = 0;           // GAMEITEME
    int number = 1;

    void AfterSetCube() override;
    void InteractWithPlayer(int dmg, bool critical) override;
};

// Upgrade scrolls of a random equipment kind.
class Cube_Scroll : public Cube {
public:
    Cube_Scroll();

    UINode* _Tex = nullptr;  // the count text, as the game item's
    int index = 0;           // EQUIPMENTTYPE of the material
    int number = 1;

    void AfterSetCube() override;
    void InteractWithPlayer(int dmg, bool critical) override;
};

// An equipment item: a random design at level 1, of a rarity drawn from the dungeon's table.
class Cube_Equipment : public Cube {
public:
    Cube_Equipment() : Cube("Cube_Equipment") {}

    Vostrel::EquipmentData EquipmentData;
    // The display of the item (its picture key), made on first use.
    std::string EquipmentTool;

    void AfterSetCube() override;
    void InteractWithPlayer(int dmg, bool critical) override;
};

// A relic, chosen among those that may be offered when the cube is placed.
class Cube_Relic : public Cube {
public:
    Cube_Relic() : Cube("Cube_Relic") {}

    int index = 0;
    const RelicScriptableObject* ChosenRelic = nullptr;

    void AfterSetCube() override;
    void InteractWithPlayer(int dmg, bool critical) override;
};

// The save-floor marker every 500 floors of the cycle: a notice of the floor broken through.
class Cube_SaveFloor : public Cube {
public:
    Cube_SaveFloor() : Cube("Cube_SaveFloor") {}

    void InteractWithPlayer(int dmg, bool critical) override;
};

}  // namespace Vostrel
