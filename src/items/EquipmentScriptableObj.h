#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/GameEnums.h"

namespace Vostrel {

// The authored description of one equipment design: four per kind, sixteen in all, kept in the
// order kind x 4 + design index.
struct EquipmentScriptableObj {
    std::string RealName;    // the designer's name for it, shown nowhere
    std::int32_t index = 0;  // design index within the kind
    std::string Class;       // the live item's class
    std::string Name;        // localization key
    std::string Introduce;   // localization key
    EQUIPMENTTYPE _EquipmentType = EQUIPMENTTYPE::WEAPON;
    // Weapons: four pictures by rarity (NORMAL; UNCOMMON and RARE; EPIC and PERFECTEPIC;
    // LEGEND and up). Other kinds use the first.
    std::vector<std::string> _Sprite;
    // Template of the live item a run creates.
    std::string _ResourceConnect;
    std::string StatIntroduce = "None";
    std::vector<std::string> NormalOption;
    std::string RareOption = "None";
    std::string EpicOption = "None";

    // The picture for a rarity, as the kind chooses it; empty when there is none.
    const std::string& SpriteFor(int rare) const;
};

}  // namespace Vostrel
