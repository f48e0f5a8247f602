/*
 * Runs the life of objects in a tree where each parent owns its children: activity, parenting,
 * transforms, routines and destruction. A change of activity goes in two passes: first the cached
 * flags of the subtree are brought up to date, then DispatchActivity calls the handlers, which may
 * change the tree again. Routines are found by id rather than by position, because resuming one
 * can add or remove others. StartRoutine runs a routine to its first wait, and RunRoutinesDue
 * carries it on from there. Destroy disables a subtree at once but leaves the freeing to the
 * scene's queue.
 */
#include "platform/GameObject.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/IdsNow.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Tween.h"

namespace Vostrel {
namespace {

// A plain counter, so ids are unique only while objects are created on one thread at a time.
std::uint64_t g_nextInstanceId = 1;

bool IsDue(const detail::RoutineState& s, const GameClock& clock, bool fixedPhase) {
    using detail::RoutineWait;
    if (fixedPhase) {
        return s.wait == RoutineWait::NextFixedStep &&
               clock.FixedStepCount() > s.suspendedFixedStep;
    }
    // A routine never resumes in the frame it suspended in, so a wait that is already over still
    // takes until the next frame.
    if (clock.FrameCount() <= s.suspendedFrame) {
        return false;
    }
    switch (s.wait) {
        case RoutineWait::NextFrame:
            return true;
        case RoutineWait::GameTime:
            return clock.Now().Ticks() >= s.dueTicks;
        case RoutineWait::RealTime:
            return clock.RealNow().Ticks() >= s.dueTicks;
        case RoutineWait::Until:
            // An empty condition counts as met, so such a routine goes on in the next frame
            // instead of hanging.
            return !s.until || s.until();
        default:
            return false;
    }
}

// The subtrees a switch or a destroy works through, one list for each depth of such calls
// inside one another (handlers switch other objects), kept between calls so the usual walk
// allocates nothing.
class SubtreeScratch {
public:
    template <class Fill>
    explicit SubtreeScratch(Fill&& fill) {
        auto& lists = Lists();
        if (Depth() == lists.size()) {
            lists.push_back(std::make_unique<std::vector<GameObject*>>());
        }
        // The depth goes up before the fill, so a nested use gets the next list. The lists sit
        // behind unique_ptr, so this pointer holds even when a nested use makes the outer vector
        // grow.
        list_ = lists[Depth()++].get();
        list_->clear();
        fill(*list_);
    }
    // Gives the list back by depth alone, so instances must end in reverse order of creation, as
    // locals do.
    ~SubtreeScratch() { --Depth(); }
    SubtreeScratch(const SubtreeScratch&) = delete;
    SubtreeScratch& operator=(const SubtreeScratch&) = delete;
    const std::vector<GameObject*>& List() const { return *list_; }

private:
    static std::vector<std::unique_ptr<std::vector<GameObject*>>>& Lists() {
        thread_local std::vector<std::unique_ptr<std::vector<GameObject*>>> lists;
        return lists;
    }
    static std::size_t& Depth() {
        thread_local std::size_t depth = 0;
        return depth;
    }
    std::vector<GameObject*>* list_;
};

// For undoing a scale: an axis squashed to 0 cannot be recovered and gives 0 rather than infinity
// or NaN.
float SafeDivide(float a, float b) {
    return b == 0.0f ? 0.0f : a / b;
}

}  // namespace

GameObject::GameObject(std::string name)
    : instanceId_(g_nextInstanceId++), name_(std::move(name)) {}

GameObject::~GameObject() {
    if (anchor_ != nullptr) {
        // With handles still about, the anchor outlives the object and its pointer is cleared, so
        // they find null and not a freed object.
        if (anchor_->handles == 0) {
            delete anchor_;
        } else {
            anchor_->object = nullptr;
        }
        anchor_ = nullptr;
    }
    // Frames first (they may hold pointers into this object), then tweens, then the subtree.
    std::vector<std::unique_ptr<detail::RoutineState>> routines = std::move(routines_);
    // The routines were moved to a local first, so a destructor inside a frame that calls back
    // into this object finds an empty list instead of one being walked.
    for (auto& state : routines) {
        if (state->root) {
            state->root.destroy();
        }
    }
    routines.clear();
    tweens_.clear();
    children_.clear();
}

detail::ObjectAnchor* GameObject::Anchor() {
    if (anchor_ == nullptr) {
        anchor_ = new detail::ObjectAnchor{this, 0};
    }
    return anchor_;
}

// ----- activity

void GameObject::RefreshActivity(bool whole) {
    // Changes flags only and calls no handlers; DispatchActivity does that later. With `whole`
    // false the walk stops at an object whose activity came out the same; with true it visits the
    // entire subtree.
    const bool active = ComputeActivity();
    if (active != activeInHierarchy_) {
        activeInHierarchy_ = active;
        if (scene_ != nullptr) {
            scene_->ActivityChanged(*this);
        }
    } else if (!whole) {
        // The children read nothing else of this object that changed.
        return;
    }
    for (auto& child : children_) {
        child->RefreshActivity(whole);
    }
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    if (isRoot_) {
        Log::Warning("SetActive: the scene root is always active");
        return;
    }
    // Once Destroy has marked an object it can be switched off but not on again, so no OnEnable
    // follows its last OnDisable.
    if (active && destroying_) {
        return;
    }
    activeSelf_ = active;
    // The whole subtree's flags are settled before the first handler runs, so a handler that asks
    // about any object in it gets the new answer.
    RefreshActivity(false);
    if (scene_ != nullptr) {
        DispatchActivity();
    }
}

// Parents come before their children, which is also the order in which the handlers run.
void GameObject::CollectPreOrder(std::vector<GameObject*>& out) {
    out.push_back(this);
    for (auto& child : children_) {
        child->CollectPreOrder(out);
    }
}

void GameObject::DispatchActivity() {
    const auto dispatch = [](GameObject* o) {
        // An earlier handler may have moved or changed this object; its own state decides.
        if (o->scene_ == nullptr && !o->enabled_) {
            // Without a scene only an object still marked enabled goes on, as it may be owed an
            // OnDisable.
            return;
        }
        const bool active = o->ActiveInHierarchy();
        if (active && !o->enabled_) {
            o->NotifyEnabled();
        } else if (!active) {
            if (o->enabled_) {
                o->NotifyDisabled();
            } else if (!o->routines_.empty()) {
                o->StopRoutinesNow();  // started in Awake, switched off before OnEnable
            }
        }
    };
    // Most switches are of objects without children (every cube of the board on every move),
    // so they skip collecting the subtree.
    if (children_.empty()) {
        dispatch(this);
        return;
    }
    // Collected before any handler runs, because handlers may add, move or remove children and
    // would upset a walk over children_ itself.
    const SubtreeScratch subtree([this](auto& list) { CollectPreOrder(list); });
    for (GameObject* o : subtree.List()) {
        dispatch(o);
    }
}

void GameObject::NotifyEnabled() {
    if (!awoken_) {
        awoken_ = true;
        Awake();
        // Awake may have switched the object off, or off and on again, in which case a nested
        // dispatch has already called OnEnable. Either way it must not be called here.
        if (!ActiveInHierarchy() || enabled_) {
            return;
        }
    }
    // Set before the handler, so that switching the object off inside OnEnable is answered with
    // OnDisable.
    enabled_ = true;
    OnEnable();
}

void GameObject::NotifyDisabled() {
    // Cleared first, so a nested dispatch does not disable the object a second time. The routines
    // are gone before OnDisable runs.
    enabled_ = false;
    StopRoutinesNow();
    OnDisable();
}

// Sets flags only, down the whole subtree, including parts that were already inactive. Destroy
// calls the handlers afterwards.
void GameObject::MarkDestroying() {
    destroying_ = true;
    if (activeInHierarchy_) {
        activeInHierarchy_ = false;
        if (scene_ != nullptr) {
            scene_->ActivityChanged(*this);
        }
    }
    for (auto& child : children_) {
        child->MarkDestroying();
    }
}

// ----- hierarchy

GameObject* GameObject::GetChild(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

// A copy of the pointers, so the caller may move children about while going through it.
std::vector<GameObject*> GameObject::Children() const {
    std::vector<GameObject*> out;
    out.reserve(children_.size());
    for (const auto& child : children_) {
        out.push_back(child.get());
    }
    return out;
}

// Leaves the handlers to the caller, who must follow with DispatchActivity once the tree is
// consistent.
void GameObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    // Parents first, so each object reads its parent's new activity.
    const bool active = ComputeActivity();
    if (active != activeInHierarchy_) {
        activeInHierarchy_ = active;
        if (scene_ != nullptr) {
            scene_->ActivityChanged(*this);
        }
    }
    for (auto& child : children_) {
        child->SetSceneRecursive(scene);
    }
}

void GameObject::Attach(std::unique_ptr<GameObject> child, std::size_t index) {
    // Kept because `child` is empty after the move below. `index` must be at most the number of
    // children; it is not clamped here.
    GameObject* c = child.get();
    c->parent_ = this;
    AncestryChanged();
    if (destroying_) {
        c->MarkDestroying();  // goes with this object at the end of the frame
    }
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
    if (scene_ != nullptr) {
        // Scene and flags first, then the scene's own bookkeeping, handlers last, so Awake and
        // OnEnable run on an object that is fully in place.
        c->SetSceneRecursive(scene_);
        scene_->SubtreeAttached(*c);
        c->DispatchActivity();
    }
}

bool GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    // All refusals come before the first change, so false means that nothing was touched.
    if (newParent == nullptr || isRoot_ || parent_ == nullptr || destroying_ ||
        newParent->destroying_) {
        Log::Warning("SetParent refused for \"" + Name() + "\"");
        return false;
    }
    // Going under its own subtree would leave a ring of objects owning one another, cut off from
    // the root.
    for (const GameObject* p = newParent; p != nullptr; p = p->parent_) {
        if (p == this) {
            Log::Warning("SetParent refused: \"" + Name() + "\" cannot go under its own subtree");
            return false;
        }
    }
    if (scene_ != nullptr && newParent->scene_ == nullptr) {
        // A live object leaves its scene only through Destroy; a scene's frame may still hold
        // it, and a detached tree can be freed at any moment by whoever owns it.
        Log::Warning("SetParent refused: \"" + Name() + "\" cannot leave its scene this way");
        return false;
    }
    bool holdsDestroyed = false;
    VisitPreOrder([&](GameObject& o) {
        holdsDestroyed = holdsDestroyed || o.destroying_;
        return !holdsDestroyed;
    });
    if (holdsDestroyed) {
        Log::Warning("SetParent refused: \"" + Name() + "\" holds a destroyed object");
        return false;
    }
    // Counts as success but does not move the object to the end of its siblings, unlike a real
    // change of parent.
    if (newParent == parent_) {
        return true;
    }
    // The world values depend on the old ancestors, so they are read before parent_ changes.
    const Vector3 worldPosition = Position();
    const float worldRotation = Rotation();
    const Vector3 worldScale = LossyScale();

    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [this](const auto& c) { return c.get() == this; });
    // `self` owns the object between the two lists; without it the erase would free the object
    // this method is running on.
    std::unique_ptr<GameObject> self = std::move(*it);
    siblings.erase(it);
    Scene* oldScene = scene_;
    parent_ = newParent;
    AncestryChanged();
    newParent->children_.push_back(std::move(self));
    if (oldScene != nullptr) {
        oldScene->MarkTreeChanged();
    }
    // A new scene means the whole subtree needs its scene pointer set, which also refreshes its
    // activity. Within one scene only the activity can differ.
    if (newParent->scene_ != oldScene) {
        SetSceneRecursive(newParent->scene_);
    } else {
        RefreshActivity(false);
    }
    if (scene_ != nullptr) {
        scene_->MarkTreeChanged();
    }
    if (worldPositionStays) {
        // The local scale is the old world scale divided by the new parent's: 2 under a parent of
        // 4 becomes 0.5, and under a parent of 0 it becomes 0.
        const Vector3 parentScale = newParent->LossyScale();
        SetLocalScale(Vector3{SafeDivide(worldScale.x, parentScale.x),
                              SafeDivide(worldScale.y, parentScale.y),
                              SafeDivide(worldScale.z, parentScale.z)});
        SetRotation(worldRotation);
        SetPosition(worldPosition);
    }
    // Last, so the handlers see the final parent and transform.
    DispatchActivity();
    return true;
}

