#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Math.h"

namespace Vostrel {

// Easing curves: how the fraction of a tween's time maps to the fraction of its way.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,  // the default
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
};
float Evaluate(Ease ease, float t);

// Which clock a tween follows: game time (slowed by the time scale, the default) or real time.
enum class TweenTime { Game, Real };
enum class LoopType { Restart, Yoyo };

namespace detail {

// One running tween or sequence. Owned by a GameObject (its owner's tween list) or by the
// sequence it was put into; reached from handles by id.
struct TweenCore {
    TweenCore();
    virtual ~TweenCore();
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    std::uint64_t id = 0;
    ObjectHandle<GameObject> owner;

    std::int64_t delayTicks = 0;
    std::int64_t durationTicks = 0;
    int loops = 1;  // -1: for ever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    TweenTime time = TweenTime::Game;

    std::int64_t elapsedTicks = 0;  // since the tween began, delay included
    bool started = false;           // start values taken
    bool completed = false;
    bool killed = false;
    bool paused = false;
    bool inSequence = false;

    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;

    bool Finished() const { return completed || killed; }
    // Delay plus every loop; -1 for endless loops.
    std::int64_t TotalTicks() const;
    void Advance(std::int64_t deltaTicks) { GoTo(elapsedTicks + deltaTicks); }
    // Puts the tween at `elapsed` (delay included): takes start values when it first gets past
    // its delay, applies the eased value, completes (once) at its end.
    virtual void GoTo(std::int64_t elapsed);
    // Jumps to the end and completes, if not already finished.
    void CompleteNow();

protected:
    // Takes the start value; puts the value at an eased fraction of the way; puts it exactly at
    // the start or the end (so a finished tween lands on its target, bit for bit).
    virtual void Capture() {}
    virtual void Apply(float fraction) { (void)fraction; }
    virtual void ApplyExact(bool atEnd) { (void)atEnd; }
    void Finish();
    // Kills the tween when its owner is gone; true then.
    bool OwnerGone();
    // Moves the clock to `elapsed`; false when there is nothing to play there: already
    // finished, still in the delay, or the owner is gone.
    bool Reach(std::int64_t elapsed);
};

struct SequenceCore : TweenCore {
    struct Entry {
        std::int64_t at = 0;
        std::unique_ptr<TweenCore> tween;  // null for a callback
        std::function<void()> callback;
        bool fired = false;
        std::uint64_t order = 0;
    };
    std::vector<Entry> entries;
    std::int64_t appendAt = 0;      // where Append puts the next part
    std::int64_t lastAppendAt = 0;  // where the last appended part began (for Join)
    std::uint64_t nextOrder = 0;
    bool sorted = false;

    void GoTo(std::int64_t elapsed) override;
    void Recompute();
    void Begin();
};

TweenCore* FindTween(std::uint64_t id);

}  // namespace detail

// A handle to a tween: set it up by chaining, kill it, ask whether it still runs. The handle
// never owns the tween; a finished or killed tween leaves its handles harmless (every call then
// does nothing). A tween is killed, without its completion, when its owner is destroyed.
//
// Tweens advance in the Scene's tween phase (after LateUpdate); a tween made before that phase
// advances in the same frame. A tween takes its start value when it begins (after its delay,
// or when its sequence reaches it), so chained steps start from where the previous one ended.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::uint64_t id) : id_(id) {}

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // Real time instead of game time (the tween then runs through pauses).
    Tween& SetTime(TweenTime time);
    Tween& SetUnscaled(bool unscaled = true) {
        return SetTime(unscaled ? TweenTime::Real : TweenTime::Game);
    }
    // Plays `loops` times (-1: for ever); single tweens only, not sequences.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& OnStart(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    // Runs exactly once, when the tween reaches its end (or on Kill(true) / Complete()).
    Tween& OnComplete(std::function<void()> callback);

    // Stops the tween where it is; its completion never runs. With `complete`, it first jumps
    // to its end and runs its completion (once).
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    void Pause();
    void Play();

    // Not finished, not killed, and its owner alive.
    bool IsActive() const;
    bool IsPlaying() const;
    float Duration() const;  // one loop, without the delay
    float Elapsed() const;   // delay included
    std::uint64_t Id() const { return id_; }
    explicit operator bool() const { return IsActive(); }

protected:
    detail::TweenCore* Core() const;
    std::uint64_t id_ = 0;
};

// A timeline of tweens, intervals and callbacks that plays as one tween. Build it before it
// starts (in the frame it was made); parts added later are ignored. Parts run in the order of
// their start times (parts starting together in the order added), so a step that starts where
// another ends takes its start value after that one has finished.
class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::uint64_t id) : Tween(id) {}

    // Adds `tween` at the end of the timeline.
    Sequence& Append(Tween tween);
    // Adds `tween` at the start of the previously appended part, so both play together.
    Sequence& Join(Tween tween);
    // Adds `tween` at `atSeconds` from the start of the sequence.
    Sequence& Insert(float atSeconds, Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

    Sequence& SetDelay(float seconds) {
        Tween::SetDelay(seconds);
        return *this;
    }
    Sequence& SetTime(TweenTime time) {
        Tween::SetTime(time);
        return *this;
    }
    Sequence& SetUnscaled(bool unscaled = true) {
        Tween::SetUnscaled(unscaled);
        return *this;
    }
    Sequence& OnStart(std::function<void()> callback) {
        Tween::OnStart(std::move(callback));
        return *this;
    }
    Sequence& OnComplete(std::function<void()> callback) {
        Tween::OnComplete(std::move(callback));
        return *this;
    }

private:
    detail::SequenceCore* SequenceCoreOf() const;
    Sequence& Add(std::int64_t at, Tween tween, bool advance);
};

// Tweens of a GameObject's transform; the object owns them. Turns go the plain numeric way,
// so a turn to 720 degrees spins twice.
Tween TweenPosition(GameObject& target, Vector3 to, float duration);       // world position
Tween TweenLocalPosition(GameObject& target, Vector3 to, float duration);  // local position
Tween TweenLocalScale(GameObject& target, Vector3 to, float duration);
Tween TweenLocalScale(GameObject& target, float to, float duration);  // all three axes
Tween TweenLocalScaleX(GameObject& target, float to, float duration);
Tween TweenLocalScaleY(GameObject& target, float to, float duration);
Tween TweenLocalRotation(GameObject& target, float toDegrees, float duration);  // depth axis
Tween TweenLocalEulerAngles(GameObject& target, Vector3 toDegrees, float duration);

// Tweens of any value through a getter and a setter, owned (and killed with) `owner`.
Tween TweenFloat(GameObject& owner, std::function<float()> getter,
                 std::function<void(float)> setter, float to, float duration);
Tween TweenVector2(GameObject& owner, std::function<Vector2()> getter,
                   std::function<void(Vector2)> setter, Vector2 to, float duration);
Tween TweenVector3(GameObject& owner, std::function<Vector3()> getter,
                   std::function<void(Vector3)> setter, Vector3 to, float duration);
Tween TweenColor(GameObject& owner, std::function<Color()> getter,
                 std::function<void(Color)> setter, Color to, float duration);

// A callback after `delaySeconds`, as a tween owned by `owner`.
Tween DelayedCall(GameObject& owner, float delaySeconds, std::function<void()> callback);

// An empty sequence owned by `owner`.
Sequence MakeSequence(GameObject& owner);

// Kills every tween owned by `owner` (as GameObject::KillTweens).
int KillTweens(GameObject& owner, bool complete = false);

}  // namespace Vostrel
