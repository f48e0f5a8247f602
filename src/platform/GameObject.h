#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Math.h"
#include "platform/Physics.h"
#include "platform/Routine.h"
#include "platform/TypeTest.h"

namespace Vostrel {

class GameObject;
class Scene;

namespace detail {
// The shared liveness record behind ObjectHandle: it outlives the object while handles remain.
struct ObjectAnchor {
    GameObject* object = nullptr;
    std::uint32_t handles = 0;
};
struct TweenCore;
// The count of changes that can alter an object's IdentityAbove (see GameObject); atomic only
// so that objects built on another thread cannot read a torn count.
inline std::atomic<std::uint64_t> g_ancestryEpoch{1};
}  // namespace detail

// An object of a scene. Game classes derive from it and override the lifecycle handlers.
//
// Ownership: a parent owns its children (std::unique_ptr); a Scene owns the root. An object
// outside a scene (a template being built, a subtree detached by a factory) runs no handlers;
// attaching it under an object of a scene brings it to life.
//
// Lifecycle, for objects in a scene:
//  - Awake: once, when the object first becomes active in the hierarchy (at once when it is
//    attached active; otherwise at its first activation), right before its first OnEnable.
//  - OnEnable / OnDisable: whenever it becomes active / inactive in the hierarchy. SetActive
//    updates the activity of the whole subtree first and then calls the handlers in pre-order:
//    parent before children, children in sibling order, for enabling and disabling alike.
//    Switching off also stops all of the object's routines (before its OnDisable runs).
//  - Start: once, before the object's first FixedUpdate or Update, at the beginning of the
//    frame's fixed phase or update phase, whichever comes first after it was enabled.
//  - Update(dt), FixedUpdate(), LateUpdate(): see Scene for the order of a frame; only for
//    objects active in the hierarchy whose Start has run.
//  - OnTriggerEnter / OnTriggerExit: contacts of trigger volumes, once per contact (Scene).
//  - OnDestroy: at the end of the frame in which Destroy was called, for objects that woke.
//
// Destroy(object) switches the object off at once (OnDisable, routines stopped, tweens
// killed, out of the trigger tests, handles report it gone) and frees it, with its subtree, at
// the end of the frame; until then its memory stays valid, so code that still holds the
// pointer in this frame is safe.
class GameObject {
public:
    explicit GameObject(std::string name = "GameObject");
    virtual ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    // ----- identity
    const std::string& Name() const {
        if (nameDeferred_) {
            WriteDeferredName();
        }
        return name_;
    }
    void SetName(std::string name) {
        name_ = std::move(name);
        nameDeferred_ = false;
    }
    // Unique within the process, increasing in creation order.
    std::uint64_t InstanceId() const { return instanceId_; }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    // ----- activity
    bool ActiveSelf() const { return activeSelf_; }
    // Active itself, every ancestor active, in a scene and not destroyed.
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    // Destroy was called on this object or an ancestor (its memory may still be valid).
    bool IsDestroyed() const { return destroying_; }
    Scene* GetScene() const { return scene_; }

    // ----- hierarchy
    GameObject* Parent() const { return parent_; }
    std::size_t ChildCount() const { return children_.size(); }
    GameObject* GetChild(std::size_t index) const;
    // A copy of the child list, safe to walk while handlers change the hierarchy.
    std::vector<GameObject*> Children() const;

