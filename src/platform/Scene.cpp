#include "platform/Scene.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Log.h"
#include "platform/Tween.h"

namespace Vostrel {
namespace {

// Starting objects may create objects that must start in the same frame; a handler that
// keeps doing that for ever is cut off here rather than hanging the frame.
constexpr int kMaxStartPasses = 16;

// From this many objects with volumes on, the trigger test sweeps across them instead of
// testing every pair.
constexpr std::size_t kSweepFrom = 24;

// Numbers the snapshots of every scene, so an object's place is read only by the scene and
// the snapshot that gave it.
std::uint64_t g_lastSnapshot = 0;

// Places of objects placed all at once lie this far apart, so that objects attached later fit
// between them; an attached subtree takes places at most kAttachStep apart, so a pool that keeps
// growing at its end uses up the room behind it slowly.
constexpr std::uint64_t kPlaceGap = std::uint64_t{1} << 32;
constexpr std::uint64_t kAttachStep = std::uint64_t{1} << 16;

// The snapshot number of a subtree root attached since the last placing and waiting in
// attached_ for its places (no snapshot gets this number); it keeps it until it is placed, or
// until every object is placed anew.
constexpr std::uint64_t kWaitingPlace = std::numeric_limits<std::uint64_t>::max();

// Where `object` stands among its parent's children (searched from the end, where attached
// objects are).
std::size_t ChildIndex(const GameObject& object) {
    const GameObject* parent = object.Parent();
    std::size_t i = parent->ChildCount();
    while (i > 0 && parent->GetChild(i - 1) != &object) {
        --i;
    }
    return i - 1;
}

std::size_t SubtreeSize(const GameObject& object) {
    std::size_t n = 1;
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        n += SubtreeSize(*object.GetChild(i));
    }
    return n;
}

PlacedVolume Place(const TriggerVolume& v, Vector2 position, Vector2 scale) {
    PlacedVolume p;
    p.shape = v.shape;
    p.center = position + Vostrel::Scale(v.offset, scale);
    const Vector2 absScale{std::fabs(scale.x), std::fabs(scale.y)};
    p.halfSize = Vostrel::Scale(v.size * 0.5f, absScale);
    p.radius = v.radius * std::max(absScale.x, absScale.y);
    return p;
}

}  // namespace

inline Scene::TriggerBounds Scene::TriggerBounds::Of(const PlacedVolume& v) {
    // The extents taken whatever their signs: a volume with a negative size or radius still
    // overlaps within its absolute extent (a radius is squared).
    const float reachX =
        v.shape == TriggerShape::Box ? std::fabs(v.halfSize.x) : std::fabs(v.radius);
    const float reachY =
        v.shape == TriggerShape::Box ? std::fabs(v.halfSize.y) : std::fabs(v.radius);
    // Some sixteen times the rounding either test can make near these values.
    constexpr float kWiden = 0x1p-20f;
    const float marginX = (std::fabs(v.center.x) + reachX) * kWiden;
    const float marginY = (std::fabs(v.center.y) + reachY) * kWiden;
    // Written so that a NaN anywhere makes the bounds NaN (see Meets).
    TriggerBounds b;
    b.minX = v.center.x - reachX - marginX;
    b.maxX = v.center.x + reachX + marginX;
    b.minY = v.center.y - reachY - marginY;
    b.maxY = v.center.y + reachY + marginY;
    return b;
}

inline void Scene::TriggerBounds::Cover(const PlacedVolume& v) {
    // (Covering one volume from the empty bounds gives Of(v) exactly, NaNs and infinities
    // included.)
    const TriggerBounds b = Of(v);
    minX = b.minX < minX || b.minX != b.minX ? b.minX : minX;
    maxX = b.maxX > maxX || b.maxX != b.maxX ? b.maxX : maxX;
    minY = b.minY < minY || b.minY != b.minY ? b.minY : minY;
    maxY = b.maxY > maxY || b.maxY != b.maxY ? b.maxY : maxY;
}

Scene::Scene(std::string name, GameClock& clock)
    : name_(std::move(name)), clock_(&clock), root_(std::make_unique<GameObject>("Root")) {
    root_->isRoot_ = true;
    root_->scene_ = this;
    root_->activeInHierarchy_ = true;
    root_->awoken_ = true;
    root_->enabled_ = true;
    root_->started_ = true;
}

