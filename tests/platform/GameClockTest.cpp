#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>

#include "platform/GameClock.h"
#include "platform/Routine.h"

namespace Vostrel {
namespace {

// A routine's wait must be told which time line it counts; the other one does not compile.
template <class T>
concept GameWaitAccepts = requires(T t) {
    Wait(t);
};
template <class T>
concept RealWaitAccepts = requires(T t) {
    WaitRealtime(t);
};
static_assert(GameWaitAccepts<GameTime> && !GameWaitAccepts<RealTime>);
static_assert(RealWaitAccepts<RealTime> && !RealWaitAccepts<GameTime>);
static_assert(!std::is_convertible_v<GameTime, RealTime> &&
              !std::is_convertible_v<RealTime, GameTime>);

struct FixedStepCase {
    float frameSeconds;
    int frames;
    float timeScale;
    int expectedSteps;
};

class FixedSteps : public ::testing::TestWithParam<FixedStepCase> {};

TEST_P(FixedSteps, RunAsOftenAsGameTimeRequires) {
    const FixedStepCase c = GetParam();
    GameClock clock;
    clock.SetTimeScale(c.timeScale);
    int steps = 0;
    for (int i = 0; i < c.frames; ++i) {
        steps += clock.AdvanceFrame(c.frameSeconds);
    }
    EXPECT_EQ(steps, c.expectedSteps);
}

INSTANTIATE_TEST_SUITE_P(
    Clock, FixedSteps,
    ::testing::Values(FixedStepCase{0.02f, 50, 1.0f, 50},   // one step a frame
                      FixedStepCase{0.01f, 100, 1.0f, 50},  // one step every other frame
                      FixedStepCase{0.05f, 20, 1.0f, 50},   // 2 or 3 steps a frame
                      FixedStepCase{0.03f, 10, 1.0f, 15},   // 0.3 s exactly, no float loss
                      FixedStepCase{1.0f / 60.0f, 600, 1.0f, 500},
                      FixedStepCase{0.02f, 999, 0.001f, 0},   // 19.98 s of a pause
                      FixedStepCase{0.02f, 1000, 0.001f, 1},  // 20 s of a pause: one step
                      FixedStepCase{0.02f, 50, 0.0f, 0}));

TEST(GameClock, ScaledTimeAndRealTimeAdvanceSeparately) {
    GameClock clock;
    clock.AdvanceFrame(0.5f);  // a hitch: game time is cut to the maximum delta
    EXPECT_EQ(clock.RealNow(), RealTime::FromMilliseconds(500));
    EXPECT_NEAR(clock.Time(), 1.0f / 3.0f, 1e-6f);
    EXPECT_EQ(clock.FixedStepsDueThisFrame(), 16);

    clock.SetTimeScale(0.001f);
    clock.AdvanceFrame(0.02f);
    EXPECT_FLOAT_EQ(clock.UnscaledDeltaTime(), 0.02f);
    EXPECT_NEAR(clock.DeltaTime(), 0.00002f, 1e-9f);
    EXPECT_EQ(clock.FrameCount(), 2u);
}

TEST(GameClock, AnHourOfPausedFramesLosesNoTimeToRounding) {
    // 1/60 s frames do not scale to whole nanoseconds at 0.001; the remainder is carried.
    GameClock clock;
    clock.SetTimeScale(0.001f);
    const int frames = 216000;
    for (int i = 0; i < frames; ++i) {
        clock.AdvanceFrame(1.0f / 60.0f);
    }
    const double realTicks = static_cast<double>(clock.RealNow().Ticks());
    EXPECT_EQ(clock.RealNow().Ticks(), 16667000LL * frames);
    const double expected = realTicks * static_cast<double>(0.001f);
    EXPECT_LE(std::fabs(static_cast<double>(clock.Now().Ticks()) - expected), 1.0);
}

TEST(GameClock, SecondsAreTakenToWholeMicroseconds) {
    EXPECT_EQ(GameTime::FromSeconds(0.1f).Ticks(), 100'000'000);
    EXPECT_EQ(RealTime::FromSeconds(0.02f).Ticks(), 20'000'000);
    EXPECT_EQ(GameTime::FromSeconds(-0.5f).Ticks(), -500'000'000);
}

TEST(GameClock, NegativeScaleAndDeltaAreTakenAsZero) {
    GameClock clock;
    clock.SetTimeScale(-2.0f);
    EXPECT_EQ(clock.TimeScale(), 0.0f);
    clock.SetTimeScale(1.0f);
    clock.AdvanceFrame(RealTime::FromMilliseconds(-5));
    EXPECT_EQ(clock.RealNow().Ticks(), 0);
    EXPECT_EQ(clock.Now().Ticks(), 0);
}

}  // namespace
}  // namespace Vostrel
