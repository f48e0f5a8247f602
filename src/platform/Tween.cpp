/*
 * Plays tweens and sequences and implements the handles that set them up. A core registers itself
 * by id while it lives; handles hold the id and look the core up on each call, while ownership
 * sits in a GameObject's list or, once a tween is added to a sequence, in that sequence's entry.
 * Each frame AdvanceTweens adds a clock delta to every running core it owns, and GoTo turns the
 * new time into start capture, eased value, callbacks and completion. Sequences drive their parts
 * through the same GoTo. Finishing only sets flags; AdvanceTweens frees the finished cores at the
 * end of its pass.
 */
#include "platform/Tween.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/IdsNow.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Trig.h"

namespace Vostrel {
namespace {

constexpr float kPi = 3.14159265f;
constexpr float kBack = 1.70158f;

// Look-up only (never iterated), so its order cannot reach any outcome.
std::unordered_map<std::uint64_t, detail::TweenCore*>& Registry() {
    static std::unordered_map<std::uint64_t, detail::TweenCore*> registry;
    return registry;
}
// Starts at 1 because id 0 marks an empty handle. Ids only count up, so a stale handle cannot
// reach a newer tween.
std::uint64_t g_nextTweenId = 1;

// Timelines are kept in integer ticks, so start times and loop boundaries compare exactly; seconds
// appear only at the public interface.
std::int64_t Ticks(float seconds) {
    return GameTime::FromSeconds(seconds).Ticks();
}
float SecondsOf(std::int64_t ticks) {
    return GameTime::FromTicks(ticks).SecondsF();
}

// Empties the slot before the call, so the callback runs at most once even if it completes or
// kills its own tween, and it may store a new callback in the same slot.
void RunOnce(std::function<void()>& callback) {
    if (callback) {
        std::function<void()> run = std::move(callback);
        callback = nullptr;
        run();
    }
}

// Four parabolas with the same curvature, 7.5625 being 2.75 squared. Each arc meets the next at 1:
// at t = 1/2.75 the first gives 1, and the second starts half a width (0.5/2.75) from its middle,
// giving 0.25 + 0.75 = 1. At t = 1 the last gives 0.015625 + 0.984375 = 1.
float OutBounce(float t) {
    if (t < 1.0f / 2.75f) {
        return 7.5625f * t * t;
    }
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// Moves a value of type T through a getter and a setter. The getter is called only in Capture, so
// changes made to the value from elsewhere after the start are overwritten by the next Apply.
template <class T>
struct ValueCore : detail::TweenCore {
    std::function<T()> get;
    std::function<void(T)> set;
    T from{};
    T to{};

    void Capture() override { from = get(); }
    // Unclamped, because the Back curves leave the range 0 to 1 and the value must overshoot with
    // them.
    void Apply(float fraction) override { set(LerpUnclamped(from, to, fraction)); }
    // Hands over the stored end value itself, avoiding the rounding of an interpolation at
    // fraction 1.
    void ApplyExact(bool atEnd) override { set(atEnd ? to : from); }
};

}  // namespace

// The input is clamped, but the result is not: InBack at t = 0.5 gives 0.25 * (1.35079 - 1.70158),
// about -0.088, and OutBack there gives about 1.088.
float Evaluate(Ease ease, float t) {
    t = Clamp01(t);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.0f - t);
        case Ease::InOutQuad:
            // Both halves give 0.5 at t = 0.5: 2 * 0.25 on the left and -1 + 3 * 0.5 on the right,
            // so the curve has no jump.
            return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const float u = t - 1.0f;
            return u * u * u + 1.0f;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) {
                return 4.0f * t * t * t;
            }
            // Maps the second half to u from -1 to 0, so t = 0.75 gives u = -0.5 and 0.5 * -0.125
            // + 1 = 0.9375.
            const float u = 2.0f * t - 2.0f;
            return 0.5f * u * u * u + 1.0f;
        }
        case Ease::InSine:
            return 1.0f - Cos(t * kPi * 0.5f);
        case Ease::OutSine:
            return Sin(t * kPi * 0.5f);
        case Ease::InOutSine:
            return -0.5f * (Cos(kPi * t) - 1.0f);
        case Ease::InBack:
            return t * t * ((kBack + 1.0f) * t - kBack);
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return u * u * ((kBack + 1.0f) * u + kBack) + 1.0f;
        }
        case Ease::InOutBack: {
            // A larger overshoot factor than the one-sided Back curves use, since each half of
            // this curve is scaled by 0.5.
            const float s = kBack * 1.525f;
            float u = t * 2.0f;
            if (u < 1.0f) {
                return 0.5f * (u * u * ((s + 1.0f) * u - s));
            }
            u -= 2.0f;
            return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
        }
        case Ease::OutBounce:
            return OutBounce(t);
    }
    return t;
}

