#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "platform/Coroutine.h"
#include "platform/GameClock.h"

namespace Vostrel {

class GameObject;
class Routine;

namespace detail {

enum class RoutineWait { None, NextFrame, NextFixedStep, GameTime, RealTime, Until };

// The scheduling record of one started routine. It lives with its owner (GameObject), which
// destroys the coroutine frames when the routine ends, is stopped, or the owner goes.
struct RoutineState {
    co::coroutine_handle<> root;  // the started routine's frame (owned)
    co::coroutine_handle<> leaf;  // the innermost awaited routine, the one to resume
    GameObject* owner = nullptr;
    std::uint64_t id = 0;

    RoutineWait wait = RoutineWait::None;
    std::int64_t dueTicks = 0;         // for game-time and real-time waits
    std::uint64_t suspendedFrame = 0;  // a frame wait resumes in a later frame
    std::uint64_t suspendedFixedStep = 0;
    std::function<bool()> until;

    bool running = false;    // inside resume(): its frame must not be destroyed now
    bool cancelled = false;  // stopped while running; destroyed once it suspends
    bool finished = false;

    // Called by the awaiters as the routine suspends.
    void BeginWait(RoutineWait kind, std::int64_t ticks);
    // Its owner forgets what its routines wait for (the routine waits anew or ended).
    void Changed();
};

struct RoutinePromiseBase {
    RoutineState* state = nullptr;
    co::coroutine_handle<> parent;  // the routine that co_awaits this one, if any
#if CUBEDIVE_ROUTINE_HANDOVER_NESTED
    // Set while the awaiting routine runs this one from its co_await: an end reached then
    // returns to that co_await instead of resuming the awaiting routine a second time.
    bool startedInline = false;
#endif
};

}  // namespace detail

// Suspends the routine until `seconds` of game time have passed (slowed by the time scale).
// Resumes at the earliest in the next frame, even for zero or negative waits.
struct WaitGame {
    GameTime duration;
};
// Suspends the routine until `seconds` of real time have passed, whatever the time scale.
struct WaitReal {
    RealTime duration;
};
// Suspends the routine until the next frame's routine phase.
struct WaitNextFrame {};
// Suspends the routine until after the next fixed step (its FixedUpdates, bodies, triggers).
struct WaitNextFixedStep {};
// Suspends the routine until the condition holds, tested once per frame in the routine phase
// (at the earliest in the next frame).
struct WaitCondition {
    std::function<bool()> condition;
};

inline WaitGame Wait(float seconds) {
    return WaitGame{GameTime::FromSeconds(seconds)};
}
inline WaitGame Wait(GameTime duration) {
    return WaitGame{duration};
}
WaitGame Wait(RealTime) = delete;  // real-time waits are spelled WaitRealtime
inline WaitReal WaitRealtime(float seconds) {
    return WaitReal{RealTime::FromSeconds(seconds)};
}
inline WaitReal WaitRealtime(RealTime duration) {
    return WaitReal{duration};
}
WaitReal WaitRealtime(GameTime) = delete;
inline WaitNextFrame NextFrame() {
    return {};
}
inline WaitNextFixedStep NextFixedStep() {
    return {};
}
inline WaitCondition WaitUntil(std::function<bool()> condition) {
    return WaitCondition{std::move(condition)};
}

// A timed routine: a coroutine that co_awaits Wait, WaitRealtime, NextFrame, NextFixedStep,
// WaitUntil, or another Routine (which then runs to its end inside this one). Write routines as
// member functions of the GameObject that runs them:
//
//     Routine CoComboTimer() { while (true) { co_await Wait(1.0f); ... } }
//     StartRoutine(CoComboTimer());
//
// A Routine does nothing until it is started on an owner (GameObject::StartRoutine), which then
// runs it at once up to its first wait. The owner stops it when it is switched off or
// destroyed; a stopped routine never resumes and its frames are destroyed. Do not write
// routines as capturing lambdas: the captures die with the lambda object, not with the routine.
class Routine {
public:
    struct promise_type : detail::RoutinePromiseBase {
        Routine get_return_object() {
            return Routine(co::coroutine_handle<promise_type>::from_promise(*this));
        }
        co::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
#if CUBEDIVE_ROUTINE_HANDOVER_NESTED
            void await_suspend(co::coroutine_handle<promise_type> h) noexcept;
#else
            co::coroutine_handle<> await_suspend(co::coroutine_handle<promise_type> h) noexcept;
#endif
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept {
            return {};
        }
        void return_void() {}
        [[noreturn]] void unhandled_exception();

        // Only the waits above and other Routines can be awaited in a routine.
        struct TimedAwaiter {
            detail::RoutineWait kind;
            std::int64_t ticks;
            std::function<bool()> until;
            bool await_ready() noexcept { return false; }
            void await_suspend(co::coroutine_handle<promise_type> h);
            void await_resume() noexcept {}
        };
        TimedAwaiter await_transform(WaitGame w) {
            return {detail::RoutineWait::GameTime, w.duration.Ticks(), {}};
        }
        TimedAwaiter await_transform(WaitReal w) {
            return {detail::RoutineWait::RealTime, w.duration.Ticks(), {}};
        }
        TimedAwaiter await_transform(WaitNextFrame) {
            return {detail::RoutineWait::NextFrame, 0, {}};
        }
        TimedAwaiter await_transform(WaitNextFixedStep) {
            return {detail::RoutineWait::NextFixedStep, 0, {}};
        }
        TimedAwaiter await_transform(WaitCondition w) {
            return {detail::RoutineWait::Until, 0, std::move(w.condition)};
        }

        struct ChildAwaiter {
            co::coroutine_handle<promise_type> child;
            bool await_ready() noexcept { return !child || child.done(); }
#if CUBEDIVE_ROUTINE_HANDOVER_NESTED
            bool await_suspend(co::coroutine_handle<promise_type> parent);
#else
            co::coroutine_handle<> await_suspend(co::coroutine_handle<promise_type> parent);
#endif
            void await_resume() noexcept {}
        };
        // The child routine runs at once, inside this one, and this one continues when the
        // child ends. The child's frame belongs to the awaiting routine's frame.
        ChildAwaiter await_transform(Routine&& child) {
            return ChildAwaiter{child.handle_};
        }
        ChildAwaiter await_transform(Routine& child) {
            return ChildAwaiter{child.handle_};
        }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Valid() const {
        return static_cast<bool>(handle_);
    }

private:
    friend class GameObject;
    explicit Routine(co::coroutine_handle<promise_type> h) : handle_(h) {}
    // Gives up the frame to a new owner (the GameObject that starts it).
    co::coroutine_handle<promise_type> Release() {
        return std::exchange(handle_, {});
    }

    co::coroutine_handle<promise_type> handle_;
};

// Names a started routine on its owner, for StopRoutine and IsRoutineRunning. An empty handle
// (id 0) is what a refused start returns; stopping it does nothing.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

}  // namespace Vostrel
