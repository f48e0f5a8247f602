#pragma once

#include <string>

namespace Vostrel {

struct EquipmentScriptableObj;

// The texts that describe an owned item, in the chosen language.
struct EquipmentTexts {
    // The stat line, the normal option lines (the first with the item's main value at `level`,
    // and the gain of one more level when `canUpgrade`), then the rare line from RARE and the
    // epic line from EPIC; each line ends with a line break.
    static std::string GetEquipmentStatTex(const EquipmentScriptableObj& scriptable, int type,
                                           int equipindex, int rare, int level, bool canUpgrade);
    // The main value of an item: attack (weapon), hit points (shield), bonus damage
    // (accessory) or damage (marble).
    static int MainValue(int type, int equipindex, int rare, int level);
};

}  // namespace Vostrel