// ----- the core

namespace detail {

TweenCore::TweenCore() : id(g_nextTweenId++) {
    Registry().emplace(id, this);
}

TweenCore::~TweenCore() {
    Registry().erase(id);
}

TweenCore* FindTween(std::uint64_t id) {
    auto it = Registry().find(id);
    return it == Registry().end() ? nullptr : it->second;
}

// The -1 for endless loops is a marker and not a length, so callers have to test for it or rule it
// out before doing arithmetic with it.
std::int64_t TweenCore::TotalTicks() const {
    if (loops < 0) {
        return -1;
    }
    return delayTicks + durationTicks * loops;
}

// The flag is set before the callback runs, so a Kill or Complete made from inside the callback
// finds the tween finished and does nothing.
void TweenCore::Finish() {
    completed = true;
    RunOnce(onComplete);
}

// The owner's death is noticed here, when the tween is next played, and kills it without running
// onComplete.
bool TweenCore::OwnerGone() {
    if (!owner.IsAlive()) {
        killed = true;
        return true;
    }
    return false;
}

bool TweenCore::Reach(std::int64_t elapsed) {
    if (Finished()) {
        return false;
    }
    // Stored even while the delay runs, because Advance adds the next delta to this value and the
    // delay would otherwise never pass.
    elapsedTicks = elapsed;
    if (elapsed < delayTicks) {
        return false;
    }
    return !OwnerGone();
}

void TweenCore::GoTo(std::int64_t elapsed) {
    if (!Reach(elapsed)) {
        return;
    }
    // Start values are taken before onStart, so a change that callback makes to the value does not
    // alter where the tween starts from. The callback may also kill the tween, hence the check
    // after it.
    if (!started) {
        started = true;
        Capture();
        RunOnce(onStart);
        if (Finished()) {
            return;
        }
    }
    const std::int64_t local = elapsed - delayTicks;
    const bool endless = loops < 0;
    // A zero duration ends at once, even with endless loops, which also keeps the division below
    // from dividing by zero. A step that overshoots the end lands here too, however large it is.
    if (durationTicks <= 0 || (!endless && local >= durationTicks * loops)) {
        // An even number of Yoyo loops ends where it began: with a duration of 100 ticks and 2
        // loops, the value is back at its start at 200. A zero duration has no way back and goes
        // to the end value.
        const bool backAtStart = loopType == LoopType::Yoyo && loops % 2 == 0 && durationTicks > 0;
        ApplyExact(!backAtStart);
        if (onUpdate) {
            onUpdate();
        }
        // onUpdate may have killed the tween, and a killed tween must not complete.
        if (!Finished()) {
            Finish();
        }
        return;
    }
    // Example with a duration of 100 ticks at local 130: loop 1, 30 ticks in, t = 0.3. Restart
    // plays 0.3, while Yoyo runs odd loops backwards and plays 0.7. At exactly 100 Yoyo gets t =
    // 1, so the turn is continuous.
    const std::int64_t loop = local / durationTicks;
    const std::int64_t within = local % durationTicks;
    float t = static_cast<float>(static_cast<double>(within) / static_cast<double>(durationTicks));
    if (loopType == LoopType::Yoyo && loop % 2 == 1) {
        t = 1.0f - t;
    }
    Apply(Evaluate(ease, t));
    if (onUpdate) {
        onUpdate();
    }
}

void TweenCore::CompleteNow() {
    if (Finished()) {
        return;
    }
    if (loops >= 0) {
        // TotalTicks includes the delay, so a tween still waiting skips the wait, takes its start
        // value and completes in this one call. The max keeps the clock from moving backwards.
        GoTo(std::max(elapsedTicks, TotalTicks()));
        return;
    }
    // Endless loops: the end of one loop is the end.
    if (OwnerGone()) {
        return;
    }
    if (!started) {
        started = true;
        Capture();
        RunOnce(onStart);
    }
    // Lands on the end value whatever direction a Yoyo loop was running in.
    ApplyExact(true);
    if (!Finished()) {
        Finish();
    }
}

// Length is the latest end of any part, but at least appendAt, so a trailing interval counts
// although it has no entry. A callback has length 0: one at 500 with appendAt 300 makes the
// sequence 500 long.
void SequenceCore::Recompute() {
    std::int64_t end = appendAt;
    for (const Entry& e : entries) {
        const std::int64_t length = e.tween ? e.tween->TotalTicks() : 0;
        end = std::max(end, e.at + std::max<std::int64_t>(length, 0));
    }
    durationTicks = end;
}

// Runs once, at the first step past the delay. The length is computed again because a part's
// handle can still change its delay after the part was added.
void SequenceCore::Begin() {
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.at < b.at || (a.at == b.at && a.order < b.order);
    });
    Recompute();
}

