#pragma once

#include <utility>

#include "framework/SceneManagement.h"
#include "platform/GameObject.h"

namespace Vostrel {

// Process-wide objects: the first instance becomes Instance() and is kept across scene
// changes; a copy created later (every scene that carries one for a cold start brings one)
// destroys itself as it wakes. Derive as
//
//     class SoundManager : public PersistentInstance<SoundManager> { ... };
//     class SingleTonCanvas : public PersistentInstance<SingleTonCanvas, Canvas> { ... };
//
// and put start-up work in AwakeInstance(), which runs for the surviving instance only. A
// discarded copy reports IsDuplicate(); it is switched off before its OnEnable could run.
template <class T, class Base = GameObject>
class PersistentInstance : public Base {
public:
    using Base::Base;
    ~PersistentInstance() override {
        if (self_ == this) {
            self_ = nullptr;
        }
    }

    // The instance, or null before one woke or once it is destroyed.
    static T* Instance() {
        return self_ != nullptr && !self_->IsDestroyed() ? static_cast<T*>(self_) : nullptr;
    }
    bool IsDuplicate() const { return duplicate_; }

protected:
    void Awake() final {
        if (Instance() != nullptr && self_ != this) {
            duplicate_ = true;
            Destroy(this);
            return;
        }
        self_ = this;
        if (SceneManagement* scenes = SceneManagement::Instance()) {
            scenes->DontDestroyOnLoad(*this);
        }
        Base::Awake();
        AwakeInstance();
    }
    // Awake of the surviving instance.
    virtual void AwakeInstance() {}

private:
    static inline PersistentInstance* self_ = nullptr;
    bool duplicate_ = false;
};

// Scene managers: published as Instance() from creation until they are destroyed (with their
// scene). A newer one replaces an older one that is still alive.
//
//     class GameManager : public SceneInstance<GameManager> { ... };
template <class T, class Base = GameObject>
class SceneInstance : public Base {
public:
    template <class... Args>
    explicit SceneInstance(Args&&... args) : Base(std::forward<Args>(args)...) {
        self_ = this;
    }
    ~SceneInstance() override {
        if (self_ == this) {
            self_ = nullptr;
        }
    }

    // The instance, or null when there is none or it has been destroyed.
    static T* Instance() {
        return self_ != nullptr && !self_->IsDestroyed() ? static_cast<T*>(self_) : nullptr;
    }

private:
    static inline SceneInstance* self_ = nullptr;
};

// The empty process-wide holder: exists once, like the other process-wide objects.
class SingleTonManager : public PersistentInstance<SingleTonManager> {
public:
    SingleTonManager() : PersistentInstance("SingleTonManager") {}
};

}  // namespace Vostrel
