#include "platform/Routine.h"

#include <exception>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace Vostrel {

void detail::RoutineState::BeginWait(RoutineWait kind, std::int64_t ticks) {
    const Scene* scene = owner != nullptr ? owner->GetScene() : nullptr;
    const GameClock& clock = scene != nullptr ? scene->Clock() : GameClock::Main();
    wait = kind;
    Changed();
    suspendedFrame = clock.FrameCount();
    suspendedFixedStep = clock.FixedStepCount();
    switch (kind) {
        case RoutineWait::GameTime:
            dueTicks = clock.Now().Ticks() + ticks;
            break;
        case RoutineWait::RealTime:
            dueTicks = clock.RealNow().Ticks() + ticks;
            break;
        default:
            dueTicks = 0;
            break;
    }
}

void detail::RoutineState::Changed() {
    if (owner != nullptr) {
        owner->ForgetRoutineWake();
    }
}

#if CUBEDIVE_ROUTINE_HANDOVER_NESTED
void Routine::promise_type::FinalAwaiter::await_suspend(
    co::coroutine_handle<promise_type> h) noexcept {
    promise_type& promise = h.promise();
    if (promise.parent) {
        promise.state->leaf = promise.parent;
        if (promise.startedInline) {
            // Still inside the parent's co_await, which carries on by itself.
            return;
        }
        // A child that waited ended: the parent goes on from here, one level deeper on the
        // stack. Its co_await destroys this frame; nothing here may touch it afterwards.
        promise.parent.resume();
        return;
    }
    if (promise.state != nullptr) {
        promise.state->finished = true;
        promise.state->Changed();
    }
}
#else
co::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    co::coroutine_handle<promise_type> h) noexcept {
    promise_type& promise = h.promise();
    if (promise.parent) {
        // A child ended: hand control back to the routine that awaited it.
        promise.state->leaf = promise.parent;
        return promise.parent;
    }
    if (promise.state != nullptr) {
        promise.state->finished = true;
        promise.state->Changed();
    }
    return co::noop_coroutine();
}
#endif

void Routine::promise_type::unhandled_exception() {
    // Routines are game logic, which reports failures through the log and never throws; an
    // exception here is a programming error with no sound way to carry on.
    Log::Error("A routine ended with an exception");
    std::terminate();
}

void Routine::promise_type::TimedAwaiter::await_suspend(co::coroutine_handle<promise_type> h) {
    detail::RoutineState* state = h.promise().state;
    state->leaf = h;
    state->until = std::move(until);
    state->BeginWait(kind, ticks);
}

#if CUBEDIVE_ROUTINE_HANDOVER_NESTED
bool Routine::promise_type::ChildAwaiter::await_suspend(co::coroutine_handle<promise_type> parent) {
    promise_type& promise = child.promise();
    promise.parent = parent;
    promise.state = parent.promise().state;
    promise.state->leaf = child;
    promise.startedInline = true;
    child.resume();
    if (!child.done()) {
        // The child waits: from now on its end resumes the parent.
        promise.startedInline = false;
        return true;
    }
    // The child ran to its end at once; the parent continues without suspending.
    promise.state->leaf = parent;
    return false;
}
#else
co::coroutine_handle<> Routine::promise_type::ChildAwaiter::await_suspend(
    co::coroutine_handle<promise_type> parent) {
    promise_type& promise = child.promise();
    promise.parent = parent;
    promise.state = parent.promise().state;
    promise.state->leaf = child;
    return child;
}
#endif

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) {
            handle_.destroy();
        }
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) {
        handle_.destroy();
    }
}

}  // namespace Vostrel
