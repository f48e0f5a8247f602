/*
 * Decides whether saved progress has reached a goal value, with the achievement type choosing
 * which counter is compared. The short overload finds the saved data itself and passes it on, so
 * both end in the same switch. Totals and level come from the game data, the best floor of each
 * dungeon from the helper's dictionary.
 */
#include "progress/AchieveManage.h"

#include "progress/GameData.h"
#include "progress/GameDataManager.h"

namespace Vostrel {

bool AchieveManage::GetClear(int AchieveType, int value) {
    if (GameDataManager* manager = GameDataManager::Instance()) {
        return GetClear(AchieveType, value, manager->GameData, manager->GameDataHelper);
    }
    // Built once, on the first call made without a manager, and passed on by const reference, so
    // they stay empty.
    static const GameData empty{};
    static const GameDataHelper emptyHelper{};
    return GetClear(AchieveType, value, empty, emptyHelper);
}

bool AchieveManage::GetClear(int AchieveType, int value, const GameData& data,
                             const GameDataHelper& helper) {
    const StatisticsData& stats = data._StatisticsData;
    switch (static_cast<ACHIEVETYPEE>(AchieveType)) {
        case ACHIEVETYPEE::NULL_:
            return true;
        case ACHIEVETYPEE::PLAYTIME:
            return stats.WholePlayingTime >= value;
        case ACHIEVETYPEE::PLAYADSTIME:
            return stats.WholePlayAdsNumber >= value;
        case ACHIEVETYPEE::FLOORNUMBER:
            return stats.WholeFloorNumber >= value;
        case ACHIEVETYPEE::REACHLEVEL:
            return data._BasicData.Level >= value;
        case ACHIEVETYPEE::DUNGEONONEFLOOR:
        case ACHIEVETYPEE::DUNGEONTWOFLOOR:
        case ACHIEVETYPEE::DUNGEONTHREEFLOOR:
        case ACHIEVETYPEE::DUNGEONFOURFLOOR:
        case ACHIEVETYPEE::DUNGEONFIVEFLOOR:
        case ACHIEVETYPEE::DUNGEONSIXFLOOR:
        case ACHIEVETYPEE::DUNGEONSEVENFLOOR:
        case ACHIEVETYPEE::DUNGEONEIGHTFLOOR: {
            // Relies on the eight floor types being consecutive and in the order of DUNGEONTYPE:
            // DUNGEONTHREEFLOOR minus DUNGEONONEFLOOR gives 2, the third dungeon.
            const auto dungeon = static_cast<DUNGEONTYPE>(
                AchieveType - static_cast<int>(ACHIEVETYPEE::DUNGEONONEFLOOR));
            const auto& best = helper._StatisticsData.BestFloorDic;
            const auto it = best.find(dungeon);
            // A dungeon without an entry counts as best floor 0, so a goal of 0 is met and a goal
            // of 100 is not.
            return (it == best.end() ? 0 : it->second) >= value;
        }
    }
    // Any other value counts as met.
    return true;
}

}  // namespace Vostrel
