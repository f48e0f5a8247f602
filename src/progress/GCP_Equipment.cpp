/*
 * Turns an item's kind, rarity and level into its level cap, upgrade cost and combat values. The
 * stat formulas all go through Scaled with their own constants, and GetMainValue picks the one
 * that belongs to the kind. The design number is accepted but never used, so items differing only
 * in design have equal values.
 */
#include "progress/GCP_Equipment.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "progress/GameConstProperty.h"

namespace Vostrel {

namespace {

// Legend grades can climb without bound through merging; the numbers they feed are held to the
// stat cap instead of wrapping around.
int Held(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, -GameConstProperty::MaxIntVl, GameConstProperty::MaxIntVl));
}

// Makes each rarity worth more than the last: the step from r - 1 to r adds r times the base.
std::int64_t Triangle(std::int64_t r) {
    return r * (r + 1) / 2;
}

// base * T(r) + (L - 1) * (perRare * r + perLevel) + start. Past these bounds every result is
// far above the cap anyway; holding the inputs first keeps the 64-bit arithmetic exact.
int Scaled(int base, int perRare, int perLevel, int start, int rare, int L) {
    const std::int64_t r = std::clamp<std::int64_t>(rare, -100000, 100000);
    const std::int64_t level = std::clamp<std::int64_t>(L, -1000000000, 1000000000);
    // A weapon of rarity 2 at level 3 gets 18 * 3 + 2 * (2 * 2 + 9) + 5 = 85.
    return Held(base * Triangle(r) + (level - 1) * (perRare * r + perLevel) + start);
}

}  // namespace

int GCP_Equipment::GetMaxEquipmentLv(int rare) {
    static constexpr std::array<int, 6> caps{MaxEquipmentLv_Normal,      MaxEquipmentLv_Rare,
                                             MaxEquipmentLv_SuperRare,   MaxEquipmentLv_Epic,
                                             MaxEquipmentLv_PerfectEpic, MaxEquipmentLv_Legend};
    if (rare < 0) {
        return caps[0];
    }
    if (rare < static_cast<int>(caps.size())) {
        return caps[static_cast<std::size_t>(rare)];
    }
    // Past the table the cap grows by 2 per grade, so rarity 6 allows level 52.
    return Held(2 * static_cast<std::int64_t>(rare) + 40);
}

// EquipmentInventory::UpgradeCostUpTo sums this cost and the gold price in closed form. Change
// either here and that sum must change too, or merge refunds will no longer match what was paid.
int GCP_Equipment::GetEquipmentUpgradeNeedMaterial(int L) {
    return L;
}

int GCP_Equipment::GetEquipmentUpgradePrice(int L) {
    return static_cast<int>(
        std::min<std::int64_t>(50 * static_cast<std::int64_t>(L), GameConstProperty::MaxPrice));
}

int GCP_Equipment::GetEquipmentAttackPlus(EQUIPMENTTYPE kind, int, int rare, int L) {
    return kind == EQUIPMENTTYPE::WEAPON ? Scaled(18, 2, 9, 5, rare, L) : 0;
}

// A flat 5 percent from RARE upwards; level has no effect.
int GCP_Equipment::GetEquipmentAtttackMulPerc(EQUIPMENTTYPE kind, int, int rare, int) {
    return kind == EQUIPMENTTYPE::WEAPON && rare >= static_cast<int>(EQUIPMENTRARE::RARE) ? 5 : 0;
}

int GCP_Equipment::GetEquipmentHpPlus(EQUIPMENTTYPE kind, int, int rare, int L) {
    return kind == EQUIPMENTTYPE::SHIELD ? Scaled(40, 5, 25, 20, rare, L) : 0;
}

int GCP_Equipment::GetEquipmentHpMulPerc(EQUIPMENTTYPE, int, int, int) {
    return 0;
}

int GCP_Equipment::GetAccessoryPlusDamage(int rare, int L) {
    return Scaled(22, 2, 12, 13, rare, L);
}

int GCP_Equipment::GetMarbleDamage(int rare, int L) {
    return Scaled(25, 3, 15, 15, rare, L);
}

int GCP_Equipment::GetMainValue(int type, int index, int rare, int L) {
    const auto kind = static_cast<EQUIPMENTTYPE>(type);
    switch (kind) {
        case EQUIPMENTTYPE::WEAPON:
            return GetEquipmentAttackPlus(kind, index, rare, L);
        case EQUIPMENTTYPE::SHIELD:
            return GetEquipmentHpPlus(kind, index, rare, L);
        case EQUIPMENTTYPE::ACCESSORY:
            return GetAccessoryPlusDamage(rare, L);
        case EQUIPMENTTYPE::MARBLE:
            return GetMarbleDamage(rare, L);
    }
    // A type number outside the enum matches no case and is worth 0.
    return 0;
}

}  // namespace Vostrel
