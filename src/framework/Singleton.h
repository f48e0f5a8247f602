#pragma once

#include <mutex>
#include <string>

#include "framework/SceneManagement.h"
#include "framework/TypeName.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace Vostrel {

namespace detail {

// The lazy look-up behind Singleton and SuperSimpleSingleTon.
template <class T>
T* LazyInstance(ObjectHandle<T>& registered, std::mutex& lock, bool persistent) {
    if (SceneManagement::ApplicationIsQuitting()) {
        Log::Warning("[Singleton] Instance '" + ReadableTypeName<T>() +
                     "' already destroyed. Returning null.");
        return nullptr;
    }
    std::lock_guard<std::mutex> guard(lock);
    if (T* live = registered.Get()) {
        return live;
    }
    SceneManagement* scenes = SceneManagement::Instance();
    if (scenes == nullptr) {
        Log::Error("[Singleton] No scenes to create '" + ReadableTypeName<T>() + "' in.");
        return nullptr;
    }
    if (T* found = scenes->World().template FindObjectOfType<T>()) {
        registered = found;
        return found;
    }
    GameObject* home = persistent ? &scenes->PersistentRoot() : scenes->CurrentSceneRoot();
    if (home == nullptr) {
        home = &scenes->PersistentRoot();
    }
    T& made = home->AddChild<T>();
    made.SetName(ReadableTypeName<T>() + " (Singleton)");
    registered = &made;
    return &made;
}

}  // namespace detail

// A lazily created process-wide instance: Instance() returns the registered one, else the
// first active T in the world, else creates one (named "<type> (Singleton)") that is kept
// across scene changes. Once the application has begun to quit it logs and answers null, so
// code running during teardown cannot bring a manager back to life.
template <class T>
class Singleton : public GameObject {
public:
    using GameObject::GameObject;

    static T* Instance() { return detail::LazyInstance<T>(registered_, lock_, true); }

private:
    static inline ObjectHandle<T> registered_;
    static inline std::mutex lock_;
};

// The same look-up, but an instance it creates belongs to the current scene and goes with it.
template <class T>
class SuperSimpleSingleTon : public GameObject {
public:
    using GameObject::GameObject;

    static T* Instance() { return detail::LazyInstance<T>(registered_, lock_, false); }

private:
    static inline ObjectHandle<T> registered_;
    static inline std::mutex lock_;
};

}  // namespace Vostrel
