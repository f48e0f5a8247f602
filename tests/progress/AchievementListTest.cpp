/*
 * Tests the loading of the achievement list, the claiming of its rewards and the history of recent
 * runs. The content tests load the shipped file as it is and then with one slip at a time,
 * expecting an error that names the place and an empty list. The claim tests use a small list of
 * their own with a data manager started on an in-memory device, where an achievement's index in
 * the list is also its slot in the save. Starting a second manager on the same device stands for a
 * restart, which shows what was really saved.
 */
#include "progress/AchievementList.h"

#include <gtest/gtest.h>

#include "SaveTestSupport.h"
#include "platform/StrictJson.h"
#include "progress/SaveRecordJson.h"

namespace Vostrel {
namespace {

using Testing::MemoryDevice;
using Testing::ReadFixture;
using Testing::ReplaceOnce;

// The real content file, not a copy, so edits to the content are checked here too.
std::string ShippedText() {
    return ReadFixture(std::filesystem::path(CUBEDIVE_CONTENT_DIR) / "achievements.json");
}

// Returns the error text, which is empty on success. The name given to Parse is the one the errors
// must mention.
std::string Load(const std::string& text, std::vector<AchieveScriptableObject>& out) {
    return LoadAchievements(JsonDocument::Parse(text, "achievements.json"), out);
}

TEST(AchievementContent, TheShippedListHasEveryMilestoneInSlotOrder) {
    std::vector<AchieveScriptableObject> list;
    ASSERT_EQ(Load(ShippedText(), list), "");
    ASSERT_EQ(list.size(), 40u);
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The position in the list is the enum value, so moving a record in the file would attach
        // it to another saved slot.
        const auto key = static_cast<AchievementRewardE>(i);
        // front() on an empty vector is undefined, so this check has to stop the test.
        ASSERT_FALSE(list[i]._AchieveWithVlAr.empty()) << EnumName(key);
        EXPECT_EQ(list[i]._AchieveWithVlAr.front(), MilestoneGoal(key)) << EnumName(key);
        EXPECT_FALSE(list[i].PackageItemLists.empty()) << EnumName(key);
    }
    // The loop compares the file with MilestoneGoal; these two fixed values check MilestoneGoal
    // itself.
    EXPECT_EQ(MilestoneGoal(AchievementRewardE::DUNGEON_THREE_500),
              (AchieveWithVl{ACHIEVETYPEE::DUNGEONTHREEFLOOR, 500}));
    EXPECT_EQ(MilestoneGoal(AchievementRewardE::DUNGEON_EIGHT_3000),
              (AchieveWithVl{ACHIEVETYPEE::DUNGEONEIGHTFLOOR, 3000}));
}

// The shipped text without its last record (DUNGEON_EIGHT_3000).
std::string WithoutLastRecord(const std::string& text) {
    // The cut begins at the comma before the record, so the JSON left behind stays well formed and
    // the error is about the missing record, not the syntax.
    const auto at = text.find(",\n    \"DUNGEON_EIGHT_3000\"");
    // Two spaces before the brace match the end of the enclosing object; braces indented further
    // do not match.
    const auto end = text.find("\n  }", at);
    // EXPECT and not ASSERT, which works only in functions that return void.
    EXPECT_NE(at, std::string::npos);
    EXPECT_NE(end, std::string::npos);
    return text.substr(0, at) + text.substr(end);
}

// Each slip is a file the game must refuse, with the place named.
TEST(AchievementContent, SlipsAreRefusedWithTheirPlace) {
    const std::string good = ShippedText();
    // These pieces must match the shipped text letter for letter. The goal includes its closing
    // brace; the record stops after its opening one, so a case can put a field or a whole record
    // in at that point.
    const std::string firstGoal = R"("_AchieveType": "DUNGEONONEFLOOR", "Value": 100})";
    const std::string firstRecord = R"("DUNGEON_ONE_100": {)";
    const struct {
        const char* name;
        std::string text;
        // A part of the message, not all of it.
        const char* expected;
    } cases[] = {
        {"an achievement without a saved slot",
         ReplaceOnce(good, firstRecord, R"("DUNGEON_NINE_100": {"Name": "X", "Sprite": "Y",
             "_AchieveWithVlAr": [], "PackageItemLists": [{"PackageEnum": "GOLD", "Value": 1}]},
             "DUNGEON_ONE_100": {)"),
         "$.Achievements.DUNGEON_NINE_100: no saved slot"},
        {"a missing milestone", WithoutLastRecord(good),
         "$.Achievements: no achievement "
         "DUNGEON_EIGHT_3000"},
        {"a goal that is not the slot's milestone",
         ReplaceOnce(good, firstGoal, R"("_AchieveType": "DUNGEONONEFLOOR", "Value": 150})"),
         "DUNGEON_ONE_100._AchieveWithVlAr: the first goal is DUNGEONONEFLOOR 150, but "
         "DUNGEON_ONE_100 is DUNGEONONEFLOOR 100"},
        {"a goal of the wrong dungeon",
         ReplaceOnce(good, firstGoal, R"("_AchieveType": "DUNGEONTWOFLOOR", "Value": 100})"),
         "the first goal is DUNGEONTWOFLOOR 100"},
        {"no goal", ReplaceOnce(good, "[{" + firstGoal + "]", "[]"),
         "needs its milestone goal DUNGEONONEFLOOR 100"},
        {"an unknown goal type",
         ReplaceOnce(good, firstGoal, R"("_AchieveType": "DUNGEONNINEFLOOR", "Value": 100})"),
         "unknown achievement type"},
        {"an empty package",
         ReplaceOnce(
             good,
             R"("PackageItemLists": [{"PackageEnum": "GOLD", "Value": 300}, {"PackageEnum": "DIA", "Value": 10}])",
             R"("PackageItemLists": [])"),
         "a reward package needs at least one entry"},
        {"an unknown field", ReplaceOnce(good, firstRecord, firstRecord + R"("Order": 1,)"),
         "Order"},
        {"a record that is no object",
         ReplaceOnce(good, firstRecord, R"("DUNGEON_ONE_100": 5, "DUNGEON_ONE_100_X": {)"),
         "DUNGEON_ONE_100: expected an object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<AchieveScriptableObject> list;
        const std::string error = Load(c.text, list);
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        EXPECT_NE(error.find("achievements.json"), std::string::npos) << error;
        // In the missing milestone case the records before the gap are well formed, and still none
        // of them may be left in the list.
        EXPECT_TRUE(list.empty()) << "nothing half-loads";
    }
}

// --- Claiming ------------------------------------------------------------------------------

AchieveScriptableObject Achievement(std::vector<AchieveWithVl> goals,
                                    std::vector<PackageItem> package) {
    AchieveScriptableObject a;
    a.Name = "AchieveName_Test";
    a.Sprite = "icon_star";
    a._AchieveWithVlAr = std::move(goals);
    a.PackageItemLists = std::move(package);
    return a;
}

class AchievementClaim : public ::testing::Test {
protected:
    void SetUp() override {
        manager = device.Start();
        // Filled in one go before list takes the addresses. Adding a record later could move the
        // vector's storage and leave those pointers dangling.
        records = {
            // 0: the edge case of the design: dungeon 2's floor 500.
            Achievement({{ACHIEVETYPEE::DUNGEONTHREEFLOOR, 500}}, {{PACKAGEE::GOLD, 300}}),
            // 1: a NULL goal is always met; only the first goal counts.
            Achievement({{ACHIEVETYPEE::NULL_, 0}, {ACHIEVETYPEE::REACHLEVEL, 99}},
                        {{PACKAGEE::DIA, 7}}),
            // 2: no goal at all.
            Achievement({}, {{PACKAGEE::NORMALCHESTKEY, 2}}),
            // 3: a level the account has not reached.
            Achievement({{ACHIEVETYPEE::REACHLEVEL, 5}}, {{PACKAGEE::RARECHESTKEY, 1}}),
        };
        for (const AchieveScriptableObject& r : records) {
            list.push_back(&r);
        }
    }
    BasicData& Basic() { return manager->GameData._BasicData; }
    // Reads the record back from the device, so it shows what was saved and not what the manager
    // holds in memory.
    BasicData Stored() {
        BasicData data;
        EXPECT_TRUE(ReadBasicDataJson(device.Stored("BasicData"), data).ok);
        return data;
    }

    // Declared before manager, so it is destroyed after it.
    MemoryDevice device;
    std::unique_ptr<GameDataManager> manager;
    std::vector<AchieveScriptableObject> records;
    std::vector<const AchieveScriptableObject*> list;
};

TEST_F(AchievementClaim, AFloorGoalIsClaimableFromItsFloorOn) {
    // 499 is the last floor that is not enough; 500 below is the first that is.
    for (const int best : {0, 499}) {
        manager->GameFinished(DUNGEONTYPE::THIRDDUNGEON_LOSTCATLE, best);
        EXPECT_FALSE(AchievementRewards::Claim(list, 0, *manager)) << best;
    }
    EXPECT_EQ(Basic().Gold, 0);
    manager->GameFinished(DUNGEONTYPE::THIRDDUNGEON_LOSTCATLE, 500);
    const std::optional<GameReward> reward = AchievementRewards::Claim(list, 0, *manager);
    // Stops the test before an empty optional would be dereferenced.
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->Gold, 300);
    EXPECT_EQ(Basic().Gold, 300);
}

// Claim once: the reward comes with the claim in one save, and never again.
TEST_F(AchievementClaim, EachAchievementIsGrantedOnceAndItsClaimIsSavedWithIt) {
    // Also shows that the second goal, level 99, is not looked at.
    ASSERT_TRUE(AchievementRewards::Claim(list, 1, *manager));
    EXPECT_EQ(Basic().Dia, 7);
    // Nothing between the claim and this read asks for a save, so the claim must have stored both
    // the reward and the mark itself.
    const BasicData stored = Stored();
    EXPECT_EQ(stored.Dia, 7);
    EXPECT_TRUE(stored.AchievementRewardClearedSaveDic.at(static_cast<AchievementRewardE>(1)));
    for (int again = 0; again < 3; ++again) {
        EXPECT_FALSE(AchievementRewards::Claim(list, 1, *manager));
    }
    EXPECT_EQ(Basic().Dia, 7);

    // The claim survives a restart.
    manager.reset();
    manager = device.Start();
    EXPECT_TRUE(AchievementRewards::IsClaimed(1, *manager));
    EXPECT_FALSE(AchievementRewards::Claim(list, 1, *manager));
    EXPECT_EQ(Basic().Dia, 7);
}

TEST_F(AchievementClaim, GoalsThatAreAlwaysMetAndGoalsNotYetMet) {
    const struct {
        int index;
        bool claimable;
    } cases[] = {{1, true}, {2, true}, {3, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(AchievementRewards::GoalMet(*list[static_cast<std::size_t>(c.index)], *manager),
                  c.claimable);
        EXPECT_EQ(AchievementRewards::Claim(list, c.index, *manager).has_value(), c.claimable);
    }
    // The two keys come from record 2. Record 3 was refused and must leave its own key count at 0.
    EXPECT_EQ(Basic().NormalChestKeyNumber, 2);
    EXPECT_EQ(Basic().RareChestKeyNumber, 0);
}

TEST_F(AchievementClaim, TheBadgeCountsWhatIsMetAndNotClaimed) {
    // Records 1 and 2 are met from the start. Floor 800 adds record 0, making three, and claiming
    // record 2 takes the count back to two.
    EXPECT_EQ(AchievementRewards::CountClaimable(list, *manager), 2);
    manager->GameFinished(DUNGEONTYPE::THIRDDUNGEON_LOSTCATLE, 800);
    EXPECT_EQ(AchievementRewards::CountClaimable(list, *manager), 3);
    AchievementRewards::Claim(list, 2, *manager);
    EXPECT_EQ(AchievementRewards::CountClaimable(list, *manager), 2);
}

// A list longer than the saved table, or an index outside either, can never be claimed: its
// claim could not be recorded, so it would be claimable again on every visit.
TEST_F(AchievementClaim, IndexesWithoutASavedSlotAreRefused) {
    // 41 entries whose goal is met at once. Only the 40 with a saved slot count, since index 40 is
    // inside the list but past the table.
    std::vector<const AchieveScriptableObject*> longList(41, list[1]);
    EXPECT_EQ(AchievementRewards::CountClaimable(longList, *manager), 40);
    for (const int index : {-1, 40, 41, 1000}) {
        SCOPED_TRACE(index);
        LogCapture log;
        EXPECT_FALSE(AchievementRewards::Claim(longList, index, *manager));
    }
    LogCapture log;
    // Slot 4 exists, but the list ends at index 3.
    EXPECT_FALSE(AchievementRewards::Claim(list, 4, *manager)) << "past the end of the list";
    EXPECT_EQ(Basic().Dia, 0);
    // The manager also refuses a slot past the table when it is asked directly, without the list.
    EXPECT_FALSE(
        manager->ClaimAchievementReward(static_cast<AchievementRewardE>(40), GameReward{}));
}

TEST_F(AchievementClaim, TheBotClaimsEverythingMetAndSaysSo) {
    std::vector<std::string> bought;
    AchievementRewards::ClaimAllBetweenRuns(list, *manager, bought);
    // The names come from slots 1 and 2, not from the records, which are all called
    // AchieveName_Test. Records 0 and 3 are not met.
    EXPECT_EQ(bought, (std::vector<std::string>{"achievement:DUNGEON_ONE_200",
                                                "achievement:DUNGEON_ONE_500"}));
    bought.clear();
    // Nothing new is met, so a second round reports nothing.
    AchievementRewards::ClaimAllBetweenRuns(list, *manager, bought);
    EXPECT_TRUE(bought.empty());
}

// --- The run history -------------------------------------------------------------------------

TEST(RunHistory, KeepsTheNewestRunsThroughSavesAndRestarts) {
    MemoryDevice device;
    auto manager = device.Start();
    // Twelve runs with floors 10 to 120. The front being 30 shows that the two oldest were dropped
    // and ten kept; the last has cause 12 % 5 = 2.
    for (int i = 1; i <= 12; ++i) {
        manager->RecordRun(DUNGEONTYPE::SECONDDUNGEON_ELEMENTALCAVE, i * 10, i % 5);
    }
    const auto& runs = manager->GameData._StatisticsData.RecentRunList;
    ASSERT_EQ(runs.size(), RunHistoryData::kKept);
    EXPECT_EQ(runs.front().Floor, 30);
    EXPECT_EQ(runs.back(), (RunHistoryData{1, 120, 2}));
    // A copy, because runs refers into the manager that is about to be destroyed.
    const auto kept = runs;
    manager.reset();
    manager = device.Start();
    EXPECT_EQ(manager->GameData._StatisticsData.RecentRunList, kept);
}

TEST(RunHistory, OutOfRangeEntriesAreBroughtBack) {
    // A value out of range moves to the nearer limit: floors to 0 or 9999, causes above 4 to 4,
    // dungeons above 7 to 7.
    const struct {
        const char* name;
        RunHistoryData run;
        RunHistoryData expected;
    } cases[] = {
        {"floor past the limit", {0, 20000, 1}, {0, 9999, 1}},
        {"negative floor", {3, -5, 2}, {3, 0, 2}},
        {"unknown cause", {7, 10, 9}, {7, 10, 4}},
        {"unknown dungeon", {12, 10, 1}, {7, 10, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StatisticsData data;
        data.RecentRunList = {c.run};
        StatisticsData read;
        // The writer passes the bad value through, so the repair happens on reading and is
        // reported there.
        const RecordReadResult result = ReadStatisticsDataJson(WriteStatisticsDataJson(data), read);
        ASSERT_TRUE(result.ok) << result.error;
        EXPECT_FALSE(result.repairs.empty());
        ASSERT_EQ(read.RecentRunList.size(), 1u);
        EXPECT_EQ(read.RecentRunList.front(), c.expected);
    }
    // An edited file with a longer list keeps its newest runs.
    StatisticsData data;
    // Floors 0 to 14, oldest first; dropping five leaves floor 5 at the front.
    for (int i = 0; i < 15; ++i) {
        data.RecentRunList.push_back({0, i, 1});
    }
    StatisticsData read;
    ASSERT_TRUE(ReadStatisticsDataJson(WriteStatisticsDataJson(data), read).ok);
    ASSERT_EQ(read.RecentRunList.size(), RunHistoryData::kKept);
    EXPECT_EQ(read.RecentRunList.front().Floor, 5);
    // Reading trimmed a separate object, so data still has 15 runs here. The repair cuts it in
    // place and reports that as a single entry.
    EXPECT_EQ(RepairStatisticsData(data).size(), 1u);
    EXPECT_EQ(data.RecentRunList.size(), RunHistoryData::kKept);
}

}  // namespace
}  // namespace Vostrel
