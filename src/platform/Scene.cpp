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
    GameObject::HierarchyChanged();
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
    GameObject::HierarchyChanged();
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
            GameObject::HierarchyChanged();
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

// The phases walk this list in place: it is rebuilt only here, when the next phase begins, so
// objects made during a phase join at the next one and the memory of objects destroyed
// during it stays valid until the end of the frame.
const std::vector<GameObject*>& Scene::Snapshot() {
    if (treeChanged_) {
        cache_.clear();
        subtreeEnd_.clear();
        // The root runs no handlers.
        for (auto& child : root_->children_) {
            CollectSnapshot(*child);
        }
        toStart_.clear();
        toUpdate_.clear();
        toFixedUpdate_.clear();
        toLateUpdate_.clear();
        for (GameObject* o : cache_) {
            if (!o->started_) {
                toStart_.push_back(o);
            }
            if (!o->noUpdate_) {
                toUpdate_.push_back(o);
            }
            if (!o->noFixedUpdate_) {
                toFixedUpdate_.push_back(o);
            }
            if (!o->noLateUpdate_) {
                toLateUpdate_.push_back(o);
            }
        }
        treeChanged_ = false;
    }
    return cache_;
}

void Scene::CollectSnapshot(GameObject& object) {
    const std::size_t at = cache_.size();
    cache_.push_back(&object);
    subtreeEnd_.push_back(0);
    for (auto& child : object.children_) {
        CollectSnapshot(*child);
    }
    subtreeEnd_[at] = cache_.size();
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
    const float dt = clock_->DeltaTime();
    ForEachListed(
        toUpdate_, [](const GameObject& o) { return !o.noUpdate_; },
        [&](GameObject* o) {
            if (o->started_ && o->scene_ == this) {
                o->Update(dt);
            }
        });

    phase_ = FramePhase::Routines;
    ForEachActive([&](GameObject* o) {
        if (!o->routines_.empty() && o->scene_ == this && o->ActiveInHierarchy()) {
            o->RunRoutinesDue(1);
        }
    });

    phase_ = FramePhase::LateUpdate;
    ForEachListed(
        toLateUpdate_, [](const GameObject& o) { return !o.noLateUpdate_; },
        [&](GameObject* o) {
            if (o->started_ && o->scene_ == this) {
                o->LateUpdate();
            }
        });

    phase_ = FramePhase::Tweens;
    {
        const std::vector<GameObject*>& objects = Snapshot();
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
        ForEachListed(
            toStart_, [](const GameObject& o) { return !o.started_; },
            [&](GameObject* o) {
                if (!o->started_ && o->enabled_ && o->scene_ == this) {
                    o->started_ = true;
                    any = true;
                    o->Start();
                }
            });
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
    ForEachListed(
        toFixedUpdate_, [](const GameObject& o) { return !o.noFixedUpdate_; },
        [&](GameObject* o) {
            if (o->started_ && o->scene_ == this) {
                o->FixedUpdate();
            }
        });
    IntegrateBodies();
    TestTriggers();
    ForEachActive([&](GameObject* o) {
        if (!o->routines_.empty() && o->scene_ == this && o->ActiveInHierarchy()) {
            o->RunRoutinesDue(0);
        }
    });
    clock_->EndFixedStep();
    phase_ = FramePhase::Idle;
}

void Scene::IntegrateBodies() {
    const float step = clock_->FixedDeltaTime();
    ForEachActive([&](GameObject* o) {
        Body* body = o->body_.get();
        if (body == nullptr || !body->simulated || o->scene_ != this) {
            return;
        }
        const Vector3 move = body->Integrate(gravity_, step);
        if (move != Vector3::Zero()) {
            o->SetPosition(o->Position() + move);
        }
    });
}

void Scene::TestTriggers() {
    // Buffers kept between steps: the test runs every fixed step.
    std::vector<PlacedVolume>& volumes = triggerVolumes_;
    std::vector<TriggerParticipant>& participants = triggerParticipants_;
    std::vector<TriggerPair>& touching = triggerTouching_;
    volumes.clear();
    participants.clear();
    touching.clear();
    ForEachActive([&](GameObject* o) {
        if (o->triggers_.empty() || o->scene_ != this) {
            return;
        }
        const std::size_t first = volumes.size();
        const Vector3 position = o->Position();
        const Vector3 scale = o->LossyScale();
        for (const TriggerVolume& v : o->triggers_) {
            if (v.enabled) {
                volumes.push_back(Place(v, position.XY(), scale.XY()));
            }
        }
        if (volumes.size() > first) {
            participants.push_back(TriggerParticipant{o, first, volumes.size()});
        }
    });

    for (std::size_t i = 0; i < participants.size(); ++i) {
        for (std::size_t j = i + 1; j < participants.size(); ++j) {
            bool overlap = false;
            for (std::size_t a = participants[i].first; a < participants[i].end && !overlap; ++a) {
                for (std::size_t b = participants[j].first; b < participants[j].end; ++b) {
                    if (Overlaps(volumes[a], volumes[b])) {
                        overlap = true;
                        break;
                    }
                }
            }
            if (overlap) {
                touching.push_back(TriggerPair{participants[i].object, participants[j].object});
            }
        }
    }
    auto key = [](const GameObject* a, const GameObject* b) {
        return std::make_pair(std::min(a->InstanceId(), b->InstanceId()),
                              std::max(a->InstanceId(), b->InstanceId()));
    };
    auto isTouching = [&](const Contact& c) {
        return std::any_of(touching.begin(), touching.end(), [&](const TriggerPair& p) {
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
    for (const TriggerPair& p : touching) {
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
