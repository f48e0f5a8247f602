#include <gtest/gtest.h>

#include <functional>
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

// An object that notes its name in `seen` on each Update.
struct Named : GameObject {
    Lines* seen;
    Named(std::string name, Lines* s) : GameObject(std::move(name)), seen(s) {}
    void Update(float) override { seen->push_back(Name()); }
};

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

// Three objects a, b, c in tree order; a and c are switched off, and b switches one of them
// on (or itself off and on) from one of its handlers. The object ahead of b in the tree takes
// part in the rest of that phase, the one behind only from the next phase, and no object is
// visited twice in a phase.
struct MidPhaseCase {
    const char* name;
    const char* handler;  // of b: "FixedUpdate", "Update" or "LateUpdate"
    const char* target;   // "a", "c", or "b" (b switches itself off and on)
    Lines expected;
};

class MidPhaseSwitch : public ::testing::TestWithParam<MidPhaseCase> {};

TEST_P(MidPhaseSwitch, AnObjectSwitchedOnTakesPartInTheRestOfThePhaseOnlyAheadOfTheVisitor) {
    const MidPhaseCase& c = GetParam();
    SceneFixture f;
    Probe& a = f.scene.Add<Probe>("a", &f.journal, true);
    Probe& b = f.scene.Add<Probe>("b", &f.journal, true);
    Probe& cc = f.scene.Add<Probe>("c", &f.journal, true);
    f.Frames(1);
    a.SetActive(false);
    cc.SetActive(false);
    Probe* target = std::string(c.target) == "a" ? &a : std::string(c.target) == "c" ? &cc : &b;
    bool done = false;
    std::function<void(Probe&)> hook = [&](Probe&) {
        if (!done) {
            done = true;
            if (target == &b) {
                b.SetActive(false);
            }
            target->SetActive(true);
        }
    };
    const std::string handler = c.handler;
    (handler == "FixedUpdate" ? b.onFixedUpdate
     : handler == "Update"    ? b.onUpdate
                              : b.onLateUpdate) = hook;
    f.journal.Clear();
    f.Frames(1);
    EXPECT_EQ(f.journal.lines, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Scene, MidPhaseSwitch,
    ::testing::Values(
        MidPhaseCase{"FixedAhead",
                     "FixedUpdate",
                     "c",
                     {"b.FixedUpdate", "c.OnEnable", "c.FixedUpdate", "b.Update", "c.Update",
                      "b.LateUpdate", "c.LateUpdate"}},
        MidPhaseCase{"FixedBehind",
                     "FixedUpdate",
                     "a",
                     {"b.FixedUpdate", "a.OnEnable", "a.Update", "b.Update", "a.LateUpdate",
                      "b.LateUpdate"}},
        MidPhaseCase{"UpdateAhead",
                     "Update",
                     "c",
                     {"b.FixedUpdate", "b.Update", "c.OnEnable", "c.Update", "b.LateUpdate",
                      "c.LateUpdate"}},
        MidPhaseCase{"UpdateBehind",
                     "Update",
                     "a",
                     {"b.FixedUpdate", "b.Update", "a.OnEnable", "a.LateUpdate", "b.LateUpdate"}},
        MidPhaseCase{"LateAhead",
                     "LateUpdate",
                     "c",
                     {"b.FixedUpdate", "b.Update", "b.LateUpdate", "c.OnEnable", "c.LateUpdate"}},
        MidPhaseCase{"LateBehind",
                     "LateUpdate",
                     "a",
                     {"b.FixedUpdate", "b.Update", "b.LateUpdate", "a.OnEnable"}},
        MidPhaseCase{"ItselfInFixed",
                     "FixedUpdate",
                     "b",
                     {"b.FixedUpdate", "b.OnDisable", "b.OnEnable", "b.Update", "b.LateUpdate"}},
        MidPhaseCase{"ItselfInUpdate",
                     "Update",
                     "b",
                     {"b.FixedUpdate", "b.Update", "b.OnDisable", "b.OnEnable", "b.LateUpdate"}}),
    [](const ::testing::TestParamInfo<MidPhaseCase>& info) { return info.param.name; });

// Pooled objects are switched on and off in any order and pools grow and shrink at their ends;
// the phases still visit them in tree order: parents before children, siblings in order,
// one pool's objects before the next pool's.
TEST_F(FrameFixture, PhasesKeepTreeOrderWhateverOrderObjectsAreSwitchedMadeAndFreedIn) {
    Lines seen;
    GameObject& first = scene.Add<GameObject>("first");
    GameObject& second = scene.Add<GameObject>("second");
    std::vector<Named*> made;
    const auto make = [&](GameObject& pool, const std::string& name) {
        made.push_back(&pool.AddChild<Named>(name, &seen));
    };
    make(first, "f0");
    make(second, "s0");
    make(first, "f1");
    Frames(1);
    made[0]->SetActive(false);
    made[2]->SetActive(false);
    Frames(1);
    // Made and switched in an order unlike the tree's.
    make(second, "s1");
    made[2]->SetActive(true);
    made[1]->AddChild<Named>("s0child", &seen);
    make(first, "f2");
    made[0]->SetActive(true);
    Frames(1);
    seen.clear();
    Frames(1);
    EXPECT_EQ(seen, (Lines{"f0", "f1", "f2", "s0", "s0child", "s1"}));

    Destroy(made[2]);
    Destroy(made[1]);
    made[4]->SetAsFirstSibling();
    Frames(1);
    make(second, "s2");
    make(first, "f3");
    Frames(1);
    seen.clear();
    Frames(1);
    EXPECT_EQ(seen, (Lines{"f2", "f0", "f3", "s1", "s2"}));
}

// A pool filled with several objects in one frame, ahead of objects already in the tree, and
// objects put under the new ones in the same frame: all take their places in tree order.
TEST_F(FrameFixture, ObjectsAttachedTogetherAheadOfOthersTakeTreeOrder) {
    Lines seen;
    GameObject& pool = scene.Add<GameObject>("pool");
    pool.AddChild<Named>("p0", &seen);
    scene.Add<Named>("after", &seen);
    Frames(1);
    Named& p1 = pool.AddChild<Named>("p1", &seen);
    pool.AddChild<Named>("p2", &seen);
    pool.AddChild<Named>("p3", &seen);
    p1.AddChild<Named>("p1child", &seen);
    scene.Add<Named>("last", &seen);
    Frames(1);
    seen.clear();
    Frames(1);
    EXPECT_EQ(seen, (Lines{"p0", "p1", "p1child", "p2", "p3", "after", "last"}));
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