    // Creates a child of type T (a GameObject or a class derived from it) as the last child.
    // When this object is in a scene and the child is active in the hierarchy, the child's
    // Awake and OnEnable run before this returns.
    template <class T = GameObject, class... Args>
    T& AddChild(Args&&... args) {
        static_assert(std::is_base_of_v<GameObject, T>, "children are GameObjects");
        auto child = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *child;
        Attach(std::move(child), children_.size());
        return ref;
    }
    // Takes ownership of a built subtree and attaches it as the last child (see AddChild).
    template <class T>
    T& AdoptChild(std::unique_ptr<T> child) {
        static_assert(std::is_base_of_v<GameObject, T>, "children are GameObjects");
        T& ref = *child;
        Attach(std::unique_ptr<GameObject>(std::move(child)), children_.size());
        return ref;
    }
    // Moves this object (with its subtree) under `newParent`, as its last child, possibly into
    // another scene. Handlers run only when the activity in the hierarchy changes. With
    // worldPositionStays the world position, rotation and scale are kept. Refused (false,
    // logged) for a null parent, the scene root, a subtree holding a destroyed object, a
    // destroyed parent, a parent inside this object's own subtree, or a parent outside every
    // scene for an object in one (objects leave a scene only by Destroy).
    bool SetParent(GameObject* newParent, bool worldPositionStays = false);
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // A child by name, or a path of names separated by '/' ("Panel/Button"), whatever its
    // activity. The first match in sibling order; null when there is none.
    GameObject* Find(std::string_view path) const;
    // The first object named `name` in this subtree (pre-order, this object excluded).
    GameObject* FindInDescendants(std::string_view name) const;
    // The first object of type T in this subtree (pre-order, this object included).
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) {
        T* found = nullptr;
        VisitPreOrder([&](GameObject& o) {
            if (found == nullptr && (includeInactive || o.ActiveInHierarchy()) && IsA<T>(o)) {
                found = dynamic_cast<T*>(&o);
            }
            return found == nullptr;
        });
        return found;
    }
    // Every object of type T in this subtree, in pre-order (this object included).
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> found;
        VisitPreOrder([&](GameObject& o) {
            // Searches run every frame over subtrees of plain objects: the type is told once
            // per class, the cast made only for a match.
            if ((includeInactive || o.ActiveInHierarchy()) && IsA<T>(o)) {
                found.push_back(dynamic_cast<T*>(&o));
            }
            return true;
        });
        return found;
    }

    // ----- transform: position, per-axis scale and a turn about the depth axis, each local to
    // the parent. World values go through the parents (scale, then turn, then move).
    Vector3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 position) {
        ChangeTransform([&] { localPosition_ = position; });
    }
    Vector3 Position() const {
        if (parent_ == nullptr) {
            return localPosition_;
        }
        // Answered from this object alone when only holders are above it: the parents' memory
        // is not touched.
        if (IdentityAbove()) {
            return Vector3(localPosition_.x + 0.0f, localPosition_.y + 0.0f,
                           localPosition_.z + 0.0f);
        }
        return parent_->TransformPoint(localPosition_);
    }
    void SetPosition(Vector3 position) {
        if (parent_ == nullptr) {
            SetLocalPosition(position);
        } else if (IdentityAbove()) {
            SetLocalPosition(Vector3(position.x - 0.0f, position.y - 0.0f, position.z - 0.0f));
        } else {
            SetLocalPosition(parent_->InverseTransformPoint(position));
        }
    }
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 scale) {
        ChangeTransform([&] { localScale_ = scale; });
    }
    void SetLocalScale(float uniform) { SetLocalScale(Vector3{uniform, uniform, uniform}); }
    // The world scale: the product of the local scales up to the root.
    Vector3 LossyScale() const {
        if (parent_ != nullptr && IdentityAbove()) {
            return Scale(localScale_, Vector3::One());
        }
        return WalkLossyScale();
    }
    // The local turn about the depth axis, degrees, counter-clockwise; may pass 360.
    float LocalRotation() const { return localEuler_.z; }
    void SetLocalRotation(float degrees) {
        ChangeTransform([&] { localEuler_.z = degrees; });
    }
    float Rotation() const;
    void SetRotation(float degrees);
    // Turns about all three axes, degrees. Only the depth-axis turn places children; the
    // other two are drawn by the front end (a cube flipping about its vertical axis).
    Vector3 LocalEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vector3 degrees) {
        ChangeTransform([&] { localEuler_ = degrees; });
    }
    Vector3 TransformPoint(Vector3 localPoint) const;
    Vector3 InverseTransformPoint(Vector3 worldPoint) const;

    // ----- routines (see Routine). Refused, with a log line, when this object is not active
    // in the hierarchy; the routine is then destroyed unrun and an empty handle returned.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineHandle handle) const;
    std::size_t RoutineCount() const;

    // ----- tweens owned by this object (see Tween.h). Killing skips their completions, unless
    // `complete`, which first jumps each to its end and runs its completion.
    int KillTweens(bool complete = false);
    std::size_t TweenCount() const;

    // ----- trigger volumes and body (see Physics.h)
    TriggerVolume& AddTriggerBox(Vector2 size, Vector2 offset = {});
    TriggerVolume& AddTriggerCircle(float radius, Vector2 offset = {});
    // The volumes, to switch, move or remove; add them with AddTriggerBox or AddTriggerCircle,
    // which enter the object in the scene's trigger tests.
    std::vector<TriggerVolume>& Triggers() { return triggers_; }
    const std::vector<TriggerVolume>& Triggers() const { return triggers_; }
    Body& AddBody();
    Body* GetBody() { return body_.get(); }
    void RemoveBody() { body_.reset(); }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    // The empty per-frame handlers note that this object's class has none of its own, so the
    // scene stops calling them (most objects are images, texts and holders).
    virtual void Update(float deltaTime) {
        (void)deltaTime;
        noUpdate_ = true;
    }
    virtual void FixedUpdate() { noFixedUpdate_ = true; }
    virtual void LateUpdate() { noLateUpdate_ = true; }
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(GameObject& other) { (void)other; }
    virtual void OnTriggerExit(GameObject& other) { (void)other; }
    // For a name that changes far more often than anybody reads it: after DeferName the name is
    // DeferredName(), written the first time it is read (SetName cancels it). A class that
    // defers must write its name before its own part is destroyed.
    void DeferName() { nameDeferred_ = true; }
    virtual std::string DeferredName() const { return name_; }

