#include "platform/Animator.h"

#include <cmath>

#include "platform/Log.h"
#include "platform/Scene.h"

namespace Vostrel {
namespace {
const std::string kNoState;
// A chain of zero-length states that names itself would otherwise never end.
constexpr int kMaxStateChanges = 32;
}  // namespace

void Animator::AddState(std::string name, float lengthSeconds, bool loop, std::string next) {
    if (State* existing = FindState(name)) {
        existing->length = lengthSeconds;
        existing->loop = loop;
        existing->next = std::move(next);
        return;
    }
    states_.push_back(State{std::move(name), lengthSeconds, loop, std::move(next), {}});
    if (current_ < 0) {
        current_ = 0;
        time_ = 0.0f;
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
            time_ = 0.0f;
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
    if (s.length <= 0.0f) {
        return 1.0f;
    }
    const float n = time_ / s.length;
    return s.loop ? n - std::floor(n) : n;
}

void Animator::SetEndEvent(std::string_view state, std::function<void()> onEnd) {
    if (State* s = FindState(state)) {
        s->onEnd = std::move(onEnd);
    } else {
        Log::Warning("Animator \"" + Name() + "\" has no state \"" + std::string(state) + "\"");
    }
}

void Animator::Advance(float seconds) {
    if (current_ < 0) {
        return;
    }
    time_ += seconds;
    for (int changes = 0; changes < kMaxStateChanges; ++changes) {
        const State& s = states_[static_cast<std::size_t>(current_)];
        if (s.loop || ended_ || time_ < s.length) {
            return;
        }
        ended_ = true;
        const int played = current_;
        const std::string name = s.name;
        const std::string next = s.next;
        const float overshoot = time_ - s.length;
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
    float step = deltaTime;
    if (mode_ == AnimatorUpdateMode::UnscaledTime && GetScene() != nullptr) {
        step = GetScene()->Clock().UnscaledDeltaTime();
    }
    Advance(step * speed_);
}

}  // namespace Vostrel
