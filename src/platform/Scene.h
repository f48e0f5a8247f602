#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/GameClock.h"
#include "platform/GameObject.h"
#include "platform/Math.h"

namespace Vostrel {

// The phase a Scene is running, for code that must know (and for tests).
enum class FramePhase { Idle, Start, FixedStep, Update, Routines, LateUpdate, Tweens, Destroy };

// Owns a tree of GameObjects under its root and runs its frames.
//
// One frame (Tick), in this order:
//  1. The clock starts the frame (Tick only; RunFrame uses the frame the clock already began).
//  2. Start for every enabled object that has not started.
//  3. Each fixed step due this frame (GameClock), one after another:
//     a. Start for objects enabled since (2) or since the previous step;
//     b. FixedUpdate of every active started object;
//     c. bodies integrate (velocity, gravity, drag, forces) and move their objects;
//     d. trigger volumes are tested: OnTriggerEnter for new contacts, OnTriggerExit for ended
//        ones (see Triggers below);
//     e. routines waiting on NextFixedStep resume.
//  4. Start for objects enabled since.
//  5. Update(dt) of every active started object (dt: the frame's game delta).
//  6. Routines resume: those waiting on NextFrame, WaitUntil, or a game or real time that has
//     now passed. So a routine resumes after every Update of its frame and before LateUpdate.
//  7. LateUpdate of every active started object (camera follow goes here).
//  8. Tweens advance (each by game or real delta), completions run.
//  9. Delayed destroys that are due are destroyed; then every object destroyed in this frame
//     gets OnDestroy (pre-order within each destroyed subtree, subtrees in the order they were
//     destroyed) and is freed.
//
// Each phase walks a snapshot of the tree taken as the phase begins, in pre-order (parent
// before children, siblings in order). Objects created during a phase join at the next phase;
// objects switched off or destroyed during a phase are skipped from then on. The same pre-order
// decides whose routines and tweens go first.
//
// Triggers: all enabled volumes of objects active in the hierarchy take part; two objects are
// in contact while any volume of one overlaps any volume of the other. A new contact calls the
// earlier object's (in pre-order) OnTriggerEnter(later) and then the later one's
// OnTriggerEnter(earlier), each only while that object is still active. A contact ends when the
// volumes stop overlapping, or one side is switched off, destroyed or loses its volumes; the
// side still active then gets OnTriggerExit. Contacts are kept, so overlapping objects are told
// once per contact, not every step, and again after they part and meet again.
//
// Do not destroy a Scene from inside its own Tick.
class Scene {
public:
    explicit Scene(std::string name = "Scene", GameClock& clock = GameClock::Main());
    virtual ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    GameClock& Clock() const { return *clock_; }
    GameObject& Root() { return *root_; }

    // Creates an object at the top of the scene (a child of the root).
    template <class T = GameObject, class... Args>
    T& Add(Args&&... args) {
        return root_->AddChild<T>(std::forward<Args>(args)...);
    }

    // Advances the clock by `realDelta` and runs the frame.
    void Tick(RealTime realDelta);
    void Tick(float realDeltaSeconds) { Tick(RealTime::FromSeconds(realDeltaSeconds)); }
    // Runs the frame the clock has already begun (the host called Clock().AdvanceFrame).
    void RunFrame();
    // Frees everything destroyed so far now, outside a frame (tests, teardown).
    void FlushDestroyed();

    FramePhase Phase() const { return phase_; }

    // Look-ups over the whole tree, in pre-order, active objects only unless told otherwise.
    GameObject* Find(std::string_view name, bool includeInactive = false) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindObjectsWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        return root_->FindObjectOfType<T>(includeInactive);
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        return root_->FindObjectsOfType<T>(includeInactive);
    }
    // Every object of the tree in pre-order (the root excluded).
    std::vector<GameObject*> Objects(bool includeInactive = true) const;

    // Gravity for bodies, units per second squared.
    void SetGravity(Vector3 gravity) { gravity_ = gravity; }
    Vector3 Gravity() const { return gravity_; }