Scene::~Scene() {
    tearingDown_ = true;
    phase_ = FramePhase::Destroy;
    // Everything is switched off (OnDisable, parents first), then every object that woke gets
    // OnDestroy, then the tree is freed. Objects made by these handlers go with the rest.
    root_->destroying_ = true;
    std::vector<GameObject*> all;
    root_->CollectPreOrder(all);
    for (GameObject* o : all) {
        o->destroying_ = true;
        o->activeInHierarchy_ = false;
    }
    DropLists();
    for (GameObject* o : all) {
        if (o->enabled_ && !o->isRoot_) {
            o->NotifyDisabled();
        } else {
            o->StopRoutinesNow();
        }
    }
    bool handled = true;
    while (handled) {
        handled = false;
        all.clear();
        root_->CollectPreOrder(all);
        for (GameObject* o : all) {
            o->destroying_ = true;
            o->activeInHierarchy_ = false;
            if (!o->destroyHandled_ && !o->isRoot_) {
                o->destroyHandled_ = true;
                handled = true;
                o->StopRoutinesNow();
                if (o->awoken_) {
                    o->OnDestroy();
                }
            }
        }
    }
    contacts_.clear();
    delayedDestroy_.clear();
    pendingDestroy_.clear();
    attached_.clear();
    root_.reset();
}

std::vector<Scene::PhaseList::Entry>::iterator Scene::PhaseList::Find(std::uint64_t order) {
    return std::lower_bound(entries_.begin(), entries_.end(), order,
                            [](const Entry& e, std::uint64_t o) { return e.order < o; });
}

void Scene::PhaseList::Add(GameObject* object) {
    object->inLists_ |= mark_;
    const std::uint64_t order = object->order_;
    const auto at = Find(order);
    const bool behind = walking_ && order <= visitedOrder_;
    // A gap where the object belongs takes it, unless the walk has yet to pass that gap while
    // the object stands behind the one being visited (it must wait for the next walk).
    if (at != entries_.end() && at->object == nullptr &&
        (!behind || static_cast<std::size_t>(at - entries_.begin()) < next_)) {
        *at = Entry{order, object};
        --gaps_;
        return;
    }
    entries_.insert(at, Entry{order, object});
    if (behind) {
        ++next_;
    }
}

void Scene::PhaseList::Remove(GameObject* object) {
    object->inLists_ &= static_cast<std::uint8_t>(~mark_);
    const auto at = Find(object->order_);
    if (at == entries_.end() || at->object != object) {
        return;
    }
    at->object = nullptr;
    ++gaps_;
    // A list no phase walks for a while (the fixed step's, while the game stands still)
    // closes its gaps here once they are half of it.
    if (!walking_ && gaps_ * 2 > entries_.size()) {
        Compact();
    }
}

void Scene::PhaseList::Compact() {
    std::erase_if(entries_, [](const Entry& e) { return e.object == nullptr; });
    gaps_ = 0;
}

void Scene::Renumber() {
    if (!treeChanged_ && !attached_.empty()) {
        for (GameObject* subtree : attached_) {
            if (!PlaceAttached(*subtree)) {
                treeChanged_ = true;
                break;
            }
        }
        attached_.clear();
    }
    if (!treeChanged_) {
        return;
    }
    DropLists();
    attached_.clear();
    snapshot_ = ++g_lastSnapshot;
    snapshotSize_ = 0;
    // The root runs no handlers.
    for (auto& child : root_->children_) {
        PlaceAll(*child);
    }
    treeChanged_ = false;
}

void Scene::PlaceAll(GameObject& o) {
    o.order_ = ++snapshotSize_ * kPlaceGap;
    o.snapshot_ = snapshot_;
    o.inLists_ = 0;
    Enlist(o, true);
    for (auto& child : o.children_) {
        PlaceAll(*child);
    }
}

