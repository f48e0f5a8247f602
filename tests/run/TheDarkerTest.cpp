/*
 * Puts the darkness or the character at a chosen spot, lets frames or seconds pass, and reads back
 * the darkness's speed, height and warning or the end of the run. Depth feeds the speed through
 * PlayerPosChange, which the tests call themselves after writing a location; a location of -100 is
 * floor 100. Passing time moves the darkness down, and its height is measured from the character.
 * Two constants of TheDarker mark where its warnings begin and where it takes the character.
 */
#include <gtest/gtest.h>

#include "combat/InGameLogger.h"
#include "combat/Player.h"
#include "framework/LocalizingManagement.h"
#include "platform/SpriteRenderer.h"
#include "platform/UiCanvas.h"
#include "progress/GeneralTimer.h"
#include "run/GameManager.h"
#include "run/RunHarness.h"
#include "run/TheDarker.h"

namespace Vostrel {
namespace {

class TheDarkerTest : public ::testing::Test {
protected:
    TheDarker& D() { return *h.Manager()._Darker; }
    Player& P() { return h.Character(); }
    RunFixtures::Harness h;
};

TEST_F(TheDarkerTest, EveryHundredFloorsOfTheCycleAddsItsShareOfTheSpeedRange) {
    EXPECT_FLOAT_EQ(D().Speed, 1.8f);
    P().location = CubeLocation(0, -100);
    D().PlayerPosChange();
    EXPECT_NEAR(D().Speed, 1.8f + 0.81f, 1e-5f);
    // Floors 100 to 199 belong to the same hundred, so a second report from floor 199 must leave
    // the speed at one share, 2.61, and not add the share again.
    P().location = CubeLocation(0, -199);
    D().PlayerPosChange();
    EXPECT_NEAR(D().Speed, 1.8f + 0.81f, 1e-5f);
    // A portal from floor 100 to 710 counts the six hundreds at once.
    P().location = CubeLocation(0, -710);
    D().PlayerPosChange();
    EXPECT_NEAR(D().Speed, 1.8f + 7.0f * 0.81f, 1e-4f);
    EXPECT_EQ(D().min, 7);
}

TEST_F(TheDarkerTest, AGreaterDistanceIsLeashedAndClosedAtFullSpeedThenSlowly) {
    D().SetPosition({0.0f, 40.0f, 0.0f});
    h.Frames(1);
    // Put at 20 above, then one step down at full speed (steps of 0.02 s per fixed step).
    const float afterLeash = D().HeightAboveCharacter();
    EXPECT_LT(afterLeash, 20.0f);
    EXPECT_GT(afterLeash, 19.9f);
    D().SetPosition({3.0f, 4.0f, 0.0f});
    const float before = D().HeightAboveCharacter();
    h.Seconds(1.0f);
    const float crept = before - D().HeightAboveCharacter();
    // The creep grows with Speed: 0.5 units a second at speed 1 and 0.75 at 18. At 1.8 the
    // fraction is (1.8 - 1) / (18 - 1), or 0.8 / 17, which makes about 0.512 units in this second.
    EXPECT_NEAR(crept, 0.5f + 0.25f * (0.8f / 17.0f), 0.05f);
    EXPECT_FLOAT_EQ(D().Position().x, P().Position().x);
}

TEST_F(TheDarkerTest, ItHoldsStillInAPauseAndDuringTheTutorial) {
    const float start = D().Position().y;
    GeneralTimer::Instance()->TimeScaleAdd(TimeManageE::PAUSE);
    h.Frames(120);
    EXPECT_FLOAT_EQ(D().Position().y, start);
    GeneralTimer::Instance()->TimeScaleRemove(TimeManageE::PAUSE);
    // Progress 1 is a tutorial still under way. The pause has to be lifted first, or it alone
    // would keep the darkness still and this half would prove nothing.
    h.Manager().TutorialProgress = [] { return 1; };
    h.Frames(120);
    EXPECT_FLOAT_EQ(D().Position().y, start);
}

TEST_F(TheDarkerTest, ItsTouchEndsTheLifeAndItsWarningComesOncePerLife) {
    InGameLogger& logger = *InGameLogger::Instance();
    D().SetPosition({0.0f, 9.0f, 0.0f});
    h.Frames(2);
    EXPECT_TRUE(D()._DarkerWarning->HasWarning);
    EXPECT_EQ(logger.ShownName(), LocalizingManagement::GetLocalizingTex("Darkeriscoming"));
    EXPECT_EQ(logger.ShownIntroduce(), LocalizingManagement::GetLocalizingTex("Darkerhurryup"));
    EXPECT_FALSE(h.run->Ended());
    h.Seconds(6.0f);
    EXPECT_TRUE(h.run->Ended());
    EXPECT_EQ(h.run->EndCause(), RunEndCause::DARKNESS);
    // The revival pushes it back 20 units and lets the warning show again.
    h.Manager().OneMoreTime();
    EXPECT_FALSE(D()._DarkerWarning->HasWarning);
    EXPECT_FLOAT_EQ(D().HeightAboveCharacter(), 20.0f);
}

// A held character gets its grace: the darkness waits short of it while the ice holds, and
// takes it once the grace is over.
TEST_F(TheDarkerTest, AHeldCharacterIsWaitedForAWhileThenTaken) {
    D().SetPosition({0.0f, TheDarker::kLethalReach + 1.2f, 0.0f});
    P().CantMoveEList.push_back(CantMoveE::ICE);
    h.Seconds(TheDarker::kHeldGrace - 0.2f);
    EXPECT_FALSE(h.run->Ended());
    EXPECT_NEAR(D().HeightAboveCharacter(), TheDarker::kLethalReach + TheDarker::kHeldStandOff,
                0.02f);
    // Freed in time, it creeps on from where it waited; the next hold gets a grace of its own.
    P().CantMoveEList.clear();
    h.Seconds(0.2f);
    EXPECT_LT(D().HeightAboveCharacter(), TheDarker::kLethalReach + TheDarker::kHeldStandOff);
    D().SetPosition({0.0f, TheDarker::kLethalReach + 1.2f, 0.0f});
    P().CantMoveEList.push_back(CantMoveE::SPIDERWEB);
    // The first hold used all but 0.2 s of its grace. If that time carried over, the darkness
    // would leave its stand-off early in this hold instead of waiting again.
    h.Seconds(TheDarker::kHeldGrace - 0.2f);
    EXPECT_FALSE(h.run->Ended());
    // Held past the grace: an idle player is taken all the same.
    h.Seconds(3.0f);
    EXPECT_TRUE(h.run->Ended());
    EXPECT_EQ(h.run->EndCause(), RunEndCause::DARKNESS);
}

TEST_F(TheDarkerTest, ItIsDrawnAsAWallOnItsLethalLineAndItsWarningsGrowAsItNears) {
    auto* screen = h.run->Scene().UI->FindObjectOfType<TheDarkerScreenWarning>();
    ASSERT_NE(screen, nullptr);
    struct Case {
        float height;  // of its front above the character
        float nearness;
    };
    constexpr float kReach = TheDarker::kLethalReach;
    constexpr float kWarning = TheDarker::kWarningReach;
    const Case cases[] = {
        {20.0f, 0.0f}, {kWarning, 0.0f}, {(kWarning + kReach) / 2.0f, 0.5f}, {kReach, 1.0f}};
    // The cases run from far to near, so a shadow may not be smaller than the one before it; -1
    // lets the first one, of height 0, pass.
    float lastShadow = -1.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        GeneralTimer::Instance()->TimeScaleAdd(TimeManageE::PAUSE);  // holds it where put
        D().SetPosition({0.0f, P().Position().y + c.height, 0.0f});
        // The frame runs in the pause: the darkness stays put while its picture, glow and shadow
        // still follow the new height.
        h.Frames(1);
        EXPECT_NEAR(D().Nearness(), c.nearness, 1e-4f);
        const auto* edge = dynamic_cast<SpriteRenderer*>(D()._Picture->Find("Edge10"));
        ASSERT_NE(edge, nullptr);
        EXPECT_TRUE(edge->IsDrawn());
        EXPECT_NEAR(edge->Position().y, D().Position().y - TheDarker::kLethalReach, 1e-4f);
        EXPECT_EQ(D()._Glow->Color.a > 0.0f, c.nearness > 0.0f);
        EXPECT_GE(screen->Size().y, lastShadow);
        EXPECT_NEAR(screen->Size().y, TheDarkerScreenWarning::kMostHeight * c.nearness, 0.01f);
        lastShadow = screen->Size().y;
        GeneralTimer::Instance()->AllTimeScaleRemove();
    }
}

TEST_F(TheDarkerTest, SpeedChangesKeepToTheirLimits) {
    D().SetSpeed(10.0f);
    D().DecreaseSpeed(30);
    EXPECT_FLOAT_EQ(D().Speed, 7.0f);
    D().SetSpeed(1.2f);
    D().DecreaseSpeed(30);
    EXPECT_FLOAT_EQ(D().Speed, 1.0f);
    D().SetSpeed(17.0f);
    D().InCreaseSpeed(50);
    EXPECT_FLOAT_EQ(D().Speed, 18.0f);
    // 17 raised by 50 percent would be 25.5 and stops at 18, but a fixed amount goes on top of
    // that limit: 18 + 5 = 23.
    D().InCreaseSpeed_FixedVl(5.0f);
    EXPECT_FLOAT_EQ(D().Speed, 23.0f);
}

TEST(TheDarkerCycleTest, ADungeonWithoutACycleDoesNotDivideByZero) {
    RunFixtures::Harness h({100}, 1, 0);
    TheDarker& darker = *h.Manager()._Darker;
    // With a cycle as in the first test, floor 300 would be worth three shares, 1.8 + 3 * 0.81 =
    // 4.23; a cycle of 0 leaves the starting speed.
    h.Character().location = CubeLocation(0, -300);
    darker.PlayerPosChange();
    EXPECT_FLOAT_EQ(darker.Speed, 1.8f);
}

}  // namespace
}  // namespace Vostrel
