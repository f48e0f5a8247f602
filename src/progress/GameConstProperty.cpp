/*
 * Works out experience needs from level curves, and the hit points and attack that a saved loadout
 * and its stat levels add up to. The summaries start from a base value, add the stat bonus, then
 * walk the equipped items and add what each matching one gives. Sums are formed in 64 bits and
 * capped on the way back to int. The overloads without parameters feed the process-wide saved data
 * into the ones that calculate.
 */
#include "progress/GameConstProperty.h"

#include <algorithm>
#include <cstdint>

#include "platform/Rounding.h"
#include "progress/GCP_Equipment.h"
#include "progress/GCP_Stat.h"
#include "progress/GameData.h"
#include "progress/GameDataManager.h"

namespace Vostrel {

namespace {

// Reads through find because the helper is const and operator[] would insert. A stat without an
// entry counts as level 0.
int StatLevel(const BasicDataHelper& helper, STATTYPE stat) {
    const auto it = helper.StatUpgradeDic.find(stat);
    return it == helper.StatUpgradeDic.end() ? 0 : it->second;
}

// The owned records the loadout points at, slot by slot; slots that are empty or point past the
// list are skipped.
template <class F>
void ForEachEquipped(const BasicData& data, F&& visit) {
    // The sign is tested before the cast: -1 marks an empty slot and would become a huge unsigned
    // index.
    for (const int index : data.NowEquipmentArray) {
        if (index >= 0 && static_cast<std::size_t>(index) < data.EquipmentDataList.size()) {
            visit(data.EquipmentDataList[static_cast<std::size_t>(index)]);
        }
    }
}

int ToInt(std::int64_t value) {
    return static_cast<int>(std::min<std::int64_t>(value, GameConstProperty::MaxIntVl));
}

}  // namespace

int GameConstProperty::Main_LevelUpNeedExp(int L) {
    return L < 10 ? 50 * L + 150 : 150 * L + 300;
}

// L * L - L is a product of two neighbouring integers and so even, which keeps the division by 2
// exact. For L = 3: 6 * 15 / 2 + 20 = 65.
int GameConstProperty::Game_LevelUpNeedExp(int L) {
    return ((L * L) - L) * 15 / 2 + 20;
}

// With MAXHP at level 3 and no shield this gives 50 + 3 * 20 = 110. Items are matched by kind, not
// by slot.
int GameConstProperty::GetHeart(const BasicData& data, const BasicDataHelper& helper) {
    std::int64_t total = BaseHp + static_cast<std::int64_t>(
                                      GCP_Stat::Stat_MaxHp(StatLevel(helper, STATTYPE::MAXHP)));
    ForEachEquipped(data, [&](const EquipmentData& item) {
        if (item._type == static_cast<int>(EQUIPMENTTYPE::SHIELD)) {
            total += GCP_Equipment::GetEquipmentHpPlus(EQUIPMENTTYPE::SHIELD, item._equipmentindex,
                                                       item._rare, item._Level);
        }
    });
    return ToInt(total);
}

int GameConstProperty::GetAttack(const BasicData& data, const BasicDataHelper& helper) {
    std::int64_t sum =
        BaseAttack +
        static_cast<std::int64_t>(GCP_Stat::Stat_Attack(StatLevel(helper, STATTYPE::ATTACKPOWER)));
    // Counted during the walk and applied after it, so the boost covers base, stat and every
    // weapon's bonus whatever the slot order. With one boost a sum of 100 becomes 105; with two it
    // becomes 105, then 110.25, rounded to 110.
    int boosts = 0;
    ForEachEquipped(data, [&](const EquipmentData& item) {
        if (item._type == static_cast<int>(EQUIPMENTTYPE::WEAPON)) {
            sum += GCP_Equipment::GetEquipmentAttackPlus(
                EQUIPMENTTYPE::WEAPON, item._equipmentindex, item._rare, item._Level);
            if (item._rare >= static_cast<int>(EQUIPMENTRARE::RARE)) {
                ++boosts;
            }
        }
    });
    int total = ToInt(sum);
    // Each weapon of rarity RARE or better multiplies the whole by 1.05 in single precision,
    // rounding to the nearest integer (halves to even) each time.
    for (int i = 0; i < boosts; ++i) {
        total = Util::RoundToInt(static_cast<float>(total) * 1.05f);
    }
    return total;
}

int GameConstProperty::GetHeart() {
    const GameDataManager* manager = GameDataManager::Instance();
    if (manager == nullptr) {
        return BaseHp;
    }
    return GetHeart(manager->GameData._BasicData, manager->GameDataHelper._BasicData);
}

int GameConstProperty::GetAttack() {
    const GameDataManager* manager = GameDataManager::Instance();
    if (manager == nullptr) {
        return BaseAttack;
    }
    return GetAttack(manager->GameData._BasicData, manager->GameDataHelper._BasicData);
}

}  // namespace Vostrel
