#include "platform/Scene.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/Tween.h"

namespace Vostrel {
namespace {

// Starting objects may create objects that must start in the same frame; a handler that
// keeps doing that for ever is cut off here rather than hanging the frame.
constexpr int kMaxStartPasses = 16;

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

Scene::Scene(std::string name, GameClock& clock)
    : name_(std::move(name)), clock_(&clock), root_(std::make_unique<GameObject>("Root")) {
    root_->isRoot_ = true;
    root_->scene_ = this;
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
    }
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
    cache_.clear();
    root_.reset();
}

const std::vector<GameObject*>& Scene::Snapshot() {
    if (treeChanged_) {
        cache_.clear();
        root_->CollectPreOrder(cache_);
        cache_.erase(cache_.begin());  // the root runs no handlers
        treeChanged_ = false;
    }
    return cache_;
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

GameObject* Scene::Find(std::string_view name, bool includeInactive) const {
    for (GameObject* o : Objects(includeInactive)) {
        if (o->Name() == name) {
            return o;
        }
    }
    return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    for (GameObject* o : Objects(false)) {
        if (o->CompareTag(tag)) {
            return o;
        }
    }
    return nullptr;
}

std::vector<GameObject*> Scene::FindObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    for (GameObject* o : Objects(false)) {
        if (o->CompareTag(tag)) {
            found.push_back(o);
        }
    }
    return found;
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
    {
        const std::vector<GameObject*> objects = Snapshot();
        const float dt = clock_->DeltaTime();
        for (GameObject* o : objects) {
            if (o->started_ && o->scene_ == this && o->ActiveInHierarchy()) {
                o->Update(dt);
            }
        }
    }

    phase_ = FramePhase::Routines;
    {
        const std::vector<GameObject*> objects = Snapshot();
        for (GameObject* o : objects) {
            if (!o->routines_.empty() && o->scene_ == this && o->ActiveInHierarchy()) {
                o->RunRoutinesDue(1);
            }
        }
    }

    phase_ = FramePhase::LateUpdate;
    {
        const std::vector<GameObject*> objects = Snapshot();
        for (GameObject* o : objects) {
            if (o->started_ && o->scene_ == this && o->ActiveInHierarchy()) {
                o->LateUpdate();
            }
        }
    }

    phase_ = FramePhase::Tweens;
    {
        const std::vector<GameObject*> objects = Snapshot();
        for (GameObject* o : objects) {
            if (!o->tweens_.empty() && o->scene_ == this) {
                o->AdvanceTweens();
            }
        }
    }

    phase_ = FramePhase::Destroy;
    RunDelayedDestroys();
    ProcessDestroyed();
    phase_ = FramePhase::Idle;
}

void Scene::RunStarts() {
    const FramePhase previous = phase_;
    phase_ = FramePhase::Start;
    for (int pass = 0; pass < kMaxStartPasses; ++pass) {
        bool any = false;
        const std::vector<GameObject*> objects = Snapshot();
        for (GameObject* o : objects) {
            if (!o->started_ && o->enabled_ && o->scene_ == this && o->ActiveInHierarchy()) {
                o->started_ = true;
                any = true;
                o->Start();
            }
        }
        if (!any || !treeChanged_) {
            break;
        }
    }
    phase_ = previous;
}

void Scene::RunFixedStep() {
    clock_->BeginFixedStep();
    RunStarts();
    phase_ = FramePhase::FixedStep;
    {
        const std::vector<GameObject*> objects = Snapshot();
        for (GameObject* o : objects) {
            if (o->started_ && o->scene_ == this && o->ActiveInHierarchy()) {
                o->FixedUpdate();
            }
        }
    }
    {
        const std::vector<GameObject*> objects = Snapshot();
        IntegrateBodies(objects);
        TestTriggers(objects);
    }
    {
        const std::vector<GameObject*> objects = Snapshot();
        for (GameObject* o : objects) {
            if (!o->routines_.empty() && o->scene_ == this && o->ActiveInHierarchy()) {
                o->RunRoutinesDue(0);
            }
        }
    }
    clock_->EndFixedStep();
    phase_ = FramePhase::Idle;
}

void Scene::IntegrateBodies(const std::vector<GameObject*>& objects) {
    const float step = clock_->FixedDeltaTime();
    for (GameObject* o : objects) {
        Body* body = o->body_.get();
        if (body == nullptr || !body->simulated || o->scene_ != this || !o->ActiveInHierarchy()) {
            continue;
        }
        const Vector3 move = body->Integrate(gravity_, step);
        if (move != Vector3::Zero()) {
            o->SetPosition(o->Position() + move);
        }
    }
}

void Scene::TestTriggers(const std::vector<GameObject*>& objects) {
    struct Participant {
        GameObject* object;
        std::vector<PlacedVolume> volumes;
    };
    std::vector<Participant> participants;
    for (GameObject* o : objects) {
        if (o->triggers_.empty() || o->scene_ != this || !o->ActiveInHierarchy()) {
            continue;
        }
        Participant p{o, {}};
        const Vector3 position = o->Position();
        const Vector3 scale = o->LossyScale();
        for (const TriggerVolume& v : o->triggers_) {
            if (v.enabled) {
                p.volumes.push_back(Place(v, position.XY(), scale.XY()));
            }
        }
        if (!p.volumes.empty()) {
            participants.push_back(std::move(p));
        }
    }

    struct Pair {
        GameObject* first;  // earlier in pre-order
        GameObject* second;
    };
    std::vector<Pair> touching;
    for (std::size_t i = 0; i < participants.size(); ++i) {
        for (std::size_t j = i + 1; j < participants.size(); ++j) {
            bool overlap = false;
            for (const PlacedVolume& a : participants[i].volumes) {
                for (const PlacedVolume& b : participants[j].volumes) {
                    if (Overlaps(a, b)) {
                        overlap = true;
                        break;
                    }
                }
                if (overlap) {
                    break;
                }
            }
            if (overlap) {
                touching.push_back(Pair{participants[i].object, participants[j].object});
            }
        }
    }
    auto key = [](const GameObject* a, const GameObject* b) {
        return std::make_pair(std::min(a->InstanceId(), b->InstanceId()),
                              std::max(a->InstanceId(), b->InstanceId()));
    };
    auto isTouching = [&](const Contact& c) {
        return std::any_of(touching.begin(), touching.end(), [&](const Pair& p) {
            return key(p.first, p.second) == std::make_pair(c.firstId, c.secondId);
        });
    };

    // Contacts that ended: the side still taking part is told.
    std::vector<Contact> ended;
    for (auto it = contacts_.begin(); it != contacts_.end();) {
        if (!isTouching(*it)) {
            ended.push_back(std::move(*it));
            it = contacts_.erase(it);
        } else {
            ++it;
        }
    }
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

    // New contacts.
    for (const Pair& p : touching) {
        const auto k = key(p.first, p.second);
        const bool known = std::any_of(contacts_.begin(), contacts_.end(), [&](const Contact& c) {
            return std::make_pair(c.firstId, c.secondId) == k;
        });
        if (known) {
            continue;
        }
        contacts_.push_back(Contact{k.first, k.second, ObjectHandle<GameObject>(p.first),
                                    ObjectHandle<GameObject>(p.second)});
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
            doomed.reset();
        }
    }
    MarkTreeChanged();
}

}  // namespace Vostrel