    // Objects destroyed and not yet freed.
    std::size_t PendingDestroyCount() const { return pendingDestroy_.size(); }
    // Trigger contacts currently kept.
    std::size_t ContactCount() const { return contacts_.size(); }

private:
    friend class GameObject;
    friend void Destroy(GameObject* object, float delaySeconds);

    struct Contact {
        std::uint64_t firstId;  // lower instance id
        std::uint64_t secondId;
        ObjectHandle<GameObject> first;
        ObjectHandle<GameObject> second;
    };
    struct TriggerParticipant {
        GameObject* object;
        std::size_t first;  // its placed volumes: [first, end) of triggerVolumes_
        std::size_t end;
    };
    struct TriggerPair {
        GameObject* first;  // earlier in pre-order
        GameObject* second;
    };
    struct DelayedDestroy {
        GameTime due;
        std::uint64_t order;
        ObjectHandle<GameObject> object;
    };

    const std::vector<GameObject*>& Snapshot();
    void CollectSnapshot(GameObject& object);
    // Calls visit(object) for each object of the snapshot that is active in the hierarchy, in
    // pre-order. A switched-off object's whole subtree is passed over in one step: no handler
    // runs between the parent and its descendants, so none of them can have been switched on.
    // That holds only while the snapshot still matches the tree; once something moved during
    // the phase, every object is asked on its own.
    // Calls visit(object) for each object of `list` (a phase's list, a subsequence of the
    // snapshot in pre-order) that is active in the hierarchy. An object for which keep() is
    // false has no more work in that phase, ever, and leaves the list.
    template <class Keep, class F>
    void ForEachListed(std::vector<GameObject*>& list, Keep keep, F&& visit) {
        Snapshot();
        std::size_t kept = 0;
        for (std::size_t i = 0; i < list.size(); ++i) {
            GameObject* o = list[i];
            if (!keep(*o)) {
                continue;
            }
            list[kept++] = o;
            if (o->ActiveInHierarchy()) {
                visit(o);
            }
        }
        list.resize(kept);
    }
    template <class F>
    void ForEachActive(F&& visit) {
        const std::vector<GameObject*>& objects = Snapshot();
        for (std::size_t i = 0; i < objects.size();) {
            GameObject* o = objects[i];
            if (!o->ActiveInHierarchy()) {
                i = treeChanged_ ? i + 1 : subtreeEnd_[i];
                continue;
            }
            visit(o);
            ++i;
        }
    }
    void MarkTreeChanged() { treeChanged_ = true; }
    void RunStarts();
    void RunFixedStep();
    void IntegrateBodies();
    void TestTriggers();
    void QueueDestroy(GameObject* object);
    void QueueDelayedDestroy(GameObject* object, GameTime delay);
    void RunDelayedDestroys();
    void ProcessDestroyed();
    void DropContactsOf(const GameObject* object);

    std::string name_;
    GameClock* clock_;
    std::unique_ptr<GameObject> root_;
    FramePhase phase_ = FramePhase::Idle;
    Vector3 gravity_{0.0f, -9.81f, 0.0f};

    std::vector<GameObject*> cache_;       // pre-order of the tree, rebuilt when it changed
    std::vector<std::size_t> subtreeEnd_;  // per cache_ entry: one past its last descendant
    // The objects of the snapshot that may still have work in a phase, built with it.
    std::vector<GameObject*> toStart_;
    std::vector<GameObject*> toUpdate_;
    std::vector<GameObject*> toFixedUpdate_;
    std::vector<GameObject*> toLateUpdate_;
    bool treeChanged_ = true;

    std::vector<GameObject*> pendingDestroy_;
    std::vector<DelayedDestroy> delayedDestroy_;
    std::uint64_t delayedOrder_ = 0;
    std::vector<Contact> contacts_;
    std::vector<PlacedVolume> triggerVolumes_;
    std::vector<TriggerParticipant> triggerParticipants_;
    std::vector<TriggerPair> triggerTouching_;
    bool tearingDown_ = false;
};

}  // namespace Vostrel
