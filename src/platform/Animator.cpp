/*
 * Keeps one current state, as an index into states_, with the ticks spent in it, and turns passing
 * time into end events and state changes. Update converts the frame's delta to ticks for
 * AdvanceTicks, which runs the end events and calls Play for the state that follows. States are
 * appended or replaced in place, so the index stays valid.
 */
#include "platform/Animator.h"

#include <cmath>

#include "platform/Log.h"
#include "platform/Scene.h"

namespace Vostrel {
namespace {
// A named object, because CurrentStateName returns a reference and a temporary would dangle.
const std::string kNoState;
// A chain of zero-length states that names itself would otherwise never end.
constexpr int kMaxStateChanges = 32;
}  // namespace

void Animator::AddState(std::string name, float lengthSeconds, bool loop, std::string next) {
    const std::int64_t ticks = GameTime::FromSeconds(lengthSeconds).Ticks();
    // Replacing a state keeps its end event and, if it is playing, its time; when the new length
    // is already passed, a state that does not loop ends on the next advance.
    if (State* existing = FindState(name)) {
        existing->length = lengthSeconds;
        existing->lengthTicks = ticks;
        existing->loop = loop;
        existing->next = std::move(next);
        return;
    }
    states_.push_back(State{std::move(name), lengthSeconds, ticks, loop, std::move(next), {}});
    if (current_ < 0) {
        current_ = 0;
        time_ = 0;
        ended_ = false;
    }
}

const Animator::State* Animator::FindState(std::string_view name) const {
    for (const State& s : states_) {
        if (s.name == name) {
            return &s;
        }
    }
    return nullptr;
}

Animator::State* Animator::FindState(std::string_view name) {
    for (State& s : states_) {
        if (s.name == name) {
            return &s;
        }
    }
    return nullptr;
}

float Animator::StateLength(std::string_view name) const {
    const State* s = FindState(name);
    return s != nullptr ? s->length : 0.0f;
}

bool Animator::Play(std::string_view state) {
    for (std::size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].name == state) {
            current_ = static_cast<int>(i);
            time_ = 0;
            ended_ = false;
            return true;
        }
    }
    Log::Warning("Animator \"" + Name() + "\" has no state \"" + std::string(state) + "\"");
    return false;
}

const std::string& Animator::CurrentStateName() const {
    return current_ >= 0 ? states_[static_cast<std::size_t>(current_)].name : kNoState;
}

float Animator::NormalizedTime() const {
    if (current_ < 0) {
        return 0.0f;
    }
    const State& s = states_[static_cast<std::size_t>(current_)];
    // A state without length counts as complete, which also keeps zero out of the divisions below.
    if (s.lengthTicks <= 0) {
        return 1.0f;
    }
    // time_ itself is not wrapped: 250 ticks in a loop of 100 give 0.5 here, while StateTime still
    // reports all 250.
    if (s.loop) {
        return static_cast<float>(static_cast<double>(time_ % s.lengthTicks) /
                                  static_cast<double>(s.lengthTicks));
    }
    return static_cast<float>(static_cast<double>(time_) / static_cast<double>(s.lengthTicks));
}

float Animator::StateTime() const {
    return GameTime::FromTicks(time_).SecondsF();
}

void Animator::SetEndEvent(std::string_view state, std::function<void()> onEnd) {
    if (State* s = FindState(state)) {
        s->onEnd = std::move(onEnd);
    } else {
        Log::Warning("Animator \"" + Name() + "\" has no state \"" + std::string(state) + "\"");
    }
}

void Animator::Advance(float seconds) {
    AdvanceTicks(GameTime::FromSeconds(seconds).Ticks());
}

void Animator::AdvanceTicks(std::int64_t ticks) {
    if (current_ < 0 || ticks <= 0) {
        return;
    }
    time_ += ticks;
    for (int changes = 0; changes < kMaxStateChanges; ++changes) {
        const State& s = states_[static_cast<std::size_t>(current_)];
        if (s.loop || ended_ || time_ < s.lengthTicks) {
            return;
        }
        // Set before the events run. Play clears it, so the check after them also notices an event
        // that replayed this same state, where current_ has not changed.
        ended_ = true;
        const int played = current_;
        // Copies, since an end event may call AddState, and growing states_ would leave s
        // dangling.
        const std::string name = s.name;
        const std::string next = s.next;
        // Taken before Play zeroes time_. A state of 5 ticks reached at 7 starts the next one at
        // 2, and the loop then tests whether that one has ended too.
        const std::int64_t overshoot = time_ - s.lengthTicks;
        // Running a copy lets the event replace itself through SetEndEvent while it executes.
        if (std::function<void()> onEnd = s.onEnd) {
            onEnd();
        }
        if (onAnyEnd_) {
            onAnyEnd_(name);
        }
        // An end event that played another state has decided what comes next.
        if (current_ != played || !ended_ || next.empty()) {
            return;
        }
        if (!Play(next)) {
            return;
        }
        time_ = overshoot;
    }
}

void Animator::Update(float deltaTime) {
    if (GetScene() == nullptr) {
        Advance(deltaTime * speed_);
        return;
    }
    const GameClock& clock = GetScene()->Clock();
    const std::int64_t ticks = mode_ == AnimatorUpdateMode::UnscaledTime
                                   ? clock.FrameRealDelta().Ticks()
                                   : clock.FrameGameDelta().Ticks();
    // Speed 1 passes the ticks through exactly; otherwise they round to the nearest tick, so 3
    // ticks at speed 0.5 become 2. A speed of 0 or below holds the state, as AdvanceTicks ignores
    // such a step.
    AdvanceTicks(speed_ == 1.0f ? ticks
                                : static_cast<std::int64_t>(std::llround(
                                      static_cast<double>(ticks) * static_cast<double>(speed_))));
}

}  // namespace Vostrel