// Plays every part that has been reached, in start order, so one large step catches up correctly.
// With A at 0 and B at 100, each 100 long, a step to 150 first finishes A at 100, then starts B at
// 50, and B takes its start value from A's end.
void SequenceCore::GoTo(std::int64_t elapsed) {
    if (!Reach(elapsed)) {
        return;
    }
    if (!started) {
        started = true;
        Begin();
        RunOnce(onStart);
    }
    const std::int64_t local = elapsed - delayTicks;
    // Callbacks run inside this loop; Add and InsertCallback refuse a started sequence, so they
    // cannot grow the vector while it is being walked.
    for (Entry& e : entries) {
        if (Finished()) {
            return;  // a part's callback killed the sequence
        }
        if (local < e.at) {
            continue;
        }
        if (!e.tween) {
            if (!e.fired) {
                e.fired = true;
                RunOnce(e.callback);
            }
            continue;
        }
        TweenCore& part = *e.tween;
        if (!part.Finished()) {
            // A part's clock stops at its own total: a part at 100 that is 50 long gets min(300,
            // 50) = 50 when local is 400, and completes there.
            part.GoTo(std::min(local - e.at, part.TotalTicks()));
        }
    }
    if (Finished()) {
        return;
    }
    if (local >= durationTicks) {
        Finish();
    } else if (onUpdate) {
        onUpdate();
    }
}

}  // namespace detail

// ----- ownership by GameObjects

struct TweenAccess {
    // Puts the core in the owner's list and returns a raw pointer, which stays valid when the list
    // grows because only the unique_ptr moves. The scene is told only when the list was empty, so
    // that test must come before the push.
    static detail::TweenCore* Add(GameObject& owner, std::unique_ptr<detail::TweenCore> core) {
        core->owner = ObjectHandle<GameObject>(owner);
        detail::TweenCore* raw = core.get();
        if (owner.tweens_.empty() && owner.scene_ != nullptr) {
            owner.scene_->TweensBegan(owner);
        }
        owner.tweens_.push_back(std::move(core));
        return raw;
    }
    // Moves ownership out without moving the core, so its registry entry and all handles to it
    // keep working.
    static std::unique_ptr<detail::TweenCore> Take(GameObject& owner, std::uint64_t id) {
        auto& list = owner.tweens_;
        auto it =
            std::find_if(list.begin(), list.end(), [id](const auto& c) { return c->id == id; });
        if (it == list.end()) {
            return nullptr;
        }
        std::unique_ptr<detail::TweenCore> core = std::move(*it);
        list.erase(it);
        return core;
    }
};

// Steps each tween by the frame delta of the clock it follows. Callbacks may add tweens, move them
// into sequences or destroy this object, so the loop goes by ids taken beforehand, finds each
// again and stops once destruction has begun.
void GameObject::AdvanceTweens() {
    if (scene_ == nullptr) {
        return;
    }
    const GameClock& clock = scene_->Clock();
    const auto advance = [&clock](detail::TweenCore& core) {
        if (core.Finished() || core.paused) {
            return;
        }
        const std::int64_t delta = core.time == TweenTime::Game ? clock.FrameGameDelta().Ticks()
                                                                : clock.FrameRealDelta().Ticks();
        core.Advance(delta);
    };
    if (tweens_.size() == 1) {
        // Most objects with tweens have one: there is nothing to find again after it ran (a
        // tween its callbacks add waits for the next frame either way).
        if (!destroying_) {
            advance(*tweens_.front());
        }
    } else {
        const detail::IdsNow ids(tweens_);
        for (std::size_t i = 0; i < ids.size(); ++i) {
            if (destroying_) {
                break;
            }
            const auto it = detail::FindId(tweens_, ids[i], i);
            if (it != tweens_.end()) {
                advance(**it);
            }
        }
    }
    // Only here are finished tweens freed: nothing of theirs can be running now.
    std::erase_if(tweens_, [](const auto& c) { return c->Finished(); });
}