bool Scene::PlaceAttached(GameObject& subtree) {
    if (subtree.scene_ != this || Listed(subtree)) {
        return true;  // placed with a subtree attached before it
    }
    // Its neighbours in pre-order: the last object of the previous sibling's subtree (or the
    // parent), and the first object after its own subtree. Both must have places.
    GameObject* parent = subtree.parent_;
    const std::size_t index = ChildIndex(subtree);
    const GameObject* before = parent;
    if (index > 0) {
        before = parent->children_[index - 1].get();
        while (!before->children_.empty()) {
            before = before->children_.back().get();
        }
    }
    std::uint64_t low = 0;
    if (!before->isRoot_) {
        if (!Listed(*before)) {
            return false;
        }
        low = before->order_;
    }
    // Siblings attached after this subtree have no places yet (a pool filled with several
    // objects in one go): they are passed over, and take theirs behind it when their turn comes.
    std::uint64_t high = std::numeric_limits<std::uint64_t>::max();
    bool found = false;
    for (const GameObject* o = &subtree; o->parent_ != nullptr && !found; o = o->parent_) {
        const auto& siblings = o->parent_->children_;
        for (std::size_t at = (o == &subtree ? index : ChildIndex(*o)) + 1; at < siblings.size();
             ++at) {
            const GameObject& after = *siblings[at];
            if (Listed(after)) {
                high = after.order_;
                found = true;
                break;
            }
            if (after.snapshot_ != kWaitingPlace) {
                return false;
            }
        }
    }
    const std::uint64_t count = SubtreeSize(subtree);
    const std::uint64_t step = std::min((high - low) / (count + 1), kAttachStep);
    if (step == 0) {
        return false;
    }
    std::uint64_t next = low;
    const auto place = [&](auto& self, GameObject& o) -> void {
        next += step;
        o.order_ = next;
        o.snapshot_ = snapshot_;
        o.inLists_ = 0;
        Enlist(o, false);
        for (auto& child : o.children_) {
            self(self, *child);
        }
    };
    place(place, subtree);
    return true;
}

void Scene::Enlist(GameObject& o, bool inOrder) {
    const auto add = [&](PhaseList& list) {
        if (inOrder) {
            list.Append(&o);
        } else {
            list.Insert(&o);
        }
    };
    if (!o.tweens_.empty()) {
        add(withTweens_);
    }
    if (!o.activeInHierarchy_) {
        return;
    }
    if (!o.started_) {
        add(toStart_);
    } else {
        if (!o.noUpdate_) {
            add(toUpdate_);
        }
        if (!o.noFixedUpdate_) {
            add(toFixedUpdate_);
        }
        if (!o.noLateUpdate_) {
            add(toLateUpdate_);
        }
    }
    if (!o.routines_.empty()) {
        add(withRoutines_);
        RoutinesChanged();
    }
    if (o.body_ != nullptr) {
        add(withBodies_);
    }
    if (!o.triggers_.empty()) {
        add(withTriggers_);
    }
}

void Scene::SubtreeAttached(GameObject& subtree) {
    if (!treeChanged_) {
        attached_.push_back(&subtree);
        subtree.snapshot_ = kWaitingPlace;
    }
}

void Scene::Forget(GameObject& o) {
    if (Listed(o)) {
        for (PhaseList* list : {&toStart_, &toUpdate_, &toFixedUpdate_, &toLateUpdate_,
                                &withRoutines_, &withTweens_, &withBodies_, &withTriggers_}) {
            list->Erase(&o);
        }
    } else if (!attached_.empty()) {
        std::erase(attached_, &o);
    }
    for (auto& child : o.children_) {
        Forget(*child);
    }
}

void Scene::DropLists() {
    snapshot_ = 0;
    for (PhaseList* list : {&toStart_, &toUpdate_, &toFixedUpdate_, &toLateUpdate_, &withRoutines_,
                            &withTweens_, &withBodies_, &withTriggers_}) {
        list->Clear();
    }
}

void Scene::ActivityChanged(GameObject& o) {
    if (!Listed(o)) {
        return;
    }
    if (o.activeInHierarchy_) {
        Enlist(o, false);
        return;
    }
    // Tweens run for switched-off objects too; most objects are in no other list.
    if ((o.inLists_ & static_cast<std::uint8_t>(~withTweens_.Mark())) == 0) {
        return;
    }
    for (PhaseList* list : {&toStart_, &toUpdate_, &toFixedUpdate_, &toLateUpdate_, &withRoutines_,
                            &withBodies_, &withTriggers_}) {
        list->Erase(&o);
    }
}

