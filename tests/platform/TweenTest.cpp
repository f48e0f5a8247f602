/*
 * Steps a scene through frames and checks what tweens and sequences have done by then to a number,
 * a transform or a log. A frame is 0.02 s unless a length is given, so a 0.1 s tween ends on its
 * fifth. A tween belongs to a game object and ends when that object is destroyed; a sequence takes
 * tweens over and plays them on one timeline. Completion callbacks count or log their calls, so a
 * late, missing or repeated one shows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Tween.h"

namespace Vostrel {
namespace {

using Testing::SceneFixture;
using Lines = std::vector<std::string>;

// The scene comes from the SceneFixture base, which is built before the members, so target's
// initialiser can already add to it.
struct TweenFixture : SceneFixture, ::testing::Test {
    GameObject& target = scene.Add<GameObject>("target");
    std::vector<std::string> log;
    float value = 0.0f;
    // The start is read through the getter, not passed in, so a delayed or chained tween begins
    // from the value it finds.
    Tween ValueTo(float to, float duration) {
        return TweenFloat(
            target, [this] { return value; }, [this](float v) { value = v; }, to, duration);
    }
};

TEST_F(TweenFixture, ReachesItsTargetExactlyAndCompletesOnce) {
    int completions = 0;
    Tween t =
        TweenLocalPosition(target, {3.0f, -1.5f, 0.0f}, 0.1f).OnComplete([&] { ++completions; });
    // Four frames are 0.08 s of 0.1 s; the fifth must land on the target itself, hence the
    // comparison without a tolerance.
    Frames(4);
    EXPECT_TRUE(t.IsActive());
    EXPECT_NE(target.LocalPosition(), (Vector3{3.0f, -1.5f, 0.0f}));
    Frames(1);
    EXPECT_EQ(target.LocalPosition(), (Vector3{3.0f, -1.5f, 0.0f}));
    EXPECT_FALSE(t.IsActive());
    Frames(5);
    t.Kill(true);  // a finished tween cannot complete again
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenFixture, DefaultEaseIsOutQuad) {
    ValueTo(1.0f, 0.1f);
    Frames(1);  // fraction 0.2 -> 0.2 * (2 - 0.2)
    EXPECT_NEAR(value, 0.36f, 1e-6f);
}

TEST_F(TweenFixture, AKilledTweenNeverCompletesUnlessKilledWithCompletion) {
    int plain = 0;
    int completed = 0;
    Tween a = ValueTo(1.0f, 1.0f).OnComplete([&] { ++plain; });
    Frames(3);
    a.Kill();
    const float where = value;
    Frames(100);
    EXPECT_EQ(plain, 0);
    EXPECT_EQ(value, where) << "killed where it stood";

    Tween b = ValueTo(5.0f, 1.0f).OnComplete([&] { ++completed; });
    Frames(1);
    b.Kill(true);
    b.Kill(true);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(value, 5.0f) << "completing jumps to the end";
}

TEST_F(TweenFixture, DestroyingTheOwnerKillsItsTweensWithoutCompletion) {
    GameObject& owner = scene.Add<GameObject>("owner");
    int completions = 0;
    Tween t = TweenLocalScale(owner, 2.0f, 0.1f).OnComplete([&] { ++completions; });
    Frames(2);
    Destroy(&owner);
    EXPECT_FALSE(t.IsActive());
    Frames(10);
    EXPECT_EQ(completions, 0);
    t.Kill(true);  // harmless on a freed tween
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenFixture, ADelayedTweenTakesItsStartValueWhenItBegins) {
    ValueTo(10.0f, 0.1f).SetDelay(0.1f).SetEase(Ease::Linear);
    Frames(2);
    value = 4.0f;  // changed during the delay
    // With the two frames before, this just uses up the 0.1 s delay. The next frame goes a fifth
    // of the way from 4 to 10, to 5.2; a start value taken at creation would give 2.
    Frames(3);
    EXPECT_EQ(value, 4.0f) << "still waiting";
    Frames(1);
    EXPECT_NEAR(value, 4.0f + 6.0f * 0.2f, 1e-5f);
}

TEST_F(TweenFixture, GameTimeTweensHoldInAPauseAndRealTimeTweensRunOn) {
    float scaled = 0.0f;
    TweenFloat(
        target, [&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 0.1f);
    ValueTo(1.0f, 0.1f).SetUnscaled();
    // Five frames are then 0.1 s of real time, enough for the unscaled tween, but 0.0001 s of game
    // time, a thousandth of the other one's duration.
    clock.SetTimeScale(0.001f);
    Frames(5);
    EXPECT_EQ(value, 1.0f);
    EXPECT_LT(scaled, 0.01f);
}

TEST_F(TweenFixture, ASequenceRunsItsPartsInOrderEachFromWhereThePreviousEnded) {
    target.SetLocalScale(1.0f);
    Sequence s = MakeSequence(target);
    s.Append(TweenLocalScaleY(target, 1.2f, 0.12f).OnComplete([&] { log.push_back("squash"); }))
        .Append(TweenLocalScaleX(target, 1.4f, 0.12f).OnComplete([&] { log.push_back("widen"); }))
        .AppendCallback([&] { log.push_back("middle"); })
        .AppendInterval(0.1f)
        .Append(TweenLocalScale(target, 1.0f, 0.12f).OnComplete([&] { log.push_back("back"); }))
        .OnComplete([&] { log.push_back("done"); });
    Frames(6);  // 0.12 s
    EXPECT_EQ(log, (Lines{"squash"}));
    EXPECT_FLOAT_EQ(target.LocalScale().y, 1.2f);
    // The second part has not touched x yet.
    EXPECT_FLOAT_EQ(target.LocalScale().x, 1.0f);
    // Ends the second part at 0.24 s. The callback sits at that same time and is logged after the
    // part's own completion.
    Frames(6);
    EXPECT_EQ(log, (Lines{"squash", "widen", "middle"}));
    Frames(5);  // the interval
    EXPECT_EQ(log.size(), 3u);
    // The interval ran to 0.34 s, so these six frames carry the last part to 0.46 s, where the
    // sequence completes after it.
    Frames(6);
    EXPECT_EQ(log, (Lines{"squash", "widen", "middle", "back", "done"}));
    EXPECT_EQ(target.LocalScale(), Vector3::One());
}

TEST_F(TweenFixture, ALongFramePlaysEveryPartOfASequenceInOrder) {
    // One frame past the whole timeline: each part still starts from the previous one's end.
    Sequence s = MakeSequence(target);
    // The parts take 0.06 s together and the frame is 0.3 s. The callback reads -1 only if the
    // parts have all been applied, in order, before it.
    s.Append(ValueTo(2.0f, 0.02f)).Append(ValueTo(7.0f, 0.02f)).Append(ValueTo(-1.0f, 0.02f));
    s.AppendCallback([&] { log.push_back(std::to_string(static_cast<int>(value))); });
    Frames(1, 0.3f);
    EXPECT_EQ(log, (Lines{"-1"}));
    EXPECT_EQ(value, -1.0f);
}

TEST_F(TweenFixture, JoinPlaysWithThePreviousPartAndInsertAtItsTime) {
    float other = 0.0f;
    Sequence s = MakeSequence(target);
    s.Append(ValueTo(1.0f, 0.1f).SetEase(Ease::Linear))
        .Join(TweenFloat(
                  target, [&] { return other; }, [&](float v) { other = v; }, 1.0f, 0.1f)
                  .SetEase(Ease::Linear))
        .InsertCallback(0.04f, [&] { log.push_back("at 0.04"); });
    Frames(1);
    EXPECT_NEAR(value, 0.2f, 1e-6f);
    EXPECT_NEAR(other, 0.2f, 1e-6f);
    EXPECT_TRUE(log.empty());
    // Reaches 0.04 s. The inserted time counts from the start of the sequence, not from the end of
    // the part before.
    Frames(1);
    EXPECT_EQ(log, (Lines{"at 0.04"}));
}

TEST_F(TweenFixture, KillingASequenceStopsItsRemainingParts) {
    int completions = 0;
    Sequence s = MakeSequence(target);
    // The callback is due at 0.1 s; the kill comes at 0.04 s.
    s.Append(ValueTo(1.0f, 0.1f)).AppendCallback([&] { log.push_back("late"); });
    s.OnComplete([&] { ++completions; });
    Frames(2);
    s.Kill();
    Frames(20);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenFixture, APartCannotJoinTwoSequencesOrAStartedOne) {
    Tween part = ValueTo(1.0f, 0.1f);
    Sequence first = MakeSequence(target);
    Sequence second = MakeSequence(target);
    first.Append(part);
    {
        LogCapture quiet;
        second.Append(part);  // logged and ignored
        EXPECT_EQ(quiet.Lines().size(), 1u);
    }
    Frames(5);
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(first.IsActive());
    EXPECT_FALSE(second.IsActive()) << "the empty sequence completed at once";
}

TEST_F(TweenFixture, YoyoLoopsComeBackAndTurnsPassThreeHundredSixty) {
    ValueTo(1.0f, 0.1f).SetLoops(2, LoopType::Yoyo).SetEase(Ease::Linear);
    // 0.14 s is one full loop and 0.4 of the way back, so 1 - 0.4 = 0.6. Ten frames finish both
    // loops at the start value.
    Frames(7);
    EXPECT_NEAR(value, 0.6f, 1e-5f);
    Frames(3);
    EXPECT_EQ(value, 0.0f);

    TweenLocalRotation(target, 720.0f, 0.1f);
    Frames(5);
    // The angle is stored as given, not wrapped round to 0.
    EXPECT_EQ(target.LocalRotation(), 720.0f);
}

TEST_F(TweenFixture, ACallbackMayDestroyTheOwnerOfTheRunningTween) {
    int second = 0;
    // Both tweens end on the first frame. This callback runs first and takes the second tween away
    // before it can complete.
    ValueTo(1.0f, 0.02f).OnComplete([&] { Destroy(&target); });
    ValueTo(2.0f, 0.02f).OnComplete([&] { ++second; });
    Frames(3);
    EXPECT_EQ(second, 0) << "the owner's other tweens went with it";
}

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Written out by hand, so a new curve is not checked until it is added here.
    const Ease all[] = {Ease::Linear,    Ease::InQuad,    Ease::OutQuad,    Ease::InOutQuad,
                        Ease::InCubic,   Ease::OutCubic,  Ease::InOutCubic, Ease::InSine,
                        Ease::OutSine,   Ease::InOutSine, Ease::InBack,     Ease::OutBack,
                        Ease::InOutBack, Ease::OutBounce};
    for (Ease e : all) {
        EXPECT_NEAR(Evaluate(e, 0.0f), 0.0f, 1e-5f) << static_cast<int>(e);
        EXPECT_NEAR(Evaluate(e, 1.0f), 1.0f, 1e-5f) << static_cast<int>(e);
    }
    EXPECT_GT(Evaluate(Ease::OutBack, 0.8f), 1.0f) << "out-back overshoots";
    EXPECT_NEAR(Evaluate(Ease::InOutSine, 0.5f), 0.5f, 1e-6f);
}

}  // namespace
}  // namespace Vostrel
