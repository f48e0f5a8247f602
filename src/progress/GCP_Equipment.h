#pragma once

#include "framework/GameEnums.h"

namespace Vostrel {

// Equipment level caps, upgrade costs and the level-scaled numbers of every kind. Results are
// computed in 64 bits and held to MaxIntVl, so legend grades far above 5 cannot overflow. The
// design index takes no part: all four designs of a kind share their numbers.
struct GCP_Equipment {
    static constexpr int StartEquipmentLv = 1;
    static constexpr int MaxEquipmentLv_Normal = 10;
    static constexpr int MaxEquipmentLv_Rare = 20;
    static constexpr int MaxEquipmentLv_SuperRare = 30;
    static constexpr int MaxEquipmentLv_Epic = 40;
    static constexpr int MaxEquipmentLv_PerfectEpic = 45;
    static constexpr int MaxEquipmentLv_Legend = 50;

    // 10, 20, 30, 40, 45, 50 for rarities 0..5; 2 * rare + 40 above (52, 54, ...).
    static int GetMaxEquipmentLv(int rare);
    // Scrolls of the item's kind to go from level L to L + 1.
    static int GetEquipmentUpgradeNeedMaterial(int L);
    // Gold to go from level L to L + 1.
    static int GetEquipmentUpgradePrice(int L);

    static int GetEquipmentAttackPlus(EQUIPMENTTYPE kind, int index, int rare, int L);
    static int GetEquipmentAtttackMulPerc(EQUIPMENTTYPE kind, int index, int rare, int L);
    static int GetEquipmentHpPlus(EQUIPMENTTYPE kind, int index, int rare, int L);
    static int GetEquipmentHpMulPerc(EQUIPMENTTYPE kind, int index, int rare, int L);
    static int GetAccessoryPlusDamage(int rare, int L);
    static int GetMarbleDamage(int rare, int L);
    // The number an item is chosen by: attack (weapon), hit points (shield), bonus damage
    // (accessory) or damage (marble).
    static int GetMainValue(int type, int index, int rare, int L);
};

}  // namespace Vostrel
