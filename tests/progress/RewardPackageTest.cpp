#include <gtest/gtest.h>

#include <numeric>

#include "platform/Log.h"
#include "platform/Random.h"
#include "progress/GeneralUtil.h"

namespace Vostrel {
namespace {

using Util::GeneralUtil;

TEST(DivideRandomInt, PartsAreNonNegativeAndSumToTheWhole) {
    std::array<bool, 4> slotGotTheMost{};
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
        SeedRandomStreams(seed);
        EXPECT_EQ(GeneralUtil::DivideRandomInt(0, 4), (std::vector<int>{0, 0, 0, 0}));
        const std::vector<int> parts = GeneralUtil::DivideRandomInt(7, 4);
        ASSERT_EQ(parts.size(), 4u);
        EXPECT_EQ(std::accumulate(parts.begin(), parts.end(), 0), 7);
        for (std::size_t i = 0; i < parts.size(); ++i) {
            EXPECT_GE(parts[i], 0);
            slotGotTheMost[i] = slotGotTheMost[i] || parts[i] >= 4;
        }
        EXPECT_EQ(GeneralUtil::DivideRandomInt(5, 1), std::vector<int>{5});
    }
    // The swaps spread the large first draws over every slot.
    EXPECT_EQ(slotGotTheMost, (std::array<bool, 4>{true, true, true, true}));

    LogCapture log;
    EXPECT_TRUE(GeneralUtil::DivideRandomInt(7, 0).empty());
}

// The same seed gives the same split: rewards are part of a replayed run.
TEST(DivideRandomInt, FollowsTheGameplayStream) {
    SeedRandomStreams(42);
    const std::vector<int> first = GeneralUtil::DivideRandomInt(1000, 4);
    SeedRandomStreams(42);
    EXPECT_EQ(GeneralUtil::DivideRandomInt(1000, 4), first);
}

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
    SeedRandomStreams(99);
    for (const EquipmentData& e : reward.EquipmentDataList) {
        EXPECT_EQ(e._equipmentindex, GameRandom().Range(0, 4));
        EXPECT_EQ(e._type, GameRandom().Range(0, 4));
        EXPECT_EQ(e._rare, 2);
    }
}

}  // namespace
}  // namespace Vostrel
