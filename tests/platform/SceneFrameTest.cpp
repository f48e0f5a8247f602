#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "platform/Scene.h"
#include "platform/Tween.h"

namespace Vostrel {
namespace {

using Testing::Journal;
using Testing::Probe;
using Testing::SceneFixture;
using Lines = std::vector<std::string>;

struct FrameFixture : SceneFixture, ::testing::Test {};

class Everything : public Probe {
public:
    using Probe::Probe;
    Routine CoEachFrame(Journal* journal) {
        while (true) {
            co_await NextFrame();
            journal->Add("routine");
        }
    }
};

TEST_F(FrameFixture, AFrameRunsItsPhasesInTheDocumentedOrder) {
    Everything& p = scene.Add<Everything>("p", &journal, true);
    p.StartRoutine(p.CoEachFrame(&journal));
    TweenFloat(
        p, [] { return 0.0f; }, [&](float) { journal.Add("tween"); }, 1.0f, 10.0f);
    p.onLateUpdate = [&](Probe& self) {
        if (self.updates == 1) {
            Destroy(&self, 0.0f);
        }
    };
    journal.Clear();
    Frames(1, 0.04f);  // two fixed steps
    EXPECT_EQ(journal.lines, (Lines{"p.Start", "p.FixedUpdate", "p.FixedUpdate", "p.Update",
                                    "routine", "p.LateUpdate", "p.OnDisable", "p.OnDestroy"}))
        << "the tween of a destroyed owner does not run; OnDestroy comes last";
}

TEST_F(FrameFixture, ObjectsMadeDuringUpdateJoinFromTheNextPhase) {
    Probe& maker = scene.Add<Probe>("maker", &journal, true);
    maker.onUpdate = [&](Probe& self) {
        if (self.updates == 2) {
            self.AddChild<Probe>("made", &journal, true);
        }
    };
    Frames(1);
    journal.Clear();
    Frames(1);
    EXPECT_EQ(journal.lines, (Lines{"maker.FixedUpdate", "maker.Update", "made.Awake",
                                    "made.OnEnable", "maker.LateUpdate"}))
        << "made during Update: no Update or LateUpdate until it has started";
    journal.Clear();
    Frames(1);
    EXPECT_EQ(journal.lines,
              (Lines{"made.Start", "maker.FixedUpdate", "made.FixedUpdate", "maker.Update",
                     "made.Update", "maker.LateUpdate", "made.LateUpdate"}));
}

TEST_F(FrameFixture, AnObjectSwitchedOffMidPhaseIsSkippedForTheRestOfIt) {
    Probe& first = scene.Add<Probe>("first", &journal, true);
    Probe& second = scene.Add<Probe>("second", &journal, true);
    Frames(1);
    first.onUpdate = [&](Probe&) { second.SetActive(false); };
    journal.Clear();
    Frames(1);
    EXPECT_EQ(journal.lines, (Lines{"first.FixedUpdate", "second.FixedUpdate", "first.Update",
                                    "second.OnDisable", "first.LateUpdate"}));
}

TEST_F(FrameFixture, UpdateGetsTheScaledFrameDelta) {
    float seen = -1.0f;
    Probe& p = scene.Add<Probe>("p", &journal);
    struct Reader : GameObject {
        float* seen;
        explicit Reader(float* s) : seen(s) {}
        void Update(float dt) override { *seen = dt; }
    };
    p.AddChild<Reader>(&seen);
    clock.SetTimeScale(0.5f);
    Frames(1);
    EXPECT_FLOAT_EQ(seen, 0.01f);
}

TEST_F(FrameFixture, RunFrameUsesAFrameTheHostAlreadyStarted) {
    Probe& p = scene.Add<Probe>("p", &journal, true);
    clock.AdvanceFrame(0.06f);
    scene.RunFrame();
    EXPECT_EQ(p.fixedUpdates, 3);
    EXPECT_EQ(p.updates, 1);
}

}  // namespace
}  // namespace Vostrel