// Returns how many were still running. With complete, an onComplete may finish other tweens of the
// list; those are then skipped and not counted. The cores stay in the list, since this may be
// called from a callback of one of them.
int GameObject::KillTweens(bool complete) {
    const detail::IdsNow ids(tweens_);
    int killed = 0;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        detail::TweenCore* core = detail::FindTween(ids[i]);
        if (core == nullptr || core->Finished()) {
            continue;
        }
        ++killed;
        if (complete) {
            core->CompleteNow();
        }
        core->killed = true;
    }
    return killed;
}

// Finished tweens stay in the list until the next AdvanceTweens, so they have to be left out here.
std::size_t GameObject::TweenCount() const {
    return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(),
                                                  [](const auto& c) { return !c->Finished(); }));
}

int KillTweens(GameObject& owner, bool complete) {
    return owner.KillTweens(complete);
}

// ----- handles

detail::TweenCore* Tween::Core() const {
    return id_ == 0 ? nullptr : detail::FindTween(id_);
}

Tween& Tween::SetEase(Ease ease) {
    if (auto* core = Core()) {
        core->ease = ease;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // The delay is fixed once the tween has started, since GoTo subtracts it from the elapsed time
    // and a change would shift the value. Negative delays become 0.
    if (auto* core = Core(); core != nullptr && !core->started) {
        core->delayTicks = std::max<std::int64_t>(Ticks(seconds), 0);
    }
    return *this;
}

Tween& Tween::SetTime(TweenTime time) {
    if (auto* core = Core()) {
        core->time = time;
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto* core = Core(); core != nullptr && !core->started) {
        if (dynamic_cast<detail::SequenceCore*>(core) != nullptr || core->inSequence) {
            Log::Warning("Tween loops are for single tweens outside sequences; ignored");
            return *this;
        }
        // Any negative count becomes -1, the endless marker, and 0 becomes 1.
        core->loops = loops < 0 ? -1 : std::max(loops, 1);
        core->loopType = type;
    }
    return *this;
}

// There is one slot, so a second call replaces the first callback. Set after the tween has
// started, it no longer runs.
Tween& Tween::OnStart(std::function<void()> callback) {
    if (auto* core = Core(); core != nullptr && !core->Finished()) {
        core->onStart = std::move(callback);
    }
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (auto* core = Core(); core != nullptr && !core->Finished()) {
        core->onUpdate = std::move(callback);
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto* core = Core(); core != nullptr && !core->Finished()) {
        core->onComplete = std::move(callback);
    }
    return *this;
}

// After completing, killed is set as well. A part killed inside a sequence is skipped from then
// on, while the timeline keeps its length.
void Tween::Kill(bool complete) {
    detail::TweenCore* core = Core();
    if (core == nullptr || core->Finished()) {
        return;
    }
    if (complete) {
        core->CompleteNow();
    }
    core->killed = true;
}

void Tween::Pause() {
    // The flag is read in AdvanceTweens, which steps only an object's own list; a part inside a
    // sequence moves with the sequence's clock.
    if (auto* core = Core()) {
        core->paused = true;
    }
}

void Tween::Play() {
    if (auto* core = Core()) {
        core->paused = false;
    }
}

bool Tween::IsActive() const {
    const detail::TweenCore* core = Core();
    // The owner is asked too, because a core is marked killed only when it is next played after
    // its owner's death.
    return core != nullptr && !core->Finished() && core->owner.IsAlive();
}

bool Tween::IsPlaying() const {
    const detail::TweenCore* core = Core();
    return IsActive() && !core->paused;
}

float Tween::Duration() const {
    const detail::TweenCore* core = Core();
    return core != nullptr ? SecondsOf(core->durationTicks) : 0.0f;
}

float Tween::Elapsed() const {
    const detail::TweenCore* core = Core();
    return core != nullptr ? SecondsOf(core->elapsedTicks) : 0.0f;
}

// ----- sequences

detail::SequenceCore* Sequence::SequenceCoreOf() const {
    return dynamic_cast<detail::SequenceCore*>(Core());
}

// Takes the tween out of its owner's list and places it on the timeline. The part keeps its own
// owner handle, so a part belonging to another object is still killed when that object goes.
Sequence& Sequence::Add(std::int64_t at, Tween tween, bool advance) {
    detail::SequenceCore* seq = SequenceCoreOf();
    if (seq == nullptr || seq->Finished()) {
        return *this;
    }
    if (seq->started) {
        Log::Warning("Sequence already playing; part ignored");
        return *this;
    }
    detail::TweenCore* part = detail::FindTween(tween.Id());
    // A started part already has its start value and one inside a sequence has another parent, so
    // neither can be placed; nor can a sequence contain itself.
    if (part == nullptr || part->Finished() || part->started || part->inSequence || part == seq) {
        Log::Warning("Sequence part must be a fresh tween; ignored");
        return *this;
    }
    GameObject* partOwner = part->owner.GetIncludingDestroyed();
    std::unique_ptr<detail::TweenCore> owned =
        partOwner != nullptr ? TweenAccess::Take(*partOwner, part->id) : nullptr;
    if (!owned) {
        return *this;
    }
    // The -1 total of an endless part would hold its clock below zero in GoTo, and it would never
    // play.
    if (owned->loops < 0) {
        Log::Warning("Endless loops inside a sequence play once");
        owned->loops = 1;
    }
    owned->inSequence = true;
    const std::int64_t length = owned->TotalTicks();
    detail::SequenceCore::Entry entry;
    entry.at = at;
    entry.tween = std::move(owned);
    entry.order = seq->nextOrder++;
    seq->entries.push_back(std::move(entry));
    // Set by Insert as well as Append, so a following Join starts beside whichever part was added
    // last.
    seq->lastAppendAt = at;
    if (advance) {
        // A shorter joined part does not pull the end back: with appendAt 300, a part at 200 that
        // is 50 long leaves 300, while one 150 long moves it to 350.
        seq->appendAt = std::max(seq->appendAt, at + length);
    }
    seq->Recompute();
    return *this;
}

Sequence& Sequence::Append(Tween tween) {
    const detail::SequenceCore* seq = SequenceCoreOf();
    return seq != nullptr ? Add(seq->appendAt, tween, true) : *this;
}

Sequence& Sequence::Join(Tween tween) {
    const detail::SequenceCore* seq = SequenceCoreOf();
    return seq != nullptr ? Add(seq->lastAppendAt, tween, true) : *this;
}

Sequence& Sequence::Insert(float atSeconds, Tween tween) {
    return Add(std::max<std::int64_t>(Ticks(atSeconds), 0), tween, true);
}

Sequence& Sequence::AppendInterval(float seconds) {
    detail::SequenceCore* seq = SequenceCoreOf();
    if (seq != nullptr && !seq->started) {
        // The interval counts as the last part, so a Join after it starts where the interval
        // starts.
        seq->lastAppendAt = seq->appendAt;
        seq->appendAt += std::max<std::int64_t>(Ticks(seconds), 0);
        seq->Recompute();
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    const detail::SequenceCore* seq = SequenceCoreOf();
    return seq != nullptr ? InsertCallback(SecondsOf(seq->appendAt), std::move(callback)) : *this;
}

// Leaves appendAt alone, so the next Append is not pushed back by a callback, but Recompute
// lengthens the sequence if the callback lies beyond its end.
Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    detail::SequenceCore* seq = SequenceCoreOf();
    if (seq == nullptr || seq->started || seq->Finished()) {
        return *this;
    }
    detail::SequenceCore::Entry entry;
    entry.at = std::max<std::int64_t>(Ticks(atSeconds), 0);
    entry.callback = std::move(callback);
    entry.order = seq->nextOrder++;
    seq->lastAppendAt = entry.at;
    seq->entries.push_back(std::move(entry));
    seq->Recompute();
    return *this;
}

Sequence MakeSequence(GameObject& owner) {
    auto core = std::make_unique<detail::SequenceCore>();
    core->ease = Ease::Linear;
    return Sequence(TweenAccess::Add(owner, std::move(core))->id);
}

// ----- value tweens

namespace {

// Only stores the getter; it is first called when the tween starts, so a delayed tween begins from
// the value of that moment. A negative duration becomes 0, which jumps to the target on the first
// step past the delay.
template <class T>
Tween MakeValue(GameObject& owner, std::function<T()> getter, std::function<void(T)> setter, T to,
                float duration) {
    auto core = std::make_unique<ValueCore<T>>();
    core->get = std::move(getter);
    core->set = std::move(setter);
    core->to = to;
    core->durationTicks = std::max<std::int64_t>(Ticks(duration), 0);
    return Tween(TweenAccess::Add(owner, std::move(core))->id);
}

}  // namespace

Tween TweenFloat(GameObject& owner, std::function<float()> getter,
                 std::function<void(float)> setter, float to, float duration) {
    return MakeValue<float>(owner, std::move(getter), std::move(setter), to, duration);
}

Tween TweenVector2(GameObject& owner, std::function<Vector2()> getter,
                   std::function<void(Vector2)> setter, Vector2 to, float duration) {
    return MakeValue<Vector2>(owner, std::move(getter), std::move(setter), to, duration);
}

Tween TweenVector3(GameObject& owner, std::function<Vector3()> getter,
                   std::function<void(Vector3)> setter, Vector3 to, float duration) {
    return MakeValue<Vector3>(owner, std::move(getter), std::move(setter), to, duration);
}

Tween TweenColor(GameObject& owner, std::function<Color()> getter,
                 std::function<void(Color)> setter, Color to, float duration) {
    return MakeValue<Color>(owner, std::move(getter), std::move(setter), to, duration);
}

// The target owns these tweens, and a tween never outlives the check of its owner's liveness,
// so capturing the raw pointer is safe.
Tween TweenPosition(GameObject& target, Vector3 to, float duration) {
    GameObject* t = &target;
    return TweenVector3(
        target, [t] { return t->Position(); }, [t](Vector3 v) { t->SetPosition(v); }, to, duration);
}

Tween TweenLocalPosition(GameObject& target, Vector3 to, float duration) {
    GameObject* t = &target;
    return TweenVector3(
        target, [t] { return t->LocalPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, to,
        duration);
}

Tween TweenLocalScale(GameObject& target, Vector3 to, float duration) {
    GameObject* t = &target;
    return TweenVector3(
        target, [t] { return t->LocalScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, to,
        duration);
}

Tween TweenLocalScale(GameObject& target, float to, float duration) {
    return TweenLocalScale(target, Vector3{to, to, to}, duration);
}

Tween TweenLocalScaleX(GameObject& target, float to, float duration) {
    GameObject* t = &target;
    return TweenFloat(
        target, [t] { return t->LocalScale().x; },
        [t](float v) {
            // Reads the whole scale again at each step and replaces one axis, so an X and a Y
            // tween can run together without undoing each other.
            Vector3 s = t->LocalScale();
            s.x = v;
            t->SetLocalScale(s);
        },
        to, duration);
}

Tween TweenLocalScaleY(GameObject& target, float to, float duration) {
    GameObject* t = &target;
    return TweenFloat(
        target, [t] { return t->LocalScale().y; },
        [t](float v) {
            Vector3 s = t->LocalScale();
            s.y = v;
            t->SetLocalScale(s);
        },
        to, duration);
}

Tween TweenLocalRotation(GameObject& target, float toDegrees, float duration) {
    GameObject* t = &target;
    return TweenFloat(
        target, [t] { return t->LocalRotation(); }, [t](float v) { t->SetLocalRotation(v); },
        toDegrees, duration);
}

Tween TweenLocalEulerAngles(GameObject& target, Vector3 toDegrees, float duration) {
    GameObject* t = &target;
    return TweenVector3(
        target, [t] { return t->LocalEulerAngles(); },
        [t](Vector3 v) { t->SetLocalEulerAngles(v); }, toDegrees, duration);
}

// A plain core with no value and a duration of 0: GoTo ends it on the first step at or past the
// delay, and completing it runs the callback.
Tween DelayedCall(GameObject& owner, float delaySeconds, std::function<void()> callback) {
    auto core = std::make_unique<detail::TweenCore>();
    core->delayTicks = std::max<std::int64_t>(Ticks(delaySeconds), 0);
    core->onComplete = std::move(callback);
    core->ease = Ease::Linear;
    return Tween(TweenAccess::Add(owner, std::move(core))->id);
}

}  // namespace Vostrel