std::size_t GameObject::SiblingIndex() const {
    if (parent_ == nullptr) {
        return 0;
    }
    const auto& siblings = parent_->children_;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) {
            return i;
        }
    }
    return 0;
}

void GameObject::SetSiblingIndex(std::size_t index) {
    if (parent_ == nullptr) {
        return;
    }
    auto& siblings = parent_->children_;
    const std::size_t from = SiblingIndex();
    // The index is the final position, counted after the object is taken out: moving A to 2 in A B
    // C D gives B C A D. The list holds at least this object, so the subtraction cannot wrap.
    index = std::min(index, siblings.size() - 1);
    if (from == index) {
        return;
    }
    std::unique_ptr<GameObject> self = std::move(siblings[from]);
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
    if (scene_ != nullptr) {
        scene_->MarkTreeChanged();
    }
}

void GameObject::SetAsLastSibling() {
    if (parent_ != nullptr) {
        SetSiblingIndex(parent_->children_.size() - 1);
    }
}

// Const because it only fills in the stored name when it is first needed.
void GameObject::WriteDeferredName() const {
    nameDeferred_ = false;
    name_ = DeferredName();
}

// Follows "a/b" through direct children, taking the first match at each level without going back:
// if two children are named "a" and only the second holds "b", the result is null. An empty path
// gives null too, and "a/" finds the same as "a".
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& child : at->children_) {
            if (child->Name() == part) {
                next = child.get();
                break;
            }
        }
        if (next == nullptr) {
            return nullptr;
        }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at == this ? nullptr : const_cast<GameObject*>(at);
}