void Scene::RoutinesBegan(GameObject& o) {
    if (Listed(o) && o.activeInHierarchy_) {
        withRoutines_.Insert(&o);
        RoutinesChanged();
    }
}

void Scene::TweensBegan(GameObject& o) {
    if (Listed(o)) {
        withTweens_.Insert(&o);
    }
}

void Scene::BodyAdded(GameObject& o) {
    if (Listed(o) && o.activeInHierarchy_) {
        withBodies_.Insert(&o);
    }
}

void Scene::TriggersAdded(GameObject& o) {
    if (Listed(o) && o.activeInHierarchy_) {
        withTriggers_.Insert(&o);
    }
}

std::vector<GameObject*> Scene::Objects(bool includeInactive) const {
    std::vector<GameObject*> all;
    root_->CollectPreOrder(all);
    all.erase(all.begin());
    if (!includeInactive) {
        std::erase_if(all, [](GameObject* o) { return !o->ActiveInHierarchy(); });
    }
    return all;
}

namespace {

// Pre-order below `o` (itself excluded) until `visit` says stop; an object switched off in the
// hierarchy has only such objects below it, so without `includeInactive` its subtree is passed
// over whole (pools deep in a run hold many).
template <class F>
bool VisitBelow(const GameObject& o, bool includeInactive, F&& visit) {
    for (std::size_t i = 0; i < o.ChildCount(); ++i) {
        GameObject* child = o.GetChild(i);
        if (!includeInactive && !child->ActiveInHierarchy()) {
            continue;
        }
        if (!visit(*child) || !VisitBelow(*child, includeInactive, visit)) {
            return false;
        }
    }
    return true;
}

}  // namespace

GameObject* Scene::Find(std::string_view name, bool includeInactive) const {
    GameObject* found = nullptr;
    VisitBelow(*root_, includeInactive, [&](GameObject& o) {
        if (o.Name() == name) {
            found = &o;
        }
        return found == nullptr;
    });
    return found;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    VisitBelow(*root_, false, [&](GameObject& o) {
        if (o.CompareTag(tag)) {
            found = &o;
        }
        return found == nullptr;
    });
    return found;
}

std::vector<GameObject*> Scene::FindObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    VisitBelow(*root_, false, [&](GameObject& o) {
        if (o.CompareTag(tag)) {
            found.push_back(&o);
        }
        return true;
    });
    return found;
}

template <class F>
void Scene::RunHandlers(PhaseList& list, bool GameObject::*none, F&& handler) {
    Snapshot();
    list.Walk([&](GameObject* o) {
        if (o->*none) {
            list.Erase(o);
        } else if (o->activeInHierarchy_ && o->started_ && o->scene_ == this) {
            handler(o);
            // The class's handler turned out to be the empty one: no more calls.
            if (o->*none) {
                list.Erase(o);
            }
        }
    });
}

void Scene::Tick(RealTime realDelta) {
    clock_->AdvanceFrame(realDelta);
    RunFrame();
}

void Scene::RunFrame() {
    if (phase_ != FramePhase::Idle) {
        Log::Error("Scene::RunFrame called inside a frame of \"" + name_ + "\"");
        return;
    }
    RunStarts();

    const int steps = clock_->FixedStepsDueThisFrame();
    for (int i = 0; i < steps; ++i) {
        RunFixedStep();
    }

    RunStarts();

    phase_ = FramePhase::Update;
    const float dt = clock_->DeltaTime();
    RunHandlers(toUpdate_, &GameObject::noUpdate_, [dt](GameObject* o) { o->Update(dt); });

    phase_ = FramePhase::Routines;
    RunRoutines(1);

    phase_ = FramePhase::LateUpdate;
    RunHandlers(toLateUpdate_, &GameObject::noLateUpdate_, [](GameObject* o) { o->LateUpdate(); });

    phase_ = FramePhase::Tweens;
    Snapshot();
    withTweens_.Walk([&](GameObject* o) {
        if (!o->tweens_.empty() && o->scene_ == this) {
            o->AdvanceTweens();
        }
        if (o->tweens_.empty()) {
            withTweens_.Erase(o);
        }
    });

    phase_ = FramePhase::Destroy;
    // Most frames destroy nothing: the calls are saved.
    if (!delayedDestroy_.empty()) {
        RunDelayedDestroys();
    }
    if (!pendingDestroy_.empty()) {
        ProcessDestroyed();
    }
    phase_ = FramePhase::Idle;
}

