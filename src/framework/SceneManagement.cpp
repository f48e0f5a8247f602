/*
 * Keeps one world holding the current scene's root and replaces that root at the end of a frame.
 * Load requests only record what is wanted; Tick and RunFrame first run the world and then
 * EndOfFrame, which does the switch, so the code asking for a load finishes its frame in the old
 * scene. Objects marked with DontDestroyOnLoad move under a separate root that a switch leaves
 * alone. After Shutdown, loads are refused and frames do nothing.
 */
#include "framework/SceneManagement.h"

#include <utility>

#include "platform/Log.h"
#include "platform/Math.h"

namespace Vostrel {

namespace {
SceneManagement* gInstance = nullptr;
bool gQuitting = false;
}  // namespace

// Managers nest: the newest becomes Instance() and the destructor puts the previous one back. That
// pointer is not owned, so they must end in reverse order of creation.
SceneManagement::SceneManagement(GameClock& clock)
    : world_(std::make_unique<Scene>("World", clock)), previousInstance_(gInstance) {
    persistent_ = &world_->Add<GameObject>("DontDestroyOnLoad");
    gInstance = this;
    gQuitting = false;
}

SceneManagement::~SceneManagement() {
    if (!shutDown_) {
        Shutdown();
    }
    // The world goes before gInstance is restored, so objects destroyed with it can still reach
    // this manager through Instance().
    world_.reset();
    if (gInstance == this) {
        gInstance = previousInstance_;
    }
}

SceneManagement* SceneManagement::Instance() {
    return gInstance;
}

bool SceneManagement::ApplicationIsQuitting() {
    return gQuitting;
}

void SceneManagement::SetApplicationQuitting(bool quitting) {
    gQuitting = quitting;
}

void SceneManagement::RegisterScene(std::string name, Builder build, Preparation prepare) {
    scenes_[std::move(name)] = Registration{std::move(build), std::move(prepare)};
}

bool SceneManagement::HasScene(std::string_view name) const {
    return scenes_.find(name) != scenes_.end();
}

bool SceneManagement::LoadScene(std::string_view name) {
    if (shutDown_) {
        return false;
    }
    if (!HasScene(name)) {
        Log::Error("Scene '" + std::string(name) + "' is not registered.");
        return false;
    }
    // The latest request wins: a direct load cancels an unfinished asynchronous one, just as
    // LoadSceneAsync clears a pending direct name.
    if (async_ && !async_->done_) {
        async_->cancelled_ = true;
    }
    pendingDirect_ = std::string(name);
    return true;
}

AsyncSceneLoad* SceneManagement::LoadSceneAsync(std::string_view name) {
    if (shutDown_) {
        return nullptr;
    }
    if (!HasScene(name)) {
        Log::Error("Scene '" + std::string(name) + "' is not registered.");
        return nullptr;
    }
    pendingDirect_.clear();
    if (async_ && !async_->done_) {
        async_->cancelled_ = true;
    }
    // Earlier handles stay valid: whoever started them may still look at them this frame.
    if (async_) {
        finished_.push_back(std::move(async_));
    }
    async_ = std::make_unique<AsyncSceneLoad>();
    async_->sceneName_ = std::string(name);
    return async_.get();
}

bool SceneManagement::IsLoading() const {
    return !pendingDirect_.empty() || (async_ && !async_->done_ && !async_->cancelled_);
}

void SceneManagement::Tick(RealTime realDelta) {
    if (shutDown_) {
        return;
    }
    world_->Tick(realDelta);
    EndOfFrame();
}

void SceneManagement::RunFrame() {
    if (shutDown_) {
        return;
    }
    world_->RunFrame();
    EndOfFrame();
}

void SceneManagement::EndOfFrame() {
    if (!pendingDirect_.empty()) {
        // The name is taken out before switching, so a LoadScene call made by a builder or handler
        // during SwitchTo stays pending for the next frame's end.
        const std::string name = std::exchange(pendingDirect_, {});
        SwitchTo(name);
        return;
    }
    if (!async_ || async_->done_ || async_->cancelled_) {
        return;
    }
    AsyncSceneLoad& load = *async_;
    if (!load.prepared_) {
        // Needs no end check: LoadSceneAsync accepts registered names only, and no method here
        // removes one.
        const Registration& registration = scenes_.find(load.sceneName_)->second;
        const float fraction = registration.prepare ? Clamp01(registration.prepare()) : 1.0f;
        // Preparation is asked once a frame and fills the first 0.9 of the progress: half done
        // reads 0.45. A prepared load waits at 0.9 until allowSceneActivation is set.
        load.progress_ = 0.9f * fraction;
        load.prepared_ = fraction >= 1.0f;
    }
    if (load.prepared_ && load.allowSceneActivation) {
        // The reference outlives a new LoadSceneAsync made during the switch, because that moves
        // the handle into finished_ without destroying the load.
        SwitchTo(load.sceneName_);
        load.progress_ = 1.0f;
        load.done_ = true;
    }
}

bool SceneManagement::IsUnderPersistentRoot(const GameObject& object) const {
    for (const GameObject* p = &object; p != nullptr; p = p->Parent()) {
        if (p == persistent_) {
            return true;
        }
    }
    return false;
}

// Only notes the object; its parent stays the same until the next SwitchTo moves it.
void SceneManagement::DontDestroyOnLoad(GameObject& object) {
    if (IsUnderPersistentRoot(object)) {
        return;
    }
    for (const ObjectHandle<GameObject>& kept : keep_) {
        if (kept.Refers(&object)) {
            return;
        }
    }
    keep_.emplace_back(&object);
}

// Unlike IsUnderPersistentRoot, this also counts objects marked but not yet moved, and their
// descendants, which will travel with them.
bool SceneManagement::IsPersistent(const GameObject& object) const {
    for (const GameObject* p = &object; p != nullptr; p = p->Parent()) {
        if (p == persistent_) {
            return true;
        }
        for (const ObjectHandle<GameObject>& kept : keep_) {
            if (kept.Refers(p) && kept.IsAlive()) {
                return true;
            }
        }
    }
    return false;
}

void SceneManagement::SwitchTo(const std::string& name) {
    const auto found = scenes_.find(name);
    if (found == scenes_.end()) {
        return;
    }
    const std::string from = currentName_;
    OnSceneChangeStarting.Raise();
    OnSceneChanging.Raise(from, name);

    // Process-wide objects leave the old scene before it goes.
    std::vector<ObjectHandle<GameObject>> keep = std::move(keep_);
    keep_.clear();
    for (ObjectHandle<GameObject>& kept : keep) {
        GameObject* object = kept.Get();
        // An object whose marked ancestor was moved earlier in this loop is already under the root
        // and keeps its place below that ancestor.
        if (object != nullptr && !IsUnderPersistentRoot(*object)) {
            object->SetParent(persistent_, true);
        }
    }

    if (GameObject* old = current_.Get()) {
        Destroy(old);
    }
    world_->FlushDestroyed();

    GameObject& root = world_->Add<GameObject>(name);
    // Set before the builder runs, so code it calls already finds the new scene current;
    // OnSceneLoaded waits until the build is done.
    current_ = &root;
    currentName_ = name;
    if (found->second.build) {
        found->second.build(root);
    }
    OnSceneLoaded.Raise(name);
}

void SceneManagement::Shutdown() {
    if (shutDown_) {
        return;
    }
    // Both flags are set before anything is destroyed, so teardown code sees the application
    // quitting and cannot start another load.
    shutDown_ = true;
    gQuitting = true;
    pendingDirect_.clear();
    if (GameObject* old = current_.Get()) {
        Destroy(old);
    }
    world_->FlushDestroyed();
    // The holder itself stays (empty), so late callers still find a valid root.
    for (GameObject* object : persistent_->Children()) {
        Destroy(object);
    }
    world_->FlushDestroyed();
    keep_.clear();
}

}  // namespace Vostrel
