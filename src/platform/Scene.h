#pragma once

#include <cstdint>
#include <limits>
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
    friend struct TweenAccess;
    friend void Destroy(GameObject* object, float delaySeconds);

    struct Contact {
        std::uint64_t firstId;  // lower instance id
        std::uint64_t secondId;
        ObjectHandle<GameObject> first;
        ObjectHandle<GameObject> second;
        std::size_t pair = 0;  // where its pair stood among the last step's touching pairs
    };
    // A rectangle around placed volumes, a little wider than they are, so that two volumes
    // that overlap have bounds that meet whatever the rounding of either test.
    struct TriggerBounds {
        float minX = std::numeric_limits<float>::infinity();
        float maxX = -std::numeric_limits<float>::infinity();
        float minY = std::numeric_limits<float>::infinity();
        float maxY = -std::numeric_limits<float>::infinity();
        // The bounds of one volume, and those widened to take in another.
        static TriggerBounds Of(const PlacedVolume& v);
        void Cover(const PlacedVolume& v);
        // False only when they surely do not meet (a NaN meets everything, so that the exact
        // test decides).
        bool Meets(const TriggerBounds& o) const {
            return !(o.maxX < minX || maxX < o.minX || o.maxY < minY || maxY < o.minY);
        }
    };
    struct TriggerParticipant {
        GameObject* object;
        std::size_t first;  // its placed volumes: [first, end) of triggerVolumes_
        std::size_t end;
        TriggerBounds bounds;
    };
    struct TriggerPair {
        GameObject* first;  // earlier in pre-order
        GameObject* second;
        std::uint64_t lowId;  // the pair's instance ids, as contacts are keyed
        std::uint64_t highId;
        bool known;  // a kept contact (the step's matching sets it)
    };
    struct DelayedDestroy {
        GameTime due;
        std::uint64_t order;
        ObjectHandle<GameObject> object;
    };

    // The objects that take part in one phase, in pre-order by their places (each entry keeps
    // its object's place, so the list is searched without touching the objects).
    // Objects enter and leave it as they gain or lose their part, also while the phase walks
    // it: one entered behind the object being visited waits for the next walk, one entered
    // ahead of it is visited in this one, as in a walk of the whole tree.
    class PhaseList {
    public:
        // `mark`: the list's bit in the objects' note of the lists they are in.
        explicit PhaseList(std::uint8_t mark) : mark_(mark) {}
        std::uint8_t Mark() const { return mark_; }
        // No object in the list (gaps aside).
        bool Empty() const { return entries_.size() == gaps_; }
        void Clear() {
            entries_.clear();
            gaps_ = 0;
        }
        // While the list is built from every object, in order.
        void Append(GameObject* object) {
            entries_.push_back(Entry{object->order_, object});
            object->inLists_ |= mark_;
        }
        void Insert(GameObject* object) {
            if ((object->inLists_ & mark_) == 0) {
                Add(object);
            }
        }
        void Erase(GameObject* object) {
            if ((object->inLists_ & mark_) != 0) {
                Remove(object);
            }
        }
        template <class F>
        void Walk(F&& visit) {
            if (gaps_ != 0 && !walking_) {
                Compact();
            }
            walking_ = true;
            for (next_ = 0; next_ < entries_.size();) {
                const Entry entry = entries_[next_++];
                if (entry.object == nullptr) {
                    continue;
                }
                visitedOrder_ = entry.order;
                visit(entry.object);
            }
            walking_ = false;
        }
        // For visits that run no handler, so that nothing enters or leaves the list meanwhile.
        // Gaps may still stand here (they are closed only before a walk).
        template <class F>
        void ForEach(F&& visit) const {
            for (const Entry& entry : entries_) {
                if (entry.object != nullptr) {
                    visit(entry.object);
                }
            }
        }

    private:
        // An object that leaves the list leaves a gap (its entry, object null, keeps its
        // place): the entries behind it do not move, and an object entering there fills it.
        // The gaps are closed before a walk, where no one holds an index into the list.
        struct Entry {
            std::uint64_t order;
            GameObject* object;
        };
        std::vector<Entry>::iterator Find(std::uint64_t order);
        void Add(GameObject* object);
        void Remove(GameObject* object);
        void Compact();
        std::uint8_t mark_;
        std::vector<Entry> entries_;
        std::size_t gaps_ = 0;
        // While walking: the entry to visit next, and the place of the object being visited
        // (an object entered at or behind it waits for the next walk, even when it is that
        // object itself, switched off and on again by its own handler). Entries before next_
        // have places at or behind it, the others places ahead of it.
        bool walking_ = false;
        std::size_t next_ = 0;
        std::uint64_t visitedOrder_ = 0;
    };

    // Brings the objects' places and the phase lists up to date: only here, when a phase
    // begins, so objects made during a phase join at the next one and the memory of objects
    // destroyed during it stays valid until the frame ends. Subtrees attached since take
    // places between their neighbours in the tree; anything else that moved objects about
    // (a new parent, a new sibling order, an attachment with no room left between its
    // neighbours) has every object placed anew.
    void Snapshot() {
        // Most phases begin with nothing attached or moved since the last one.
        if (treeChanged_ || !attached_.empty()) {
            Renumber();
        }
    }
    void Renumber();
    void PlaceAll(GameObject& object);
    bool PlaceAttached(GameObject& subtree);
    void Enlist(GameObject& object, bool inOrder);
    void SubtreeAttached(GameObject& subtree);
    // The object has a place in this scene's current numbering (objects attached since get
    // theirs when the next phase begins).
    bool Listed(const GameObject& object) const {
        return snapshot_ != 0 && object.snapshot_ == snapshot_;
    }
    // What the objects tell the scene about their part in the phases.
    void ActivityChanged(GameObject& object);
    void RoutinesBegan(GameObject& object);
    void TweensBegan(GameObject& object);
    void BodyAdded(GameObject& object);
    void TriggersAdded(GameObject& object);
    // Empties the lists and forgets every object's place.
    void DropLists();
    // A destroyed subtree is about to be freed: its objects leave the lists.
    void Forget(GameObject& subtree);
    void MarkTreeChanged() { treeChanged_ = true; }
    // Calls handler(object) for each object of the list that is active in the hierarchy and
    // started; an object found to have no handler of its own (`none` set) leaves the list.
    template <class F>
    void RunHandlers(PhaseList& list, bool GameObject::*none, F&& handler);
    void RunStarts();
    void RunFixedStep();
    void RunRoutines(int phase);
    bool RoutinesMaybeDue(GameObject& object, bool fixedPhase) const;
    bool WakeMaybeDue(const GameObject::RoutineWake& wake, bool fixedPhase) const;
    // Some object's routines started, resumed, stopped or ended, or an object with routines
    // joined the routine list: the summary of wakes below is stale.
    void RoutinesChanged() { ++routineChanges_; }
    void IntegrateBodies();
    void TestTriggers();
    // An object's world position and scale in the plane, as Position and LossyScale give them.
    static void WorldPlacement(const GameObject& object, Vector2& position, Vector2& scale);
    // The same, walked up the tree, for an object not below holders only.
    static void WalkPlacement(const GameObject& object, Vector2& position, Vector2& scale);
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

    // The number of the places in force (unique among all scenes; 0: none), and how many
    // objects were placed at once. Each list holds the objects active in the hierarchy that
    // have that part (the tween list: whatever their activity, as tweens run for switched-off
    // objects too).
    std::uint64_t snapshot_ = 0;
    std::uint64_t snapshotSize_ = 0;
    std::vector<GameObject*> attached_;  // subtrees attached since, not placed yet
    PhaseList toStart_{1};               // not started yet
    PhaseList toUpdate_{2};              // started, with an Update of their own (as far as known)
    PhaseList toFixedUpdate_{4};         // started, with a FixedUpdate of their own
    PhaseList toLateUpdate_{8};          // started, with a LateUpdate of their own
    PhaseList withRoutines_{16};
    // What the routines of every object in withRoutines_ that can run wait for, gathered by the
    // last routine walk during which nothing changed; right while routineChanges_ still equals
    // routinesWakeAt_ (a phase with nothing that can be due then skips the walk).
    std::uint64_t routineChanges_ = 1;
    std::uint64_t routinesWakeAt_ = 0;
    GameObject::RoutineWake routinesWake_;
    PhaseList withTweens_{32};
    PhaseList withBodies_{64};
    PhaseList withTriggers_{128};
    bool treeChanged_ = true;

    std::vector<GameObject*> pendingDestroy_;
    std::vector<DelayedDestroy> delayedDestroy_;
    std::uint64_t delayedOrder_ = 0;
    std::vector<Contact> contacts_;
    std::vector<PlacedVolume> triggerVolumes_;
    std::vector<TriggerParticipant> triggerParticipants_;
    std::vector<TriggerPair> triggerTouching_;
    std::vector<Contact> triggerEnded_;
    std::vector<std::size_t> triggerByLeft_;
    std::vector<std::pair<std::size_t, std::size_t>> triggerFound_;
    bool tearingDown_ = false;
};

}  // namespace Vostrel
