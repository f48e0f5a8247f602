/*
 * Runs coroutines owned by scene objects frame by frame and checks when they resume, when they
 * stop and when their frames are destroyed. StartRoutine runs a body at once up to its first wait;
 * after that, Frames advances the clock, 0.02 s a frame unless told otherwise, and resumes what is
 * due. The routines report through Steps and the journal, which the tests read between frames.
 * Stopping, switching off or destroying the owner has to free a suspended routine without running
 * its remaining lines.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "platform/Log.h"
#include "platform/Routine.h"
#include "platform/Scene.h"

namespace Vostrel {
namespace {

using Testing::Journal;
using Testing::Probe;
using Testing::SceneFixture;

// Counts how many of its routine's lines ran; a frame destroyed with it counts its locals.
struct Steps {
    int reached = 0;
    int framesDestroyed = 0;
};
// A coroutine's locals live in its frame, so this destructor runs both when the body finishes and
// when a suspended frame is destroyed. A body that never began has not built its guard and adds
// nothing to the count.
struct FrameGuard {
    Steps* steps;
    ~FrameGuard() { ++steps->framesDestroyed; }
};

class Waiter : public Probe {
public:
    Waiter(std::string name, Journal* journal, Steps* steps)
        : Probe(std::move(name), journal), steps_(steps) {}

    Routine CoGameWait(float seconds) {
        FrameGuard guard{steps_};
        steps_->reached = 1;
        co_await Wait(seconds);
        steps_->reached = 2;
    }
    Routine CoRealWait(float seconds) {
        FrameGuard guard{steps_};
        steps_->reached = 1;
        co_await WaitRealtime(seconds);
        steps_->reached = 2;
    }
    // Loops for ever, so it ends only by being stopped or losing its owner. The journal is a
    // parameter, which lets a test record routine lines apart from the object's own handler lines.
    Routine CoEveryFrame(Journal* journal) {
        while (true) {
            co_await NextFrame();
            journal->Add(Name() + ".routine");
        }
    }
    Routine CoDestroySelfThenWait() {
        FrameGuard guard{steps_};
        steps_->reached = 1;
        co_await Wait(0.1f);
        Destroy(this);
        steps_->reached = 2;  // the rest of this step still runs, as it would anywhere
        co_await NextFrame();
        steps_->reached = 3;  // never: the owner is gone
    }
    Routine CoSwitchSelfOff() {
        FrameGuard guard{steps_};
        co_await NextFrame();
        SetActive(false);
        steps_->reached = 2;
        co_await NextFrame();
        steps_->reached = 3;
    }
    // The frame keeps only the label pointer across the wait, so the text must outlive the
    // routine; the string literals passed by CoParent do.
    Routine CoChild(Journal* journal, const char* label) {
        FrameGuard guard{steps_};
        journal->Add(std::string(label) + ".begin");
        co_await Wait(0.04f);
        journal->Add(std::string(label) + ".end");
    }
    // Has no FrameGuard of its own, so framesDestroyed counts just the children it awaits.
    Routine CoParent(Journal* journal) {
        journal->Add("parent.begin");
        co_await CoChild(journal, "first");
        co_await CoChild(journal, "second");
        journal->Add("parent.end");
    }
    Routine CoFixed(Journal* journal) {
        while (true) {
            co_await NextFixedStep();
            journal->Add("fixed-routine");
        }
    }
    Routine CoStopSelf(RoutineHandle* self) {
        FrameGuard guard{steps_};
        // The body runs up to here inside StartRoutine, before the caller has assigned the
        // returned handle. Reading *self ahead of this wait would find it still empty.
        co_await NextFrame();
        StopRoutine(*self);
        steps_->reached = 2;
        co_await NextFrame();
        steps_->reached = 3;
    }

private:
    Steps* steps_;
};

struct RoutineFixture : SceneFixture, ::testing::Test {
    Steps steps;
    Waiter& Make(const char* name = "w") { return scene.Add<Waiter>(name, &journal, &steps); }
};

TEST_F(RoutineFixture, AGameTimeWaitTakesAThousandTimesLongerUnderThePauseScale) {
    Waiter& w = Make();
    clock.SetTimeScale(0.001f);
    w.StartRoutine(w.CoGameWait(1.0f));
    EXPECT_EQ(steps.reached, 1) << "a started routine runs at once up to its first wait";

    // At scale 0.001 these frames add up to 0.99998 s of game time, just short of the 1 s wait;
    // the next frame completes it.
    Frames(49999);  // 999.98 s of real time
    EXPECT_EQ(steps.reached, 1);
    Frames(1);  // 1000 s
    EXPECT_EQ(steps.reached, 2);
    // An exact comparison: 50000 frames of 0.02 s must sum to 1000 s without any gathered rounding
    // error.
    EXPECT_EQ(clock.RealNow(), RealTime::FromSeconds(1000.0));
}

TEST_F(RoutineFixture, ARealTimeWaitIgnoresTheTimeScale) {
    Waiter& w = Make();
    clock.SetTimeScale(0.001f);
    w.StartRoutine(w.CoRealWait(0.1f));
    // Four frames are 0.08 s of real time and the fifth makes 0.1 s. Game time has moved by only
    // 0.0001 s by then, so a wait on the wrong clock would still be asleep.
    Frames(4);
    EXPECT_EQ(steps.reached, 1);
    Frames(1);
    EXPECT_EQ(steps.reached, 2);
}

TEST_F(RoutineFixture, WaitsEndOnTheFrameThatReachesThem) {
    Waiter& w = Make();
    w.StartRoutine(w.CoGameWait(0.1f));  // 0.1 s at 0.02 s frames: the fifth frame
    Frames(4);
    EXPECT_EQ(steps.reached, 1);
    Frames(1);
    EXPECT_EQ(steps.reached, 2);
}

TEST_F(RoutineFixture, AZeroOrNegativeWaitStillWaitsForTheNextFrame) {
    Waiter& w = Make();
    w.StartRoutine(w.CoGameWait(-1.0f));
    EXPECT_EQ(steps.reached, 1);
    Frames(1);
    EXPECT_EQ(steps.reached, 2);
}

TEST_F(RoutineFixture, RoutinesResumeAfterUpdateAndBeforeLateUpdate) {
    auto& w = scene.Add<Waiter>("w", &journal, &steps);
    Frames(1);  // Start
    journal.Clear();
    // The extra true makes p journal its per-frame handlers. Waiter does not pass it to Probe, so
    // w adds only its routine line to the expected order.
    auto& framed = scene.Add<Probe>("p", &journal, true);
    Frames(1);  // p starts
    journal.Clear();
    w.StartRoutine(w.CoEveryFrame(&journal));
    (void)framed;
    Frames(1);
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"p.FixedUpdate", "p.Update", "w.routine", "p.LateUpdate"}));
}

TEST_F(RoutineFixture, SwitchingTheOwnerOffStopsItsRoutinesForGood) {
    GameObject& parent = scene.Add<GameObject>("parent");
    Waiter& w = parent.AddChild<Waiter>("w", &journal, &steps);
    const RoutineHandle handle = w.StartRoutine(w.CoGameWait(0.1f));
    EXPECT_TRUE(w.IsRoutineRunning(handle));
    parent.SetActive(false);  // off in the hierarchy, not itself
    EXPECT_FALSE(w.IsRoutineRunning(handle));
    EXPECT_EQ(steps.framesDestroyed, 1);
    parent.SetActive(true);
    // Twenty frames are 0.4 s, four times the wait, so a routine that had merely been paused would
    // have finished by now.
    Frames(20);
    EXPECT_EQ(steps.reached, 1) << "switching back on does not bring the routine back";
}

TEST_F(RoutineFixture, ARoutineThatDestroysItsOwnerNeverResumes) {
    Waiter& w = Make();
    // The reference w dangles once the object is destroyed, so the later check goes through this
    // handle instead.
    ObjectHandle<Waiter> handle = w;
    w.StartRoutine(w.CoDestroySelfThenWait());
    Frames(5);
    EXPECT_EQ(steps.reached, 2);
    EXPECT_FALSE(handle.IsAlive());
    EXPECT_EQ(steps.framesDestroyed, 1) << "its frame is destroyed, not leaked";
    Frames(5);
    EXPECT_EQ(steps.reached, 2);
}

TEST_F(RoutineFixture, ARoutineThatSwitchesItsOwnerOffFinishesItsStepAndStops) {
    Waiter& w = Make();
    w.StartRoutine(w.CoSwitchSelfOff());
    Frames(1);
    EXPECT_EQ(steps.reached, 2);
    // The routine was running when it switched its owner off, so its frame could not be freed at
    // that moment. It goes at the next wait, still within the same frame.
    EXPECT_EQ(steps.framesDestroyed, 1);
    w.SetActive(true);
    Frames(3);
    EXPECT_EQ(steps.reached, 2);
}

TEST_F(RoutineFixture, ARoutineStoppingItselfEndsAtItsNextWait) {
    Waiter& w = Make();
    RoutineHandle self;
    self = w.StartRoutine(w.CoStopSelf(&self));
    // The first frame runs the step that calls StopRoutine; the other two would carry the routine
    // on to 3 if the stop had been lost.
    Frames(3);
    EXPECT_EQ(steps.reached, 2);
    EXPECT_EQ(w.RoutineCount(), 0u);
    EXPECT_EQ(steps.framesDestroyed, 1);
}

TEST_F(RoutineFixture, DestroyingTheOwnerDestroysSuspendedFramesWithoutResumingThem) {
    Waiter& w = Make();
    w.StartRoutine(w.CoGameWait(5.0f));
    w.StartRoutine(w.CoRealWait(5.0f));
    Destroy(&w);
    EXPECT_EQ(steps.framesDestroyed, 2) << "stopped at once, not at the end of the frame";
    // Eight seconds, well past both 5 s waits. From here on w must not be touched, so the test
    // looks only at steps.
    Frames(400);
    EXPECT_EQ(steps.reached, 1);
}

TEST_F(RoutineFixture, StartingOnAnInactiveObjectIsRefusedAndLogged) {
    Waiter& w = Make("Sleeper");
    w.SetActive(false);
    // Must exist before StartRoutine is called, or the refusal message would not be captured.
    LogCapture log;
    const RoutineHandle handle = w.StartRoutine(w.CoGameWait(0.1f));
    EXPECT_FALSE(handle);
    EXPECT_EQ(steps.reached, 0) << "the refused routine never ran (and its frame is freed)";
    EXPECT_EQ(w.RoutineCount(), 0u);
    EXPECT_TRUE(log.Contains("Routine not started: \"Sleeper\" is inactive"));
}

TEST_F(RoutineFixture, AnAwaitedRoutineRunsInsideItsParentToItsEnd) {
    // Built without a journal, unlike Make, so that the object's own lifecycle lines stay out of
    // the exact comparisons below.
    Waiter& w = scene.Add<Waiter>("w", nullptr, &steps);
    w.StartRoutine(w.CoParent(&journal));
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"parent.begin", "first.begin"}));
    // Two frames cover the first child's 0.04 s. The parent goes on in the very frame its child
    // ends, so the second child has already begun and its wait ends two frames later.
    Frames(2);
    EXPECT_EQ(journal.lines.back(), "second.begin");
    Frames(2);
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"parent.begin", "first.begin", "first.end", "second.begin",
                                        "second.end", "parent.end"}));
}

TEST_F(RoutineFixture, StoppingAParentDestroysTheChildItAwaits) {
    Waiter& w = Make();
    const RoutineHandle handle = w.StartRoutine(w.CoParent(&journal));
    w.StopRoutine(handle);
    EXPECT_EQ(steps.framesDestroyed, 1) << "the child's frame went with its parent";
    Frames(5);
    EXPECT_EQ(journal.Count("first.end"), 0);
}

TEST_F(RoutineFixture, NextFixedStepResumesAfterEachFixedStepAndNotWithout) {
    Waiter& w = Make();
    w.StartRoutine(w.CoFixed(&journal));
    Frames(3, 0.04f);  // two steps a frame
    EXPECT_EQ(journal.Count("fixed-routine"), 6);
    journal.Clear();
    clock.SetTimeScale(0.001f);
    // Ten frames at this scale give 0.0002 s of game time, far less than one 0.02 s fixed step, so
    // nothing resumes the routine.
    Frames(10);
    EXPECT_EQ(journal.Count("fixed-routine"), 0);
}

TEST_F(RoutineFixture, AWaitBegunWhileEveryOtherRoutineSleepsResumesOnTime) {
    // Phases in which nothing can be due pass over the routines without a look; a routine begun
    // meanwhile, by an object that already has one or by one just attached, must still be seen.
    Waiter& sleeper = Make("sleeper");
    sleeper.StartRoutine(sleeper.CoGameWait(100.0f));
    Frames(3, 0.04f);
    const RoutineHandle fixed = sleeper.StartRoutine(sleeper.CoFixed(&journal));
    Frames(1, 0.04f);  // two steps
    EXPECT_EQ(journal.Count("fixed-routine"), 2);
    sleeper.StopRoutine(fixed);
    // With the fixed routine stopped, only the 100 s wait is left, which brings back the idle
    // state before the next routine begins.
    Frames(3, 0.04f);
    sleeper.StartRoutine(sleeper.CoEveryFrame(&journal));
    Frames(2);
    EXPECT_EQ(journal.Count("sleeper.routine"), 2);
    Waiter& late = Make("late");
    late.StartRoutine(late.CoEveryFrame(&journal));
    Frames(1);
    EXPECT_EQ(journal.Count("late.routine"), 1);
    EXPECT_EQ(steps.reached, 1) << "the first wait still sleeps";
}

TEST_F(RoutineFixture, ARoutineFollowsItsOwnerIntoAnotherScene) {
    // The way objects that outlive a scene change are carried over: moved, never rebuilt.
    Scene next("Next", clock);
    Waiter& w = Make();
    w.StartRoutine(w.CoGameWait(0.1f));
    ASSERT_TRUE(w.SetParent(&next.Root()));
    EXPECT_EQ(w.GetScene(), &next);
    EXPECT_EQ(journal.Count("w.OnDisable"), 0) << "still active: no handlers";
    // Both scenes share one clock, so the 0.1 s wait falls due here even though next has not run.
    // Ticking next once, without advancing the clock, is then enough to resume it.
    Frames(5);  // ticks the old scene only
    EXPECT_EQ(steps.reached, 1);
    next.RunFrame();
    EXPECT_EQ(steps.reached, 2);
}

TEST_F(RoutineFixture, WaitUntilIsTestedOncePerFrame) {
    struct Gate : GameObject {
        bool open = false;
        int tests = 0;
        bool passed = false;
        Routine Co() {
            co_await WaitUntil([this] {
                ++tests;
                return open;
            });
            passed = true;
        }
    };
    Gate& gate = scene.Add<Gate>();
    gate.StartRoutine(gate.Co());
    Frames(3);
    // Three frames give three tests, so starting the routine does not test the condition by
    // itself. The frame after the gate opens tests it again and passes at once.
    EXPECT_EQ(gate.tests, 3);
    gate.open = true;
    Frames(1);
    EXPECT_TRUE(gate.passed);
}

}  // namespace
}  // namespace Vostrel