// Depth first: the whole subtree of one child is searched before the next child, so a deep match
// can win over a later direct child. The object itself is not tested.
GameObject* GameObject::FindInDescendants(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->Name() == name) {
            return child.get();
        }
        if (GameObject* found = child->FindInDescendants(name)) {
            return found;
        }
    }
    return nullptr;
}

// ----- transform

bool GameObject::LearnIdentityAbove() const {
    // Read before asking the parent, so if the ancestry changes in between, the answer is stored
    // under the older epoch and not taken for a current one.
    const std::uint64_t epoch = detail::g_ancestryEpoch.load(std::memory_order_relaxed);
    identityAbove_ = parent_ != nullptr && parent_->IdentityChain();
    aboveEpoch_ = epoch;
    return identityAbove_;
}

Vector3 GameObject::TransformPoint(Vector3 localPoint) const {
    if (IdentityChain()) {
        // What the walk below gives through holders only: each adds +0 to every coordinate,
        // and the first such add already turns a -0 into +0.
        return Vector3(localPoint.x + 0.0f, localPoint.y + 0.0f, localPoint.z + 0.0f);
    }
    // Each level scales, then turns, then moves. With scale 2, a turn of 180 degrees and position
    // (5, 0), the point (1, 0) goes to (2, 0), (-2, 0) and ends at (3, 0).
    Vector3 p = localPoint;
    for (const GameObject* o = this; o != nullptr; o = o->parent_) {
        // Most objects have the unit scale and no turn, which leave the point as it is, to the
        // bit; those steps are passed over.
        const Vector3 scaled = o->localScale_ == Vector3::One() ? p : Scale(o->localScale_, p);
        const Vector2 turned =
            o->localEuler_.z == 0.0f ? scaled.XY() : RotateDegrees(scaled.XY(), o->localEuler_.z);
        p = Vector3(turned.x + o->localPosition_.x, turned.y + o->localPosition_.y,
                    scaled.z + o->localPosition_.z);
    }
    return p;
}

