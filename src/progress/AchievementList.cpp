/*
 * Loads the achievement list, checks it against the milestones its member names stand for, and
 * handles claiming. Loading fills one slot per enum member, so a list index, an AchievementRewardE
 * value and a saved claim flag all mean the same achievement. Claiming tests index, flag and goal,
 * builds the reward, then lets the data manager grant it. The badge count uses the same flag and
 * goal tests, and the bot goes through Claim itself.
 */
#include "progress/AchievementList.h"

#include <array>

#include "framework/AchieveTypeNames.h"
#include "platform/Log.h"
#include "platform/StrictJson.h"
#include "progress/AchieveManage.h"
#include "progress/GameDataManager.h"
#include "progress/GeneralUtil.h"

namespace Vostrel {

namespace {

// The size of this table is also the number of enum members per dungeon, so adding a floor here
// shifts every key in MilestoneGoal.
constexpr std::array<int, 5> kMilestoneFloors{100, 200, 500, 1000, 3000};

// Uses the names the JSON reader accepts, so an error shows the goal as it has to be typed, such
// as "FLOORNUMBER 500".
std::string GoalText(const AchieveWithVl& goal) {
    return std::string(kAchieveTypeNames[static_cast<std::size_t>(goal._AchieveType)]) + " " +
           std::to_string(goal.Value);
}

}  // namespace

AchieveWithVl MilestoneGoal(AchievementRewardE key) {
    // Members run dungeon by dungeon, five floors each. Key 12 gives 12 / 5 = 2 and 12 % 5 = 2:
    // DUNGEONTHREEFLOOR with floor 500.
    const int value = static_cast<int>(key);
    const int dungeon = value / static_cast<int>(kMilestoneFloors.size());
    const int goal = value % static_cast<int>(kMilestoneFloors.size());
    return AchieveWithVl{
        static_cast<ACHIEVETYPEE>(static_cast<int>(ACHIEVETYPEE::DUNGEONONEFLOOR) + dungeon),
        kMilestoneFloors[static_cast<std::size_t>(goal)]};
}

std::string LoadAchievements(const JsonDocument& document,
                             std::vector<AchieveScriptableObject>& out) {
    if (!document.Parsed()) {
        return document.FirstError();
    }
    const JsonValue root = document.Root();
    root.AllowOnly({"Achievements"});
    const JsonValue table = root.Object("Achievements");
    // Filled locally, so the caller's list stays as it was when loading fails.
    std::vector<AchieveScriptableObject> records(EnumCount<AchievementRewardE>());
    std::vector<bool> seen(records.size(), false);
    for (const auto& [name, record] : table.Members()) {
        const std::optional<AchievementRewardE> key = ParseEnum<AchievementRewardE>(name);
        if (!key) {
            // Each achievement needs a saved claim flag of its own; one without could be
            // claimed again on every visit.
            record.Fail("no saved slot for an achievement named \"" + name +
                        "\" (the slots are DUNGEON_ONE_100 to DUNGEON_EIGHT_3000)");
            continue;
        }
        if (!record.IsObject()) {
            record.Fail("expected an object");
            continue;
        }
        AchieveScriptableObject read = ReadAchieveScriptableObject(record);
        const AchieveWithVl expected = MilestoneGoal(*key);
        // Either mismatch is only recorded; the record is still stored, and the check after the
        // loop rejects the whole document.
        if (read._AchieveWithVlAr.empty()) {
            record.Member("_AchieveWithVlAr")
                .Fail("needs its milestone goal " + GoalText(expected) + " first");
        } else if (read._AchieveWithVlAr.front() != expected) {
            record.Member("_AchieveWithVlAr")
                .Fail("the first goal is " + GoalText(read._AchieveWithVlAr.front()) + ", but " +
                      name + " is " + GoalText(expected));
        }
        // The slot comes from the member name, so the order of records in the file does not
        // matter.
        const auto slot = static_cast<std::size_t>(*key);
        seen[slot] = true;
        records[slot] = std::move(read);
    }
    // Comes before the search for gaps: a misspelt name also leaves its slot unseen, and the
    // spelling error is the more useful one to show.
    if (!document.Ok()) {
        return document.FirstError();
    }
    for (std::size_t i = 0; i < seen.size(); ++i) {
        if (!seen[i]) {
            return document.FileName() + ": $.Achievements: no achievement " +
                   std::string(EnumNames<AchievementRewardE>::Names[i]);
        }
    }
    out = std::move(records);
    return {};
}

namespace AchievementRewards {

bool GoalMet(const AchieveScriptableObject& achievement, const GameDataManager& data) {
    if (achievement._AchieveWithVlAr.empty()) {
        return true;
    }
    const AchieveWithVl& goal = achievement._AchieveWithVlAr.front();
    return AchieveManage::GetClear(static_cast<int>(goal._AchieveType), goal.Value, data.GameData,
                                   data.GameDataHelper);
}

bool IsClaimed(int index, const GameDataManager& data) {
    const auto& claimed = data.GameDataHelper._BasicData.AchievementRewardCrearedDic;
    // A flag that was never saved means unclaimed; find keeps the lookup from adding one.
    const auto it = claimed.find(static_cast<AchievementRewardE>(index));
    return it != claimed.end() && it->second;
}

int CountClaimable(const std::vector<const AchieveScriptableObject*>& list,
                   const GameDataManager& data) {
    int count = 0;
    // Bounded by the list and by the enum, since an entry past the last member has no claim flag.
    for (std::size_t i = 0; i < list.size() && i < EnumCount<AchievementRewardE>(); ++i) {
        const int index = static_cast<int>(i);
        if (list[i] != nullptr && !IsClaimed(index, data) && GoalMet(*list[i], data)) {
            ++count;
        }
    }
    return count;
}

std::optional<GameReward> Claim(const std::vector<const AchieveScriptableObject*>& list, int index,
                                GameDataManager& data) {
    const auto key = static_cast<AchievementRewardE>(index);
    // The order matters: a negative index is refused before the cast to an unsigned type, and the
    // list is read only once the index is known to fit.
    if (index < 0 || static_cast<std::size_t>(index) >= list.size() || !IsEnumMember(key) ||
        list[static_cast<std::size_t>(index)] == nullptr) {
        Log::Error("AchievementRewards.Claim: no achievement " + std::to_string(index));
        return std::nullopt;
    }
    const AchieveScriptableObject& achievement = *list[static_cast<std::size_t>(index)];
    // An ordinary refusal, so unlike a bad index it is not logged.
    if (IsClaimed(index, data) || !GoalMet(achievement, data)) {
        return std::nullopt;
    }
    // Built once and used for both the grant and the return value, so the reward window shows the
    // package that was granted.
    GameReward reward = Util::GeneralUtil::GetRewardByPackageItemList(achievement.PackageItemLists);
    if (!data.ClaimAchievementReward(key, reward)) {
        return std::nullopt;
    }
    return reward;
}

void ClaimAllBetweenRuns(const std::vector<const AchieveScriptableObject*>& list,
                         GameDataManager& data, std::vector<std::string>& bought) {
    for (std::size_t i = 0; i < list.size() && i < EnumCount<AchievementRewardE>(); ++i) {
        // Claim repeats all the checks, so unmet or claimed entries simply add no line. A null
        // entry is skipped too, but logs an error.
        if (Claim(list, static_cast<int>(i), data)) {
            bought.push_back("achievement:" +
                             std::string(EnumName(static_cast<AchievementRewardE>(i))));
        }
    }
}

}  // namespace AchievementRewards

}  // namespace Vostrel