private:
    void WriteDeferredName() const;
    friend class Scene;
    friend struct detail::RoutineState;
    template <class T>
    friend class ObjectHandle;
    friend struct TweenAccess;
    friend void Destroy(GameObject* object, float delaySeconds);

    void Attach(std::unique_ptr<GameObject> child, std::size_t index);
    template <class F>
    bool VisitPreOrder(F&& visit) {
        if (!visit(*this)) {
            return false;
        }
        for (std::size_t i = 0; i < children_.size(); ++i) {
            if (!children_[i]->VisitPreOrder(visit)) {
                return false;
            }
        }
        return true;
    }
    void CollectPreOrder(std::vector<GameObject*>& out);
    void SetSceneRecursive(Scene* scene);
    // Brings the kept activity of this object (and, when it changed or `whole`, of its subtree)
    // in line with what it depends on: its own switch, its parent's activity, its scene and its
    // destruction. Every change of those calls it; the scene hears of each object whose
    // activity changed.
    void RefreshActivity(bool whole);
    bool ComputeActivity() const {
        return scene_ != nullptr && !destroying_ && activeSelf_ &&
               (parent_ != nullptr ? parent_->activeInHierarchy_ : isRoot_);
    }
    // Brings the handler state of this subtree in line with its activity (see SetActive).
    void DispatchActivity();
    void NotifyEnabled();
    void NotifyDisabled();
    void MarkDestroying();
    void StopRoutinesNow() {
        // Asked on every switch-off and destroy; most objects have none.
        if (!routines_.empty()) {
            StopEveryRoutine();
        }
    }
    void StopEveryRoutine();
    void RunRoutinesDue(int phase);
    void ResumeRoutine(std::uint64_t id);
    void EraseRoutine(std::uint64_t id);
    void AdvanceTweens();
    detail::ObjectAnchor* Anchor();

    std::uint64_t instanceId_;
    bool activeSelf_ = true;
    bool destroying_ = false;
    bool awoken_ = false;
    bool enabled_ = false;  // OnEnable was the last activity handler called
    bool started_ = false;
    bool destroyHandled_ = false;
    bool isRoot_ = false;
    bool noUpdate_ = false;
    bool noFixedUpdate_ = false;
    bool noLateUpdate_ = false;
    bool activeInHierarchy_ = false;
    // Where the object stands in its scene's pre-order, as of the scene's snapshot numbered
    // snapshot_ (see Scene): the phase lists keep their objects in this order.
    std::uint64_t order_ = 0;
    std::uint64_t snapshot_ = 0;
    // Which of those lists hold it (one bit each), so a switch touches only those.
    std::uint8_t inLists_ = 0;

    Scene* scene_ = nullptr;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;

    Vector3 localPosition_;
    Vector3 localScale_{1.0f, 1.0f, 1.0f};
    Vector3 localEuler_;
    // Holders (the scene's and the board's groups of objects) sit at the origin unscaled and
    // unturned, and most objects hang below nothing else: their world values are their local
    // values passed through those holders unchanged. Whether every ancestor is such a holder is
    // kept here, valid while aboveEpoch_ equals the count of changes that can alter it anywhere
    // (a holder with children that starts or stops being one, an object that gets a new
    // parent), so a world position costs no walk up the tree.
    mutable std::uint64_t aboveEpoch_ = 0;
    mutable bool identityAbove_ = false;
    // No move, the unit scale and no turn, to the bit (+0, not -0: adding +0 turns a -0 into
    // +0, which the walk up the tree does too), so it leaves every point as it is but for the
    // sign of a zero (see TransformPoint).
    bool HasIdentityTransform() const {
        return (Bits(localPosition_.x) | Bits(localPosition_.y) | Bits(localPosition_.z) |
                Bits(localEuler_.z)) == 0 &&
               localScale_ == Vector3::One();
    }
    // A float's bits (std::bit_cast is missing from the browser build's standard library).
    static std::uint32_t Bits(float value) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        return bits;
    }
    // Every ancestor has the identity transform (an object without a parent has none).
    bool IdentityAbove() const {
        if (aboveEpoch_ == detail::g_ancestryEpoch.load(std::memory_order_relaxed)) {
            return identityAbove_;
        }
        return LearnIdentityAbove();
    }
    bool LearnIdentityAbove() const;
    Vector3 WalkLossyScale() const;
    // This object and every ancestor have it.
    bool IdentityChain() const {
        return HasIdentityTransform() && (parent_ == nullptr || IdentityAbove());
    }
    // Makes a change of the local transform; only an object with children can make kept
    // answers stale, and only when it starts or stops being a holder.
    template <class F>
    void ChangeTransform(F&& change) {
        if (children_.empty()) {
            change();
            return;
        }
        const bool wasIdentity = HasIdentityTransform();
        change();
        if (wasIdentity != HasIdentityTransform()) {
            AncestryChanged();
        }
    }
    // Some object's ancestors may have changed their identity: every kept answer is stale.
    static void AncestryChanged() {
        detail::g_ancestryEpoch.fetch_add(1, std::memory_order_relaxed);
    }

    std::vector<std::unique_ptr<detail::RoutineState>> routines_;
    std::uint64_t nextRoutineId_ = 1;
    // What the routines that can resume wait for, as of their last change (any start, resume,
    // stop or end forgets it): a phase passes over an object none of whose routines can be due
    // without looking at each of them.
    struct RoutineWake {
        bool known = false;
        bool fixedStep = false;  // a wait for the next fixed step
        bool frame = false;      // a wait for the next frame or a condition
        std::int64_t gameDue = 0;
        std::int64_t realDue = 0;
    };
    RoutineWake routineWake_;
    void LearnRoutineWake();
    // Also tells the scene, whose summary of every object's wake it makes stale.
    void ForgetRoutineWake();
    std::vector<std::unique_ptr<detail::TweenCore>> tweens_;
    std::vector<TriggerVolume> triggers_;
    std::unique_ptr<Body> body_;
    detail::ObjectAnchor* anchor_ = nullptr;
    // Last, away from what the frames read of every object they visit.
    mutable std::string name_;
    mutable bool nameDeferred_ = false;
    std::string tag_ = "Untagged";
};