Vector3 GameObject::InverseTransformPoint(Vector3 worldPoint) const {
    if (IdentityChain()) {
        return Vector3(worldPoint.x - 0.0f, worldPoint.y - 0.0f, worldPoint.z - 0.0f);
    }
    // Undone from the root down: the parents' transforms first, then this object's own.
    constexpr std::size_t kChain = 32;
    // A fixed array on the stack, so the usual call allocates nothing. When the chain is longer,
    // `top` ends at the first ancestor that did not fit.
    const GameObject* chain[kChain];
    std::size_t depth = 0;
    const GameObject* top = this;
    for (; top != nullptr && depth < kChain; top = top->parent_) {
        chain[depth++] = top;
    }
    // A chain deeper than that (never in the game) has its upper part undone first.
    Vector3 p = top != nullptr ? top->InverseTransformPoint(worldPoint) : worldPoint;
    while (depth > 0) {
        // The steps of TransformPoint in reverse: (3, 0) at position (5, 0), turned 180 degrees
        // and scaled by 2, goes to (-2, 0), (2, 0) and back to (1, 0).
        const GameObject& o = *chain[--depth];
        const Vector3 moved = p - o.localPosition_;
        const Vector2 turned =
            o.localEuler_.z == 0.0f ? moved.XY() : RotateDegrees(moved.XY(), -o.localEuler_.z);
        p = o.localScale_ == Vector3::One() ? Vector3(turned.x, turned.y, moved.z)
                                            : Vector3(SafeDivide(turned.x, o.localScale_.x),
                                                      SafeDivide(turned.y, o.localScale_.y),
                                                      SafeDivide(moved.z, o.localScale_.z));
    }
    return p;
}