void Scene::RunStarts() {
    // Most of the time no object waits for its Start (placing objects runs no handler, so it
    // may come first).
    Snapshot();
    if (toStart_.Empty()) {
        return;
    }
    const FramePhase previous = phase_;
    phase_ = FramePhase::Start;
    for (int pass = 0; pass < kMaxStartPasses; ++pass) {
        bool any = false;
        Snapshot();
        toStart_.Walk([&](GameObject* o) {
            if (o->started_) {
                toStart_.Erase(o);
            } else if (o->activeInHierarchy_ && o->enabled_ && o->scene_ == this) {
                o->started_ = true;
                any = true;
                // From now on it takes part in the phases that follow.
                toStart_.Erase(o);
                ActivityChanged(*o);
                o->Start();
            }
        });
        if (!any || (!treeChanged_ && attached_.empty())) {
            break;
        }
    }
    phase_ = previous;
}

void Scene::RunFixedStep() {
    clock_->BeginFixedStep();
    RunStarts();
    phase_ = FramePhase::FixedStep;
    RunHandlers(toFixedUpdate_, &GameObject::noFixedUpdate_,
                [](GameObject* o) { o->FixedUpdate(); });
    IntegrateBodies();
    TestTriggers();
    RunRoutines(0);
    clock_->EndFixedStep();
    phase_ = FramePhase::Idle;
}

bool Scene::WakeMaybeDue(const GameObject::RoutineWake& wake, bool fixedPhase) const {
    return fixedPhase ? wake.fixedStep
                      : wake.frame || clock_->Now().Ticks() >= wake.gameDue ||
                            clock_->RealNow().Ticks() >= wake.realDue;
}

bool Scene::RoutinesMaybeDue(GameObject& o, bool fixedPhase) const {
    // The look RunRoutinesDue begins with, made here so that an object with nothing that can
    // be due (most of them, in most phases) costs no call.
    if (!o.routineWake_.known) {
        o.LearnRoutineWake();
    }
    return WakeMaybeDue(o.routineWake_, fixedPhase);
}

void Scene::RunRoutines(int phase) {
    Snapshot();
    const bool fixedPhase = phase == 0;
    if (routinesWakeAt_ == routineChanges_ && !WakeMaybeDue(routinesWake_, fixedPhase)) {
        return;
    }
    const std::uint64_t changesBefore = routineChanges_;
    GameObject::RoutineWake all;
    all.known = true;
    all.gameDue = std::numeric_limits<std::int64_t>::max();
    all.realDue = std::numeric_limits<std::int64_t>::max();
    withRoutines_.Walk([&](GameObject* o) {
        if (o->routines_.empty()) {
            withRoutines_.Erase(o);
        } else if (o->scene_ == this && o->activeInHierarchy_) {
            if (RoutinesMaybeDue(*o, fixedPhase)) {
                o->RunRoutinesDue(phase);
            }
            // Only read when nothing changed in the whole walk, so the wake is still known.
            const GameObject::RoutineWake& wake = o->routineWake_;
            all.fixedStep = all.fixedStep || wake.fixedStep;
            all.frame = all.frame || wake.frame;
            all.gameDue = std::min(all.gameDue, wake.gameDue);
            all.realDue = std::min(all.realDue, wake.realDue);
        }
    });
    if (routineChanges_ == changesBefore) {
        routinesWake_ = all;
        routinesWakeAt_ = changesBefore;
    }
}

