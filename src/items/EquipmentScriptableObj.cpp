/*
 * Chooses a design's picture, by rarity for weapons and the first one for other kinds.
 */
#include "items/EquipmentScriptableObj.h"

namespace Vostrel {

const std::string& EquipmentScriptableObj::SpriteFor(int rare) const {
    // Static because the result is a reference and must outlive the call.
    static const std::string none;
    if (_Sprite.empty()) {
        return none;
    }
    std::size_t pick = 0;
    if (_EquipmentType == EQUIPMENTTYPE::WEAPON) {
        if (rare >= static_cast<int>(EQUIPMENTRARE::LEGEND)) {
            pick = 3;
        } else if (rare >= static_cast<int>(EQUIPMENTRARE::EPIC)) {
            pick = 2;
        } else if (rare >= static_cast<int>(EQUIPMENTRARE::UNCOMMON)) {
            pick = 1;
        }
    }
    // Too short a picture list falls back to the first.
    return pick < _Sprite.size() ? _Sprite[pick] : _Sprite.front();
}

}  // namespace Vostrel