// Multiplies axis by axis, 2 under 3 giving 6, and takes no account of turns, so under a turned
// parent with unequal scales it is only an approximation.
Vector3 GameObject::WalkLossyScale() const {
    Vector3 s = localScale_;
    for (const GameObject* o = parent_; o != nullptr; o = o->parent_) {
        s = Scale(s, o->localScale_);
    }
    return s;
}

float GameObject::Rotation() const {
    if (parent_ != nullptr && IdentityAbove()) {
        // Adding +0 turns -0 into +0, as the walk below does through unturned ancestors, so both
        // ways agree to the bit.
        return localEuler_.z + 0.0f;
    }
    // A plain sum that is not wrapped: 270 degrees under a parent at 180 gives 450.
    float r = localEuler_.z;
    for (const GameObject* o = parent_; o != nullptr; o = o->parent_) {
        r += o->localEuler_.z;
    }
    return r;
}

void GameObject::SetRotation(float degrees) {
    // 90 degrees in the world under a parent at 30 is stored as 60.
    SetLocalRotation(parent_ != nullptr ? degrees - parent_->Rotation() : degrees);
}

// ----- routines

RoutineHandle GameObject::StartRoutine(Routine routine) {
    // From here on this object is responsible for the frame: each way out must destroy it or hand
    // it to a state.
    auto frame = routine.Release();
    if (!frame) {
        return {};
    }
    if (!ActiveInHierarchy()) {
        Log::Warning("Routine not started: \"" + Name() + "\" is inactive");
        frame.destroy();
        return {};
    }
    auto state = std::make_unique<detail::RoutineState>();
    state->root = frame;
    state->leaf = frame;
    state->owner = this;
    state->id = nextRoutineId_++;
    // The state has its own heap allocation, so this pointer stays good when routines_ grows.
    frame.promise().state = state.get();
    // Copied now, because the state may be erased before the return if the routine ends in its
    // first stretch.
    const std::uint64_t id = state->id;
    if (routines_.empty() && scene_ != nullptr) {
        scene_->RoutinesBegan(*this);
    }
    routines_.push_back(std::move(state));
    ForgetRoutineWake();
    // Runs at once up to the first wait, so the handle returned may already belong to a finished
    // routine.
    ResumeRoutine(id);
    return RoutineHandle{id};
}

void GameObject::ResumeRoutine(std::uint64_t id) {
    auto it = std::find_if(routines_.begin(), routines_.end(),
                           [id](const auto& s) { return s->id == id; });
    if (it == routines_.end()) {
        return;
    }
    // A plain pointer instead of the iterator, which a routine started during the resume could
    // invalidate.
    detail::RoutineState* state = it->get();
    // A coroutine that is running must not be resumed again; this also covers a routine that
    // reaches its own id through other calls.
    if (state->running || state->cancelled || state->finished) {
        return;
    }
    state->running = true;
    // The old wait is cleared before the resume, so the state never shows a wait that is already
    // over while the routine runs.
    state->wait = detail::RoutineWait::None;
    state->until = nullptr;
    state->leaf.resume();
    // The state outlives the resume: stopping a running routine only marks it.
    state->running = false;
    ForgetRoutineWake();
    // A routine that was stopped while running is freed only here, once it has suspended.
    if (state->finished || state->cancelled) {
        EraseRoutine(id);
    }
}

