#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/GameObject.h"

namespace Vostrel {

enum class AnimatorUpdateMode {
    Normal,        // game time: slows with the time scale
    UnscaledTime,  // real time: runs through pauses (the level-up reels)
};

// A minimal animator: named states with authored lengths, played from their start. What a
// state shows is the front end's business; the game only needs the clock of each state.
//
// Normalized time is the state's time divided by its length: for a state that does not loop
// it keeps growing past 1 (a title that waits for 1.2 sees it), for a looping state it wraps
// to [0, 1). When a state that does not loop reaches its end, its end event runs once (per
// Play) and, when the state names a next state, that state plays from its start.
//
// The animator advances in its Update (so not while it is switched off) by the frame's game
// delta, or real delta in UnscaledTime mode, times its speed. The first state added is played
// when the animator is created.
class Animator : public GameObject {
public:
    explicit Animator(std::string name = "Animator") : GameObject(std::move(name)) {}

    // Adds (or replaces) a state. `next`: the state that follows when this one ends.
    void AddState(std::string name, float lengthSeconds, bool loop = false, std::string next = {});
    bool HasState(std::string_view name) const { return FindState(name) != nullptr; }
    // The state's length in seconds, 0 for an unknown state.
    float StateLength(std::string_view name) const;

    // Plays `state` from its start (again, if it is playing). Unknown: logged, nothing changes.
    bool Play(std::string_view state);
    const std::string& CurrentStateName() const;
    bool IsInState(std::string_view name) const { return CurrentStateName() == name; }
    float NormalizedTime() const;
    float StateTime() const;
    bool HasEnded() const { return ended_; }

    // Runs when `state` reaches its end (states that do not loop).
    void SetEndEvent(std::string_view state, std::function<void()> onEnd);
    // Runs with the state's name whenever any state reaches its end, after its own event.
    void SetAnyEndEvent(std::function<void(const std::string&)> onEnd) {
        onAnyEnd_ = std::move(onEnd);
    }

    void SetUpdateMode(AnimatorUpdateMode mode) { mode_ = mode; }
    AnimatorUpdateMode UpdateMode() const { return mode_; }
    void SetSpeed(float speed) { speed_ = speed; }
    float Speed() const { return speed_; }

    // Moves the current state on by `seconds` (already scaled as the caller wants).
    void Advance(float seconds);
    // The same in clock ticks. State time is kept in ticks, like the clock, so that a state of
    // 0.1 s ends on the fifth 0.02 s frame and not, through float sums, on the sixth.
    void AdvanceTicks(std::int64_t ticks);

protected:
    // Classes derived from Animator that override Update call Animator::Update first.
    void Update(float deltaTime) override;

private:
    struct State {
        std::string name;
        float length = 0.0f;
        std::int64_t lengthTicks = 0;
        bool loop = false;
        std::string next;
        std::function<void()> onEnd;
    };
    const State* FindState(std::string_view name) const;
    State* FindState(std::string_view name);

    std::vector<State> states_;
    int current_ = -1;
    std::int64_t time_ = 0;
    bool ended_ = false;
    float speed_ = 1.0f;
    AnimatorUpdateMode mode_ = AnimatorUpdateMode::Normal;
    std::function<void(const std::string&)> onAnyEnd_;
};

}  // namespace Vostrel