// Destroys `object` and its subtree: switched off at once, freed at the end of the frame (see
// GameObject). With a delay, the object is destroyed once that much game time has passed
// (whatever its activity). Null, already destroyed, the scene root, or an object outside any
// scene: nothing (the last two are logged).
void Destroy(GameObject* object, float delaySeconds = 0.0f);

// A non-owning reference to a GameObject that knows when the object is gone: it reports dead
// from the moment Destroy is called (or the object is freed), so observers can check before
// they touch it.
// gcc 12 at -O2 and above takes a copy made after another handle's Release for a use of the
// freed anchor; the anchor is freed only once the last handle lets go of it, and every handle
// forgets it then.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 12
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuse-after-free"
#endif
template <class T>
class ObjectHandle {
public:
    ObjectHandle() = default;
    ObjectHandle(T* object) { Bind(object); }   // NOLINT: converting on purpose
    ObjectHandle(T& object) { Bind(&object); }  // NOLINT
    ObjectHandle(const ObjectHandle& other) : anchor_(other.anchor_) { Retain(); }
    ObjectHandle(ObjectHandle&& other) noexcept : anchor_(std::exchange(other.anchor_, nullptr)) {}
    template <class U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
        ObjectHandle(const ObjectHandle<U>& other) {  // NOLINT
        Bind(other.Get());
    }
    ObjectHandle& operator=(const ObjectHandle& other) {
        if (this != &other) {
            Release();
            anchor_ = other.anchor_;
            Retain();
        }
        return *this;
    }
    ObjectHandle& operator=(ObjectHandle&& other) noexcept {
        if (this != &other) {
            Release();
            anchor_ = std::exchange(other.anchor_, nullptr);
        }
        return *this;
    }
    ~ObjectHandle() { Release(); }

    bool IsAlive() const {
        return anchor_ != nullptr && anchor_->object != nullptr && !anchor_->object->IsDestroyed();
    }
    explicit operator bool() const { return IsAlive(); }
    // The object while it is alive, else null.
    T* Get() const { return IsAlive() ? static_cast<T*>(anchor_->object) : nullptr; }
    // The object while its memory exists, even after Destroy (until the end of that frame).
    T* GetIncludingDestroyed() const {
        return anchor_ != nullptr ? static_cast<T*>(anchor_->object) : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    void Reset() {
        Release();
        anchor_ = nullptr;
    }
    // Whether this handle was bound to `object` (alive or not).
    bool Refers(const GameObject* object) const {
        return anchor_ != nullptr && object != nullptr && anchor_->object == object;
    }

private:
    void Bind(T* object) {
        if (object != nullptr) {
            anchor_ = static_cast<GameObject*>(object)->Anchor();
            Retain();
        }
    }
    void Retain() {
        if (anchor_ != nullptr) {
            ++anchor_->handles;
        }
    }
    void Release() {
        if (anchor_ != nullptr && --anchor_->handles == 0 && anchor_->object == nullptr) {
            delete anchor_;
        }
        anchor_ = nullptr;
    }
    detail::ObjectAnchor* anchor_ = nullptr;
};
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 12
#pragma GCC diagnostic pop
#endif

}  // namespace Vostrel