void Scene::IntegrateBodies() {
    const float step = clock_->FixedDeltaTime();
    Snapshot();
    withBodies_.Walk([&](GameObject* o) {
        Body* body = o->body_.get();
        if (body == nullptr || !body->simulated || o->scene_ != this || !o->activeInHierarchy_) {
            return;
        }
        const Vector3 move = body->Integrate(gravity_, step);
        if (move != Vector3::Zero()) {
            o->SetPosition(o->Position() + move);
        }
    });
}

void Scene::WalkPlacement(const GameObject& o, Vector2& position, Vector2& scale) {
    // The walks of TransformPoint (the parent's chain is not the identity, or this object would
    // be below holders only) and of WalkLossyScale, taken together, with the same operations in
    // the same order; depth plays no part in x and y. Once only holders are left above, the
    // rest of the walk adds +0 to the point and multiplies the scale by 1, which one add of +0
    // gives to the bit (as TransformPoint's own shortcut has it).
    Vector2 p = o.localPosition_.XY();
    Vector3 s = o.localScale_;
    for (const GameObject* a = o.parent_; a != nullptr; a = a->parent_) {
        const Vector2 scaled =
            a->localScale_ == Vector3::One() ? p : Vostrel::Scale(a->localScale_.XY(), p);
        const Vector2 turned =
            a->localEuler_.z == 0.0f ? scaled : RotateDegrees(scaled, a->localEuler_.z);
        p = Vector2(turned.x + a->localPosition_.x, turned.y + a->localPosition_.y);
        s = Vostrel::Scale(s, a->localScale_);
        if (a->IdentityAbove()) {
            p = Vector2(p.x + 0.0f, p.y + 0.0f);
            break;
        }
    }
    position = p;
    scale = s.XY();
}

inline void Scene::WorldPlacement(const GameObject& o, Vector2& position, Vector2& scale) {
    if (o.parent_ == nullptr) {
        position = o.localPosition_.XY();
        scale = o.localScale_.XY();
    } else if (o.IdentityAbove()) {
        // As Position and LossyScale answer below holders only.
        position = Vector2(o.localPosition_.x + 0.0f, o.localPosition_.y + 0.0f);
        scale = Vostrel::Scale(o.localScale_, Vector3::One()).XY();
    } else {
        WalkPlacement(o, position, scale);
    }
}

