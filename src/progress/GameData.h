#pragma once

#include <array>
#include <map>
#include <vector>

#include "framework/GameEnums.h"
#include "progress/EquipmentData.h"

namespace Vostrel {

// A table with one entry per member of an enumeration once loaded. Ordered, so every walk over
// it (saving, copying) goes in member order.
template <class E, class V>
using EnumTable = std::map<E, V>;

using AchievementRewardE_Bool = EnumTable<AchievementRewardE, bool>;
using GameItemE_Int = EnumTable<GAMEITEME, int>;
using GameItemE_Bool = EnumTable<GAMEITEME, bool>;
using EquipmentType_Int = EnumTable<EQUIPMENTTYPE, int>;
using StatType_Int = EnumTable<STATTYPE, int>;
using DungeonType_Int = EnumTable<DUNGEONTYPE, int>;

// Loadout slots: 0 weapon, 1 shield, 2 and 3 accessories, 4 and 5 marbles.
inline constexpr int EquipmentSlotCount = 6;

// The basic record, stored under "BasicData". Field order is the saved order; the initial
// values are those of a new record. Timers count seconds left.
struct BasicData {
    int Gold = 0;
    int Dia = 0;
    int Level = 1;
    int LevelUpExp = 0;
    int RecentPlayDungeon = 0;  // reserved
    int SelectedMap = 0;        // reserved
    int FreeRevival = 0;
    int GetRandomItemCoolTime = 0;
    std::vector<bool> GetAchievementReward;  // reserved
    int StatRandomUpgradeCoolTime = 0;
    int GetCostumeCoolTime = 0;
    int NormalChestKeyNumber = 0;
    int RareChestKeyNumber = 0;
    int NormalChestFreeVideoLeftTime = 0;
    int RareChestFreeVideoLeftTime = 172800;
    int NowCostume = 0;
    int FreePackageIndex = 0;
    int FreePackagePlayTime = 0;
    int FreePackagePlayAdsTime = 0;
    int FreePackageFloorNumber = 0;
    bool SpecialGiftGetted = false;
    int SpecialGiftPlayTime = 0;
    int SpecialGiftPlayAdsTime = 0;
    int SpecialGiftRefreshLeftTime = 86400;
    int DiaAdsLevel = 1;
    int DiaAdsLevelExp = 0;
    int DiaAdsCoolTime = 0;
    int OnedayAdsCount = 0;
    int OneDayAdsRefreshLeftTime = 86400;
    std::vector<int> CostumeList;
    std::array<int, EquipmentSlotCount> NowEquipmentArray{-1, -1, -1, -1, -1, -1};
    std::vector<EquipmentData> EquipmentDataList;
    AchievementRewardE_Bool AchievementRewardClearedSaveDic;
    GameItemE_Int GameItemSaveDic;
    GameItemE_Bool GameItemUsingSaveDic;
    EquipmentType_Int EquipmentIngredientSaveDic;
    StatType_Int StatUpgradeSaveDic;

    friend bool operator==(const BasicData&, const BasicData&) = default;
};

// One finished run, for the run history: where it went and how it ended.
struct RunHistoryData {
    // How many of the newest runs the statistics keep.
    static constexpr std::size_t kKept = 10;
    // EndCause holds the run end's cause by value: 0 none recorded, 1 hit points, 2 the
    // darkness, 3 stopped at the question, 4 the floor limit.
    static constexpr int kLastEndCause = 4;

    int Dungeon = 0;
    int Floor = 0;
    int EndCause = 0;

    friend bool operator==(const RunHistoryData&, const RunHistoryData&) = default;
};

// The statistics record, stored under "StatisticsData".
struct StatisticsData {
    int WholePlayingTime = 0;  // seconds the game has run, over all sessions
    int WholePlayingNumber = 0;
    int WholePlayAdsNumber = 0;
    int WholeFloorNumber = 0;
    int WholeEquipmentMergeNumber = 0;
    DungeonType_Int BestFloorSaveDic;
    int UnlockRelic = 0;                        // reserved
    std::vector<RunHistoryData> RecentRunList;  // oldest first, at most RunHistoryData::kKept

    friend bool operator==(const StatisticsData&, const StatisticsData&) = default;
};

// The whole save: what the device keeps and what the cloud copy carries.
struct GameData {
    bool New = false;  // true while the game runs for the first time on this device
    BasicData _BasicData;
    StatisticsData _StatisticsData;

    friend bool operator==(const GameData&, const GameData&) = default;
};

// The working copies of the per-enum tables that the rest of the game reads and writes. The
// stored twins in BasicData and StatisticsData are refreshed from these just before a save.
struct BasicDataHelper {
    AchievementRewardE_Bool AchievementRewardCrearedDic;
    GameItemE_Int GameItemDic;
    GameItemE_Bool GameItemUsingDic;
    EquipmentType_Int EquipmentIngredientDic;
    StatType_Int StatUpgradeDic;

    friend bool operator==(const BasicDataHelper&, const BasicDataHelper&) = default;
};

struct StatisticsDataHelper {
    DungeonType_Int BestFloorDic;

    friend bool operator==(const StatisticsDataHelper&, const StatisticsDataHelper&) = default;
};

struct GameDataHelper {
    BasicDataHelper _BasicData;
    StatisticsDataHelper _StatisticsData;

    friend bool operator==(const GameDataHelper&, const GameDataHelper&) = default;
};

// Adds every missing member with its default (item counts 0 and switched on, rewards not taken,
// materials, stat levels and best floors 0). Existing entries stay.
void CompleteTables(BasicData& data);
void CompleteTables(StatisticsData& data);

// Copies every stored entry into the working table (adding or overwriting), in member order.
void CopyTablesToHelper(const BasicData& data, BasicDataHelper& helper);
void CopyTablesToHelper(const StatisticsData& data, StatisticsDataHelper& helper);
// Copies the working tables into the stored twins (before a save or a cloud upload).
void CopyHelperToTables(const BasicDataHelper& helper, BasicData& data);
void CopyHelperToTables(const StatisticsDataHelper& helper, StatisticsData& data);

}  // namespace Vostrel