void GameObject::EraseRoutine(std::uint64_t id) {
    auto it = std::find_if(routines_.begin(), routines_.end(),
                           [id](const auto& s) { return s->id == id; });
    if (it == routines_.end()) {
        return;
    }
    // Taken out of the list before the frame is destroyed, since destructors of the routine's
    // locals may call back and change routines_.
    std::unique_ptr<detail::RoutineState> state = std::move(*it);
    routines_.erase(it);
    ForgetRoutineWake();
    if (state->root) {
        state->root.destroy();
    }
}

void GameObject::StopRoutine(RoutineHandle handle) {
    auto it = std::find_if(routines_.begin(), routines_.end(),
                           [&](const auto& s) { return s->id == handle.id; });
    if (it == routines_.end()) {
        return;
    }
    // The frame of a running routine cannot be destroyed under its own feet, so it is marked and
    // ResumeRoutine erases it when control comes back.
    if ((*it)->running) {
        (*it)->cancelled = true;
        ForgetRoutineWake();
    } else {
        EraseRoutine(handle.id);
    }
}

void GameObject::StopAllRoutines() {
    StopRoutinesNow();
}

void GameObject::StopEveryRoutine() {
    // The ids are listed up front because each stop can erase from routines_; one that is gone by
    // its turn is ignored.
    const detail::IdsNow ids(routines_);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        StopRoutine(RoutineHandle{ids[i]});
    }
}

// A routine stopped from within counts as not running from that moment, though its state stays
// listed until it suspends.
bool GameObject::IsRoutineRunning(RoutineHandle handle) const {
    return std::any_of(routines_.begin(), routines_.end(), [&](const auto& s) {
        return s->id == handle.id && !s->cancelled && !s->finished;
    });
}

std::size_t GameObject::RoutineCount() const {
    return static_cast<std::size_t>(
        std::count_if(routines_.begin(), routines_.end(),
                      [](const auto& s) { return !s->cancelled && !s->finished; }));
}

void GameObject::RunRoutinesDue(int phase) {
    if (routines_.empty() || scene_ == nullptr) {
        return;
    }
    const GameClock& clock = scene_->Clock();
    // Phase 0 is the fixed step; every other value is a pass within the frame.
    const bool fixedPhase = phase == 0;
    // Three sieves, cheapest first: the cached wake times, a scan that resumes nothing, then the
    // resumes themselves.
    if (!routineWake_.known) {
        LearnRoutineWake();
    }
    const bool maybeDue = fixedPhase
                              ? routineWake_.fixedStep
                              : routineWake_.frame || clock.Now().Ticks() >= routineWake_.gameDue ||
                                    clock.RealNow().Ticks() >= routineWake_.realDue;
    if (!maybeDue) {
        return;
    }
    // Most objects have nothing due in most steps, which a look that resumes nothing tells
    // (a WaitUntil counts as maybe due: its condition is asked once per frame, below).
    const bool anyDue = std::any_of(routines_.begin(), routines_.end(), [&](const auto& r) {
        const detail::RoutineState& s = *r;
        if (s.running || s.cancelled || s.finished) {
            return false;
        }
        if (s.wait == detail::RoutineWait::Until) {
            return !fixedPhase && clock.FrameCount() > s.suspendedFrame;
        }
        return IsDue(s, clock, fixedPhase);
    });
    if (!anyDue) {
        return;
    }
    // Only routines present now get a turn: one started by a resume below has already run its
    // first stretch.
    const detail::IdsNow ids(routines_);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // A routine may switch the object off, and then the rest must not go on.
        if (!ActiveInHierarchy()) {
            return;
        }
        const auto it = detail::FindId(routines_, ids[i], i);
        if (it == routines_.end()) {
            continue;
        }
        const detail::RoutineState& s = **it;
        // Asked again for each routine, as an earlier one may have stopped it or changed what its
        // condition depends on.
        if (!s.running && !s.cancelled && !s.finished && IsDue(s, clock, fixedPhase)) {
            ResumeRoutine(ids[i]);
        }
    }
}

void GameObject::ForgetRoutineWake() {
    // Must follow every change to routines_ or to a wait, or RunRoutinesDue would trust old times
    // and let a due routine sleep on.
    routineWake_.known = false;
    if (scene_ != nullptr) {
        scene_->RoutinesChanged();
    }
}