void Scene::TestTriggers() {
    // Buffers kept between steps: the test runs every fixed step.
    std::vector<PlacedVolume>& volumes = triggerVolumes_;
    std::vector<TriggerParticipant>& participants = triggerParticipants_;
    std::vector<TriggerPair>& touching = triggerTouching_;
    volumes.clear();
    participants.clear();
    touching.clear();
    Snapshot();
    // No handler runs while the volumes are placed, so the list is read as it stands.
    std::size_t placedCount = 0;
    withTriggers_.ForEach([&](GameObject* o) {
        if (o->triggers_.empty() || o->scene_ != this || !o->activeInHierarchy_) {
            return;
        }
        const TriggerVolume* v = o->triggers_.data();
        const TriggerVolume* const last = v + o->triggers_.size();
        while (v != last && !v->enabled) {
            ++v;
        }
        if (v == last) {
            return;
        }
        Vector2 position;
        Vector2 scale;
        WorldPlacement(*o, position, scale);
        const std::size_t first = placedCount;
        TriggerBounds bounds = TriggerBounds::Of(volumes.emplace_back(Place(*v, position, scale)));
        ++placedCount;
        for (++v; v != last; ++v) {
            if (v->enabled) {
                bounds.Cover(volumes.emplace_back(Place(*v, position, scale)));
                ++placedCount;
            }
        }
        participants.push_back(TriggerParticipant{o, first, placedCount, bounds});
    });

    // Two objects touch when any volume of one overlaps any of the other; their bounds are
    // looked at first, which most pairs (far apart) do not pass.
    const PlacedVolume* const placed = volumes.data();
    const auto test = [placed](const TriggerParticipant& pi, const TriggerParticipant& pj) {
        if (!pi.bounds.Meets(pj.bounds)) {
            return false;
        }
        for (std::size_t a = pi.first; a < pi.end; ++a) {
            for (std::size_t b = pj.first; b < pj.end; ++b) {
                if (Overlaps(placed[a], placed[b])) {
                    return true;
                }
            }
        }
        return false;
    };
    const auto touch = [&](const TriggerParticipant& pi, const TriggerParticipant& pj) {
        GameObject* first = pi.object;
        GameObject* second = pj.object;
        touching.push_back(TriggerPair{first, second,
                                       std::min(first->InstanceId(), second->InstanceId()),
                                       std::max(first->InstanceId(), second->InstanceId()), false});
    };
    const std::size_t count = participants.size();
    const TriggerParticipant* const each = participants.data();
    // (Bounds holding a NaN cannot be sorted; they are tested against every other.)
    const bool sortable =
        count >= kSweepFrom &&
        std::none_of(participants.begin(), participants.end(), [](const TriggerParticipant& p) {
            return std::isnan(p.bounds.minX) || std::isnan(p.bounds.maxX);
        });
    if (!sortable) {
        for (std::size_t i = 0; i < count; ++i) {
            for (std::size_t j = i + 1; j < count; ++j) {
                if (test(each[i], each[j])) {
                    touch(each[i], each[j]);
                }
            }
        }
    } else {
        // Many volumes (a swarm of shots): swept from left to right, each against those whose
        // bounds begin before its own end; the pairs found are then put back in the order of
        // the plain test (by the first object's place, then the second's).
        std::vector<std::size_t>& byLeft = triggerByLeft_;
        byLeft.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            byLeft[i] = i;
        }
        std::sort(byLeft.begin(), byLeft.end(), [&](std::size_t a, std::size_t b) {
            const float la = participants[a].bounds.minX;
            const float lb = participants[b].bounds.minX;
            return la < lb || (la == lb && a < b);
        });
        std::vector<std::pair<std::size_t, std::size_t>>& found = triggerFound_;
        found.clear();
        for (std::size_t k = 0; k < count; ++k) {
            const std::size_t i = byLeft[k];
            const float right = participants[i].bounds.maxX;
            for (std::size_t m = k + 1; m < count; ++m) {
                const std::size_t j = byLeft[m];
                if (participants[j].bounds.minX > right) {
                    break;
                }
                if (test(each[std::min(i, j)], each[std::max(i, j)])) {
                    found.emplace_back(std::min(i, j), std::max(i, j));
                }
            }
        }
        std::sort(found.begin(), found.end());
        for (const auto& [i, j] : found) {
            touch(each[i], each[j]);
        }
    }

    // The kept contacts are matched with this step's pairs: each contact with a pair still
    // touching stays, in its place; the others have ended. A pair left unmatched is a new
    // contact. Both lists hold each pair at most once, and from one step to the next the pairs
    // mostly keep their places, so the search for a contact's pair begins where it was found
    // last (it goes round every pair when the pair is not there).
    std::vector<Contact>& ended = triggerEnded_;
    ended.clear();
    {
        const std::size_t pairs = touching.size();
        std::size_t kept = 0;
        for (Contact& c : contacts_) {
            bool found = false;
            std::size_t k = c.pair < pairs ? c.pair : 0;
            for (std::size_t n = 0; n < pairs; ++n) {
                TriggerPair& p = touching[k];
                if (p.lowId == c.firstId && p.highId == c.secondId) {
                    p.known = true;
                    c.pair = k;
                    found = true;
                    break;
                }
                k = k + 1 < pairs ? k + 1 : 0;
            }
            if (!found) {
                ended.push_back(std::move(c));
            } else {
                if (&contacts_[kept] != &c) {
                    contacts_[kept] = std::move(c);
                }
                ++kept;
            }
        }
        contacts_.resize(kept);
    }

    // Contacts that ended: the side still taking part is told.
    for (Contact& c : ended) {
        GameObject* a = c.first.GetIncludingDestroyed();
        GameObject* b = c.second.GetIncludingDestroyed();
        if (a != nullptr && b != nullptr) {
            if (a->scene_ == this && a->ActiveInHierarchy()) {
                a->OnTriggerExit(*b);
            }
            if (b->scene_ == this && b->ActiveInHierarchy()) {
                b->OnTriggerExit(*a);
            }
        }
    }
    ended.clear();

    // New contacts.
    for (std::size_t k = 0; k < touching.size(); ++k) {
        const TriggerPair& p = touching[k];
        if (p.known) {
            continue;
        }
        contacts_.push_back(Contact{p.lowId, p.highId, ObjectHandle<GameObject>(p.first),
                                    ObjectHandle<GameObject>(p.second), k});
        if (p.first->ActiveInHierarchy()) {
            p.first->OnTriggerEnter(*p.second);
        }
        if (p.second->ActiveInHierarchy()) {
            p.second->OnTriggerEnter(*p.first);
        }
    }
}

