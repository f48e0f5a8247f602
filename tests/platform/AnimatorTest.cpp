/*
 * Drives an Animator by hand through a scene and checks how its states play, end, loop and hand
 * on. Frames(n) ticks the scene n times by 0.02 s, so a 0.1 s state gains 0.2 of normalized time
 * per frame. End callbacks push names into `ended`, which the tests read between ticks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "platform/Animator.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace Vostrel {
namespace {

using Testing::SceneFixture;

struct AnimatorFixture : SceneFixture, ::testing::Test {
    Animator& animator = scene.Add<Animator>("reel");
    std::vector<std::string> ended;
};

TEST_F(AnimatorFixture, ANonLoopingStateEndsOnceAndItsTimeKeepsGrowing) {
    animator.AddState("Idle", 1.0f, true);
    animator.AddState("Spin", 0.1f);
    animator.SetEndEvent("Spin", [&] { ended.push_back("Spin"); });
    EXPECT_EQ(animator.CurrentStateName(), "Idle") << "the first state plays at creation";
    ASSERT_TRUE(animator.Play("Spin"));
    // Four frames are 0.08 s of a 0.1 s state, one frame short of its end.
    Frames(4);
    EXPECT_TRUE(ended.empty());
    EXPECT_NEAR(animator.NormalizedTime(), 0.8f, 1e-5f);
    Frames(1);
    EXPECT_EQ(ended, (std::vector<std::string>{"Spin"}));
    Frames(1);
    EXPECT_NEAR(animator.NormalizedTime(), 1.2f, 1e-5f);
    EXPECT_EQ(ended.size(), 1u);

    animator.Play("Spin");  // again from the start: ends again
    Frames(5);
    EXPECT_EQ(ended.size(), 2u);
}

TEST_F(AnimatorFixture, ALoopingStateWrapsAndNeverEnds) {
    animator.AddState("Loop", 0.1f, true);
    animator.SetAnyEndEvent([&](const std::string& s) { ended.push_back(s); });
    Frames(7);
    // Seven frames are 0.14 s, or 1.4 lengths; the loop keeps the 0.4.
    EXPECT_NEAR(animator.NormalizedTime(), 0.4f, 1e-4f);
    EXPECT_TRUE(ended.empty());
}

TEST_F(AnimatorFixture, AStateCanHandOnToTheNextWhenItEnds) {
    animator.AddState("TitleUp", 0.1f, false, "TitleDown");
    animator.AddState("TitleDown", 0.1f);
    Frames(6);
    EXPECT_EQ(animator.CurrentStateName(), "TitleDown");
    // TitleUp takes five of the six frames, so TitleDown has played one: 0.02 / 0.1.
    EXPECT_NEAR(animator.NormalizedTime(), 0.2f, 1e-4f);
}

TEST_F(AnimatorFixture, UnscaledAnimatorsRunThroughAPause) {
    animator.AddState("Spin", 0.1f);
    animator.SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
    clock.SetTimeScale(0.001f);
    // Scaled by 0.001, five frames would advance the state by only 0.0001 s.
    Frames(5);
    EXPECT_TRUE(animator.HasEnded());
}

TEST_F(AnimatorFixture, UnknownStatesAreLoggedAndChangeNothing) {
    animator.AddState("Idle", 1.0f);
    LogCapture log;
    EXPECT_FALSE(animator.Play("Nope"));
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    EXPECT_TRUE(log.Contains("Animator \"reel\" has no state \"Nope\""));
}

}  // namespace
}  // namespace Vostrel
