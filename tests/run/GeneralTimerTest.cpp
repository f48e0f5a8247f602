/*
 * Checks the stack of pause reasons and its effect on the clock: the time scale is 0.001 while at
 * least one reason is held and returns to 1 when the last one goes. Each case gets a fresh clock
 * and timer from the fixture, outside any scene.
 */
#include <gtest/gtest.h>

#include "platform/GameClock.h"
#include "progress/GeneralTimer.h"

namespace Vostrel {
namespace {

class GeneralTimerTest : public ::testing::Test {
protected:
    // Must stay above the timer, which is constructed from it; members are initialised in the
    // order they are declared.
    GameClock clock;
    GeneralTimer timer{clock};
};

TEST_F(GeneralTimerTest, StaysPausedUntilTheLastReasonIsRemoved) {
    timer.TimeScaleAdd(TimeManageE::PAUSE);
    timer.TimeScaleAdd(TimeManageE::LEVELUP);
    timer.TimeScaleRemove(TimeManageE::PAUSE);
    EXPECT_FLOAT_EQ(clock.TimeScale(), 0.001f);
    timer.TimeScaleRemove(TimeManageE::LEVELUP);
    EXPECT_FLOAT_EQ(clock.TimeScale(), 1.0f);
}

TEST_F(GeneralTimerTest, TwoPushesOfOneReasonNeedTwoRemovals) {
    timer.TimeScaleAdd(TimeManageE::LEVELUP);
    timer.TimeScaleAdd(TimeManageE::LEVELUP);
    // Removal takes away one entry, not every entry of that reason, so pushes and removals have to
    // balance.
    timer.TimeScaleRemove(TimeManageE::LEVELUP);
    EXPECT_TRUE(timer.IsPaused());
    EXPECT_FLOAT_EQ(clock.TimeScale(), 0.001f);
}

TEST_F(GeneralTimerTest, RemovingAnAbsentReasonChangesNothing) {
    timer.TimeScaleAdd(TimeManageE::EVENT);
    timer.TimeScaleRemove(TimeManageE::PAUSE);
    EXPECT_EQ(timer.TimeManageEList(), std::vector<TimeManageE>{TimeManageE::EVENT});
    EXPECT_FLOAT_EQ(clock.TimeScale(), 0.001f);
}

TEST_F(GeneralTimerTest, AllTimeScaleRemoveEmptiesTheStack) {
    timer.TimeScaleAdd(TimeManageE::EVENT);
    timer.TimeScaleAdd(TimeManageE::PAUSE);
    timer.TimeScaleAdd(TimeManageE::ASKGOORSTOP);
    timer.AllTimeScaleRemove();
    EXPECT_TRUE(timer.TimeManageEList().empty());
    EXPECT_FLOAT_EQ(clock.TimeScale(), 1.0f);
}

TEST_F(GeneralTimerTest, APausedSecondOfGameTimeTakesAThousandRealSeconds) {
    timer.TimeScaleAdd(TimeManageE::PAUSE);
    // 50,000 frames of 0.02 are 1000 real seconds; at a scale of 0.001 they add up to one game
    // second.
    for (int frame = 0; frame < 1000 * 50; ++frame) {
        clock.AdvanceFrame(0.02f);
    }
    EXPECT_NEAR(clock.Now().Seconds(), 1.0, 1e-6);
    EXPECT_NEAR(clock.RealNow().Seconds(), 1000.0, 1e-6);
}

}  // namespace
}  // namespace Vostrel
