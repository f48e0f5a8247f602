/*
 * Follows a mimic from waking to its end on a headless run. Once touched it waits 2 s, then acts
 * about every 0.3 s, biting for 30 when the character is adjacent and moving a cell closer
 * otherwise. Time passes only through the harness, so the expected damage is the number of bites
 * that fit into the simulated seconds.
 */
#include <gtest/gtest.h>

#include "CombatHarness.h"
#include "combat/enemies/Mimic.h"

namespace Vostrel {
namespace {

using CombatFixtures::Combat;

class MimicTest : public ::testing::Test {
protected:
    Combat combat;
    CubeScriptableObj& kind = combat.Kind("mimic", "Mimic");

    // Touches the mimic directly, without a press by the character. The placed pointer is not
    // checked, so the cell has to accept a cube.
    Mimic* Wake(CubeLocation at) {
        auto* mimic = combat.Place<Mimic>(kind, at);
        mimic->InteractWithPlayer(1, false);
        return mimic;
    }
};

TEST_F(MimicTest, AnAdjacentMimicBitesEveryStepUntilItsStepsRunOut) {
    // Up to 49 bites of 30 take 1470, more than the harness's 1000 hit points, so the character
    // gets 5000 to outlive them all.
    combat.Character().MaxHp = CustomStat(5000, 0, 0);
    combat.Character().Hp = 5000;
    Mimic* mimic = Wake({0, -1});
    EXPECT_TRUE(mimic->StartMiMic);
    EXPECT_TRUE(mimic->NeverLeavesWindow());
    ASSERT_GE(mimic->Steps, 30);
    ASSERT_LT(mimic->Steps, 50);
    combat.Seconds(1.9f);
    EXPECT_EQ(5000 - combat.Hp(), 0);  // it wakes for 2 s first
    combat.Seconds(0.2f);
    EXPECT_EQ(5000 - combat.Hp(), 30);
    combat.Seconds(0.3f);
    EXPECT_EQ(5000 - combat.Hp(), 60);
    // This is longer than the steps that are left, so the total stops at 30 times Steps.
    combat.Seconds(0.3f * static_cast<float>(mimic->Steps));
    EXPECT_EQ(5000 - combat.Hp(), 30 * mimic->Steps);
    EXPECT_FALSE(mimic->IsLive());
    EXPECT_EQ(CombatLinks::LastLandedSource(), "mimic");
}

TEST_F(MimicTest, ABarrierBlocksEveryBite) {
    Wake({1, 0});
    combat.Character().GetStatus(combat.Status("Barrier"));
    // The bites from 2 s on meet the barrier; by 3.2 s it has run out and exactly one has landed.
    combat.Seconds(2.9f);
    EXPECT_EQ(combat.Lost(), 0);
    combat.Seconds(0.3f);  // the barrier lasts 3 s
    EXPECT_EQ(combat.Lost(), 30);
}

TEST_F(MimicTest, ItChasesTheCharacterDiggingThroughWhatIsInTheWay) {
    combat.Place<Cube>(*combat.Content().goldBig, {0, -2});
    Mimic* mimic = Wake({2, -2});
    // The way is (2, -2), (1, -2), (0, -2), (0, -1): three moves, and the fourth action is the
    // first bite.
    combat.Seconds(2.05f);
    EXPECT_EQ(mimic->Cells().front(), (CubeLocation{1, -2}));  // columns first
    combat.Seconds(0.3f);
    EXPECT_EQ(mimic->Cells().front(), (CubeLocation{0, -2}));
    EXPECT_EQ(combat.At({0, -2}), mimic);  // the gold went
    combat.Seconds(0.3f);
    EXPECT_EQ(mimic->Cells().front(), (CubeLocation{0, -1}));
    EXPECT_EQ(combat.Lost(), 0);
    combat.Seconds(0.3f);
    EXPECT_EQ(combat.Lost(), 30);
    // The cells it left stay empty.
    EXPECT_EQ(combat.At({2, -2}), nullptr);
}

TEST_F(MimicTest, StrikingItAgainDoesNothingAndItNeverLetsTheCharacterIn) {
    auto* mimic = combat.Place<Mimic>(kind, {0, -1});
    combat.Press(DIRECT::DOWN);
    // The first press woke it and set Steps; a second one must not set them again.
    const int steps = mimic->Steps;
    combat.Press(DIRECT::DOWN);
    EXPECT_EQ(mimic->Steps, steps);
    EXPECT_EQ(combat.Character().location, (CubeLocation{0, 0}));
}

TEST_F(MimicTest, WhileTheRunIsPausedItWaits) {
    Wake({0, -1});
    combat.Seconds(2.05f);
    EXPECT_EQ(combat.Lost(), 30);
    GeneralTimer::Instance()->TimeScaleAdd(TimeManageE::PAUSE);
    combat.Seconds(5.0f);
    EXPECT_EQ(combat.Lost(), 30);
    GeneralTimer::Instance()->TimeScaleRemove(TimeManageE::PAUSE);
    // The wait goes on where it stopped, so the paused 5 s bring no bite and the next 0.3 s bring
    // just one.
    combat.Seconds(0.3f);
    EXPECT_EQ(combat.Lost(), 60);
}

}  // namespace
}  // namespace Vostrel