void Scene::QueueDestroy(GameObject* object) {
    pendingDestroy_.push_back(object);
}

void Scene::QueueDelayedDestroy(GameObject* object, GameTime delay) {
    delayedDestroy_.push_back(
        DelayedDestroy{clock_->Now() + delay, delayedOrder_++, ObjectHandle<GameObject>(object)});
}

void Scene::RunDelayedDestroys() {
    if (delayedDestroy_.empty()) {
        return;
    }
    std::vector<DelayedDestroy> due;
    for (auto it = delayedDestroy_.begin(); it != delayedDestroy_.end();) {
        if (it->due <= clock_->Now()) {
            due.push_back(std::move(*it));
            it = delayedDestroy_.erase(it);
        } else {
            ++it;
        }
    }
    std::stable_sort(due.begin(), due.end(), [](const DelayedDestroy& a, const DelayedDestroy& b) {
        return a.due < b.due || (a.due == b.due && a.order < b.order);
    });
    for (DelayedDestroy& d : due) {
        Destroy(d.object.Get());
    }
}

void Scene::FlushDestroyed() {
    if (phase_ != FramePhase::Idle) {
        return;
    }
    phase_ = FramePhase::Destroy;
    ProcessDestroyed();
    phase_ = FramePhase::Idle;
}

void Scene::ProcessDestroyed() {
    if (pendingDestroy_.empty()) {
        return;
    }
    bool again = true;
    while (again) {
        again = false;
        for (std::size_t i = 0; i < pendingDestroy_.size(); ++i) {
            std::vector<GameObject*> subtree;
            pendingDestroy_[i]->CollectPreOrder(subtree);
            for (GameObject* o : subtree) {
                if (!o->destroyHandled_) {
                    o->destroyHandled_ = true;
                    again = true;
                    o->StopRoutinesNow();
                    if (o->awoken_) {
                        o->OnDestroy();
                    }
                }
            }
        }
        // Contacts with objects about to be freed end now, while both sides still exist.
        std::vector<Contact> ended;
        for (auto it = contacts_.begin(); it != contacts_.end();) {
            const bool gone = !it->first.IsAlive() || !it->second.IsAlive();
            if (gone) {
                ended.push_back(std::move(*it));
                it = contacts_.erase(it);
            } else {
                ++it;
            }
        }
        for (Contact& c : ended) {
            GameObject* a = c.first.GetIncludingDestroyed();
            GameObject* b = c.second.GetIncludingDestroyed();
            if (a == nullptr || b == nullptr) {
                continue;
            }
            if (a->scene_ == this && a->ActiveInHierarchy()) {
                a->OnTriggerExit(*b);
                again = true;
            }
            if (b->scene_ == this && b->ActiveInHierarchy()) {
                b->OnTriggerExit(*a);
                again = true;
            }
        }
    }
    // Free each destroyed subtree once: an object under another destroyed object goes with it.
    std::vector<GameObject*> roots = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    for (GameObject* o : roots) {
        bool underDestroyed = false;
        for (const GameObject* p = o->parent_; p != nullptr; p = p->parent_) {
            if (p->destroying_ && !p->isRoot_) {
                underDestroyed = true;
                break;
            }
        }
        if (underDestroyed || o->parent_ == nullptr) {
            continue;
        }
        auto& siblings = o->parent_->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(),
                               [o](const auto& c) { return c.get() == o; });
        if (it != siblings.end()) {
            std::unique_ptr<GameObject> doomed = std::move(*it);
            siblings.erase(it);
            // The others keep their places: taking objects out leaves the order as it was.
            Forget(*doomed);
            doomed.reset();
        }
    }
}

}  // namespace Vostrel
