#pragma once

namespace Vostrel {

// One owned equipment item, as kept in the saved list of owned items. Kind and rarity are
// plain ints on purpose: merging raises the rarity past LEGEND (5 + n is legend grade +n).
struct EquipmentData {
    int _rare = 0;            // EQUIPMENTRARE, or a legend grade above 5
    int _type = 0;            // EQUIPMENTTYPE
    int _equipmentindex = 0;  // design 0..3 within the kind
    int _Level = 1;
    bool IfNew = true;        // not yet looked at in the inventory
    bool NowEquipped = true;  // reserved, kept for the record shape

    friend bool operator==(const EquipmentData&, const EquipmentData&) = default;
};

}  // namespace Vostrel