void GameObject::LearnRoutineWake() {
    using detail::RoutineWait;
    RoutineWake wake;
    wake.known = true;
    // The largest value stands for no wait on that time line, since no clock reaches it.
    wake.gameDue = std::numeric_limits<std::int64_t>::max();
    wake.realDue = std::numeric_limits<std::int64_t>::max();
    for (const auto& r : routines_) {
        const detail::RoutineState& s = *r;
        // A running routine has no settled wait yet; ResumeRoutine has the times learned anew once
        // it suspends.
        if (s.running || s.cancelled || s.finished) {
            continue;
        }
        switch (s.wait) {
            case RoutineWait::NextFixedStep:
                wake.fixedStep = true;
                break;
            case RoutineWait::NextFrame:
            case RoutineWait::Until:
                // A condition can become true at any time, so it needs a look every frame, just
                // like a wait for the next frame.
                wake.frame = true;
                break;
            case RoutineWait::GameTime:
                // Only the earliest matters: with waits due at 5 s and 3 s the object is looked at
                // from 3 s on.
                wake.gameDue = std::min(wake.gameDue, s.dueTicks);
                break;
            case RoutineWait::RealTime:
                wake.realDue = std::min(wake.realDue, s.dueTicks);
                break;
            case RoutineWait::None:
                break;
        }
    }
    routineWake_ = wake;
}

// ----- triggers and body

TriggerVolume& GameObject::AddTriggerBox(Vector2 size, Vector2 offset) {
    TriggerVolume volume;
    volume.shape = TriggerShape::Box;
    volume.size = size;
    volume.offset = offset;
    triggers_.push_back(volume);
    if (scene_ != nullptr) {
        // Told only after the volume is in triggers_, so the scene finds it there.
        scene_->TriggersAdded(*this);
    }
    return triggers_.back();
}

TriggerVolume& GameObject::AddTriggerCircle(float radius, Vector2 offset) {
    TriggerVolume volume;
    volume.shape = TriggerShape::Circle;
    volume.radius = radius;
    volume.offset = offset;
    triggers_.push_back(volume);
    if (scene_ != nullptr) {
        scene_->TriggersAdded(*this);
    }
    return triggers_.back();
}

Body& GameObject::AddBody() {
    // An object has at most one body; a further call returns the same one and does not tell the
    // scene again.
    if (!body_) {
        body_ = std::make_unique<Body>();
        if (scene_ != nullptr) {
            scene_->BodyAdded(*this);
        }
    }
    return *body_;
}

// ----- destruction

void Destroy(GameObject* object, float delaySeconds) {
    // A second call for the same object, or for one inside a subtree already destroyed, does
    // nothing.
    if (object == nullptr || object->destroying_) {
        return;
    }
    if (object->isRoot_) {
        Log::Warning("Destroy: the scene root cannot be destroyed");
        return;
    }
    Scene* scene = object->scene_;
    if (scene == nullptr) {
        Log::Warning("Destroy: \"" + object->Name() + "\" is not in a scene");
        return;
    }
    const GameTime delay = GameTime::FromSeconds(delaySeconds);
    // A delayed destroy marks nothing yet, so the object stays fully alive until its time. A delay
    // that is negative or rounds to zero is carried out now.
    if (delay.Ticks() > 0) {
        scene->QueueDelayedDestroy(object, delay);
        return;
    }
    // Marked before any handler runs, so OnDisable sees the whole subtree as inactive and cannot
    // switch it on again. Only the top object is queued, as it owns the rest.
    object->MarkDestroying();
    scene->QueueDestroy(object);
    const SubtreeScratch subtree([object](auto& list) { object->CollectPreOrder(list); });
    for (GameObject* o : subtree.List()) {
        if (o->enabled_) {
            o->NotifyDisabled();
        } else {
            // An object that is not enabled may still hold routines, such as those started in
            // Awake.
            o->StopRoutinesNow();
        }
        for (auto& tween : o->tweens_) {
            // Only flagged, so tweens_ keeps its entries and a walk over it that led to this call
            // is not upset.
            tween->killed = true;
        }
    }
}

}  // namespace Vostrel
