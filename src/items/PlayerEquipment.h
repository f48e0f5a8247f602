#pragma once

#include <string>

namespace Vostrel {

class Accessory;
class Equipment;
class GameObject;
class Marble;
class Shield;
class Weapon;
struct BasicData;
struct ItemContent;

// The run's loadout: one live object per equipped item, created from the saved loadout at run
// start. The weapon slot always holds a weapon (the bare hand when none is equipped); other
// empty slots stay empty.
class PlayerEquipment {
public:
    // Where the live items are created.
    GameObject* _EquipmentParentTr = nullptr;
    // Template of the bare hand.
    std::string _Weapon_Fist = "Fist";
    // The designs, to find each item's template.
    const ItemContent* _Designs = nullptr;
    // The saved basic data (the loadout and the owned items); null: nothing equipped.
    const BasicData* _BasicData = nullptr;

    Weapon* _Weapon = nullptr;
    Shield* _Shield = nullptr;
    Accessory* _FirstAccessory = nullptr;
    Accessory* _SecondAccessory = nullptr;
    Marble* _FirstMarble = nullptr;
    Marble* _SecondMarble = nullptr;

    // Builds the loadout: weapon, shield, first and second accessory, first and second marble,
    // in that order, each created, switched on and Set with its rarity and level.
    void FirstSet();

private:
    Equipment* Create(int slot, int& rare, int& lv);
};

}  // namespace Vostrel
