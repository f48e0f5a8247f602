/*
 * Fills and copies the tables that hold one value per enumeration member. After a load,
 * CompleteTables gives absent members their defaults and CopyTablesToHelper hands the result to
 * the working copies; CopyHelperToTables brings the changes back before a save. Completing has to
 * come first, or the working tables lack the members the record did not contain.
 */
#include "progress/GameData.h"

namespace Vostrel {

namespace {

// try_emplace leaves an existing entry alone, so a loaded value survives and the default reaches
// absent members alone.
template <class E, class V>
void Complete(EnumTable<E, V>& table, V value) {
    for (const E member : EnumMembers<E>()) {
        table.try_emplace(member, value);
    }
}

// Merges rather than replaces: a key found in the destination but not in the source stays. A
// caller that wants an exact copy must start from an empty destination.
template <class E, class V>
void CopyInto(const EnumTable<E, V>& from, EnumTable<E, V>& to) {
    for (const auto& [key, value] : from) {
        to[key] = value;
    }
}

}  // namespace

void CompleteTables(BasicData& data) {
    Complete(data.GameItemSaveDic, 0);
    Complete(data.GameItemUsingSaveDic, true);
    Complete(data.AchievementRewardClearedSaveDic, false);
    Complete(data.EquipmentIngredientSaveDic, 0);
    Complete(data.StatUpgradeSaveDic, 0);
}

void CompleteTables(StatisticsData& data) {
    Complete(data.BestFloorSaveDic, 0);
}

void CopyTablesToHelper(const BasicData& data, BasicDataHelper& helper) {
    CopyInto(data.AchievementRewardClearedSaveDic, helper.AchievementRewardCrearedDic);
    CopyInto(data.GameItemSaveDic, helper.GameItemDic);
    CopyInto(data.GameItemUsingSaveDic, helper.GameItemUsingDic);
    CopyInto(data.EquipmentIngredientSaveDic, helper.EquipmentIngredientDic);
    CopyInto(data.StatUpgradeSaveDic, helper.StatUpgradeDic);
}

void CopyTablesToHelper(const StatisticsData& data, StatisticsDataHelper& helper) {
    CopyInto(data.BestFloorSaveDic, helper.BestFloorDic);
}

void CopyHelperToTables(const BasicDataHelper& helper, BasicData& data) {
    CopyInto(helper.GameItemDic, data.GameItemSaveDic);
    CopyInto(helper.GameItemUsingDic, data.GameItemUsingSaveDic);
    CopyInto(helper.AchievementRewardCrearedDic, data.AchievementRewardClearedSaveDic);
    CopyInto(helper.EquipmentIngredientDic, data.EquipmentIngredientSaveDic);
    CopyInto(helper.StatUpgradeDic, data.StatUpgradeSaveDic);
}

void CopyHelperToTables(const StatisticsDataHelper& helper, StatisticsData& data) {
    CopyInto(helper.BestFloorDic, data.BestFloorSaveDic);
}

}  // namespace Vostrel
