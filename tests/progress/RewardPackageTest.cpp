/*
 * Checks how a package of rewards is rolled and how authored packages are read from JSON. The
 * rolling tests seed the random streams first, since a result depends on where the gameplay stream
 * stands, and check what luck decides by its sum, its range or a replay of the draws. The reading
 * tests parse a text into a document, pass its root to a reader and then ask the document for the
 * first error, which is where the readers record what went wrong.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/StrictJson.h"
#include "progress/AchieveScriptableObject.h"
#include "progress/GeneralUtil.h"

namespace Vostrel {
namespace {

using Util::GeneralUtil;

TEST(DivideRandomInt, PartsAreNonNegativeAndSumToTheWhole) {
    // One seed cannot show an even spread, so these flags gather over all 300 seeds which slots
    // have ever held the biggest part.
    std::array<bool, 4> slotGotTheMost{};
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
        SeedRandomStreams(seed);
        // A whole of 0 still gives one zero for each part, not an empty list.
        EXPECT_EQ(GeneralUtil::DivideRandomInt(0, 4), (std::vector<int>{0, 0, 0, 0}));
        const std::vector<int> parts = GeneralUtil::DivideRandomInt(7, 4);
        ASSERT_EQ(parts.size(), 4u);
        EXPECT_EQ(std::accumulate(parts.begin(), parts.end(), 0), 7);
        for (std::size_t i = 0; i < parts.size(); ++i) {
            EXPECT_GE(parts[i], 0);
            // Of 7, a part of 4 or more leaves at most 3 for the others, so no more than one slot
            // can be marked per seed.
            slotGotTheMost[i] = slotGotTheMost[i] || parts[i] >= 4;
        }
        EXPECT_EQ(GeneralUtil::DivideRandomInt(5, 1), std::vector<int>{5});
    }
    // The swaps spread the large first draws over every slot.
    EXPECT_EQ(slotGotTheMost, (std::array<bool, 4>{true, true, true, true}));

    // With no parts to fill, the result is an empty list even though the whole is 7.
    LogCapture log;
    EXPECT_TRUE(GeneralUtil::DivideRandomInt(7, 0).empty());
}

// The same seed gives the same split: rewards are part of a replayed run.
TEST(DivideRandomInt, FollowsTheGameplayStream) {
    SeedRandomStreams(42);
    const std::vector<int> first = GeneralUtil::DivideRandomInt(1000, 4);
    // Seeding again rewinds the stream; without it the second split would go on from where the
    // first one stopped.
    SeedRandomStreams(42);
    EXPECT_EQ(GeneralUtil::DivideRandomInt(1000, 4), first);
}

// Repeated kinds add up: gold gives 100 + 50 = 150. Random items and scrolls are spread by chance,
// so only their sums are fixed, 20 + 30 = 50 and 9. For equipment the value is a number of items:
// 1 + 2 + 1 = 4.
TEST(GetRewardByPackageItemList, AddsEveryEntryInListOrder) {
    SeedRandomStreams(7);
    const GameReward reward = GeneralUtil::GetRewardByPackageItemList({
        {PACKAGEE::GOLD, 100},
        {PACKAGEE::GOLD, 50},
        {PACKAGEE::DIA, 3},
        {PACKAGEE::NORMALCHESTKEY, 2},
        {PACKAGEE::RARECHESTKEY, 1},
        {PACKAGEE::FREEREVIVAL, 4},
        {PACKAGEE::RANDOMGAMEITEM, 20},
        {PACKAGEE::RANDOMGAMEITEM, 30},
        {PACKAGEE::RANDOMSCROLL, 9},
        {PACKAGEE::RANDOMNORMALEQUIPMENT, 1},
        {PACKAGEE::RANDOMEPICEQUIPMENT, 2},
        {PACKAGEE::RANDOMLEGENDEQUIPMENT, 1},
    });
    EXPECT_EQ(reward.Gold, 150);
    EXPECT_EQ(reward.Dia, 3);
    EXPECT_EQ(reward.NormalChestKey, 2);
    EXPECT_EQ(reward.RareChestKey, 1);
    EXPECT_EQ(reward.FreeRevival, 4);
    EXPECT_EQ(std::accumulate(reward.GameItem.begin(), reward.GameItem.end(), 0), 50);
    EXPECT_EQ(std::accumulate(reward.Scroll.begin(), reward.Scroll.end(), 0), 9);
    ASSERT_EQ(reward.EquipmentDataList.size(), 4u);
    // In list order: one normal item, two epic ones, one legendary one.
    const int rarities[] = {0, 3, 3, 5};
    for (std::size_t i = 0; i < 4; ++i) {
        const EquipmentData& e = reward.EquipmentDataList[i];
        EXPECT_EQ(e._rare, rarities[i]);
        EXPECT_EQ(e._Level, 1);
        EXPECT_TRUE(e.IfNew);
        EXPECT_GE(e._type, 0);
        EXPECT_LT(e._type, 4);
        EXPECT_GE(e._equipmentindex, 0);
        EXPECT_LT(e._equipmentindex, 4);
    }
}

// An equipment entry draws the design first, then the kind: swapping them would give every
// replayed package different items.
TEST(GetRewardByPackageItemList, DrawsTheDesignBeforeTheKind) {
    SeedRandomStreams(99);
    const GameReward reward =
        GeneralUtil::GetRewardByPackageItemList({{PACKAGEE::RANDOMRAREEQUIPMENT, 8}});
    // Back at the same start, the draws made here must match the items one by one. That holds only
    // while rolling an item takes exactly these two draws and nothing else is drawn before or
    // between them.
    SeedRandomStreams(99);
    for (const EquipmentData& e : reward.EquipmentDataList) {
        EXPECT_EQ(e._equipmentindex, GameRandom().Range(0, 4));
        EXPECT_EQ(e._type, GameRandom().Range(0, 4));
        EXPECT_EQ(e._rare, 2);
    }
}

}  // namespace
}  // namespace Vostrel

namespace Vostrel {
namespace {

// The text NULL is a valid goal type and may carry the value 0, whereas a package entry with the
// value 0 is refused in the test below.
TEST(AuthoredRewardRecords, ReadsAGoalListAndItsPackage) {
    const JsonDocument document = JsonDocument::Parse(
        R"({"Name":"Achieve_Cave100","Sprite":"icon_achieve_0",
            "_AchieveWithVlAr":[{"_AchieveType":"DUNGEONONEFLOOR","Value":100},
                                {"_AchieveType":"NULL","Value":0}],
            "PackageItemLists":[{"PackageEnum":"GOLD","Value":300},
                                {"PackageEnum":"RANDOMRAREEQUIPMENT","Value":1}]})",
        "achievements.json");
    const AchieveScriptableObject record = ReadAchieveScriptableObject(document.Root());
    ASSERT_TRUE(document.Ok()) << document.FirstError();
    EXPECT_EQ(record.Name, "Achieve_Cave100");
    EXPECT_EQ(record._AchieveWithVlAr,
              (std::vector<AchieveWithVl>{{ACHIEVETYPEE::DUNGEONONEFLOOR, 100},
                                          {ACHIEVETYPEE::NULL_, 0}}));
    EXPECT_EQ(
        record.PackageItemLists,
        (std::vector<PackageItem>{{PACKAGEE::GOLD, 300}, {PACKAGEE::RANDOMRAREEQUIPMENT, 1}}));
}

TEST(AuthoredRewardRecords, AuthoringSlipsNameTheirPlace) {
    struct Case {
        const char* what;
        const char* packageJson;
        const char* expected;  // part of the first error
    };
    const Case cases[] = {
        {"empty package", R"([])", "at least one entry"},
        {"an entry that gives nothing", R"([{"PackageEnum":"GOLD","Value":0}])", "Value"},
        {"unknown kind", R"([{"PackageEnum":"GEMS","Value":5}])", "unknown package kind"},
        {"stray key", R"([{"PackageEnum":"DIA","Value":5,"Count":1}])", "Count"},
        {"a negative item count", R"([{"PackageEnum":"RANDOMRAREEQUIPMENT","Value":-3}])", "Value"},
        {"more items than a reward can hold",
         R"([{"PackageEnum":"RANDOMLEGENDEQUIPMENT","Value":1000000}])",
         "at most 100 equipment items"},
    };
    for (const Case& c : cases) {
        // The fragments share one wrapper object, so the package list is the only thing that can
        // cause the error.
        const JsonDocument document = JsonDocument::Parse(
            std::string(R"({"Name":"Pack","PackageItemLists":)") + c.packageJson + "}",
            "shop.json");
        ReadPackageScriptableObject(document.Root());
        EXPECT_FALSE(document.Ok()) << c.what;
        EXPECT_NE(document.FirstError().find(c.expected), std::string::npos)
            << c.what << ": " << document.FirstError();
        // The name given to Parse has to appear in the message, or an author could not tell which
        // file to open.
        EXPECT_NE(document.FirstError().find("shop.json"), std::string::npos) << c.what;
    }
    const JsonDocument badGoal =
        JsonDocument::Parse(R"({"_AchieveType":"FLOORS","Value":5})", "achievements.json");
    // The reader of a single goal returns an empty optional for an unknown type, besides recording
    // the error in the document.
    EXPECT_FALSE(ReadAchieveWithVl(badGoal.Root()).has_value());
    EXPECT_NE(badGoal.FirstError().find("unknown achievement type"), std::string::npos);
}

}  // namespace
}  // namespace Vostrel
