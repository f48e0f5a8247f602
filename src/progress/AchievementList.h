#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/GameEnums.h"
#include "progress/AchieveScriptableObject.h"
#include "progress/GameReward.h"

namespace Vostrel {

class GameDataManager;
class JsonDocument;

// The achievement list (achievements.json): one record per AchievementRewardE member, kept in
// member order, so achievement i is the saved claim flag i. The file names each record by its
// member ({"Achievements": {"DUNGEON_ONE_100": {...}, ...}}): every member exactly once, and the
// first goal of each is the milestone its member names (a typo there would hand out a reward
// for the wrong floor). "" on success, else one message naming the file, the JSON path and the
// problem.
std::string LoadAchievements(const JsonDocument& document,
                             std::vector<AchieveScriptableObject>& out);

// The goal a member names: DUNGEON_THREE_500 is floor 500 of dungeon 2.
AchieveWithVl MilestoneGoal(AchievementRewardE key);

// Claiming, the one path the achievement window and the career bot both take. The list is the
// authored one in member order (GeneralManager::_AchieveScriptableObj).
namespace AchievementRewards {

// Only the first goal decides; an achievement without goals (or with a NULL goal) is always
// claimable.
bool GoalMet(const AchieveScriptableObject& achievement, const GameDataManager& data);
bool IsClaimed(int index, const GameDataManager& data);
// Met and not yet claimed: what the badges count.
int CountClaimable(const std::vector<const AchieveScriptableObject*>& list,
                   const GameDataManager& data);
// Takes achievement `index`: refused (nullopt, nothing changes) when it is outside the list or
// the saved table, already claimed or not met. Otherwise the package becomes a reward that is
// granted with the claim flag in one save, and returned for the reward window.
std::optional<GameReward> Claim(const std::vector<const AchieveScriptableObject*>& list, int index,
                                GameDataManager& data);
// The career bot between runs: claims every met achievement in list order, one line
// "achievement:<member>" each.
void ClaimAllBetweenRuns(const std::vector<const AchieveScriptableObject*>& list,
                         GameDataManager& data, std::vector<std::string>& bought);

}  // namespace AchievementRewards

}  // namespace Vostrel
