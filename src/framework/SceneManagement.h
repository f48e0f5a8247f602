#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Event.h"
#include "platform/GameClock.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace Vostrel {

// The game's three scenes.
inline constexpr std::string_view kTitleSceneName = "Title";
inline constexpr std::string_view kMainSceneName = "Main";
inline constexpr std::string_view kGameSceneName = "Game";

// A scene being loaded in the background. It prepares while frames run; with activation held
// back it waits at progress 0.9 until allowSceneActivation is set, then the switch happens at
// the end of that frame and progress becomes 1.
class AsyncSceneLoad {
public:
    bool allowSceneActivation = true;

    // 0 to 0.9 while preparing, 0.9 when ready and held back, 1 once the scene is active.
    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }
    // Replaced by a later load request before it could finish.
    bool IsCancelled() const { return cancelled_; }
    const std::string& SceneName() const { return sceneName_; }

private:
    friend class SceneManagement;
    std::string sceneName_;
    float progress_ = 0.0f;
    bool prepared_ = false;
    bool done_ = false;
    bool cancelled_ = false;
};

// Owns the world the game runs in and moves it from scene to scene.
//
// The world is one engine Scene with two holders at its top: the persistent holder
// ("DontDestroyOnLoad"), where the process-wide objects live for the whole process, and the
// current scene's holder (named after the scene), under which a registered builder creates
// the scene's objects. A scene change happens only at the end of a frame (a safe point): the
// pause stack is emptied, OnSceneChanging is raised, objects marked with DontDestroyOnLoad move to
// the persistent holder, the old scene's objects are destroyed (OnDisable, OnDestroy), the new
// scene is built and OnSceneLoaded is raised. Objects created straight under the world's root
// belong to no scene and are kept as well.
class SceneManagement {
public:
    // Creates the scene's objects under `sceneRoot`.
    using Builder = std::function<void(GameObject& sceneRoot)>;
    // Background work before a scene may activate, one call per frame; returns the fraction
    // of it done so far (1 when ready). Without one, a scene is ready after one frame.
    using Preparation = std::function<float()>;

    explicit SceneManagement(GameClock& clock = GameClock::Main());
    ~SceneManagement();
    SceneManagement(const SceneManagement&) = delete;
    SceneManagement& operator=(const SceneManagement&) = delete;

    // The manager the game runs under (the one created last and still alive), or null.
    static SceneManagement* Instance();

    void RegisterScene(std::string name, Builder build, Preparation prepare = {});
    bool HasScene(std::string_view name) const;

    // Switches to the scene at the end of the next frame to end. Unknown names are logged and
    // ignored. A newer request replaces one that has not happened yet.
    bool LoadScene(std::string_view name);
    // Starts preparing the scene in the background (see AsyncSceneLoad). Null for an unknown
    // name. The handle lives until the next load request.
    AsyncSceneLoad* LoadSceneAsync(std::string_view name);
    // A switch is waiting for the end of a frame (a direct load, or a background load).
    bool IsLoading() const;

    // One frame: advances the clock by `realDelta`, runs the world's frame, then the scene
    // switch if one is due.
    void Tick(RealTime realDelta);
    void Tick(float realDeltaSeconds) { Tick(RealTime::FromSeconds(realDeltaSeconds)); }
    // The same for a host that has already advanced the clock.
    void RunFrame();

    Scene& World() { return *world_; }
    GameClock& Clock() const { return world_->Clock(); }
    // The current scene's holder and name (null and empty before the first scene).
    GameObject* CurrentSceneRoot() const { return current_.Get(); }
    const std::string& CurrentSceneName() const { return currentName_; }
    // The holder of the process-wide objects.
    GameObject& PersistentRoot() { return *persistent_; }

    // Raised when a change of scene begins: once when it is asked for through the fader and
    // again at the switch itself, before OnSceneChanging. The game clock's pause stack listens
    // to it, so no pause reason of the old scene holds the fade or the next scene.
    Event<> OnSceneChangeStarting;

    // Keeps `object` (with its subtree) across scene changes: it moves to the persistent
    // holder at the next scene change.
    void DontDestroyOnLoad(GameObject& object);
    // Whether the object is, or will be at the next change, kept across scenes.
    bool IsPersistent(const GameObject& object) const;

    // Raised at a scene change before anything of the old scene goes: (old name, new name).
    Event<const std::string&, const std::string&> OnSceneChanging;
    // Raised once the new scene is built: its name.
    Event<const std::string&> OnSceneLoaded;

    // Quits: marks the application as quitting, then destroys the current scene and the
    // persistent objects (the empty holders remain). No more frames run afterwards.
    void Shutdown();
    bool IsShutDown() const { return shutDown_; }

    // Whether the application has begun to quit (the lazily created singletons answer null
    // from then on). Reset by a new SceneManagement, so each test starts fresh.
    static bool ApplicationIsQuitting();
    static void SetApplicationQuitting(bool quitting);

private:
    struct Registration {
        Builder build;
        Preparation prepare;
    };

    void EndOfFrame();
    void SwitchTo(const std::string& name);
    bool IsUnderPersistentRoot(const GameObject& object) const;

    std::unique_ptr<Scene> world_;
    GameObject* persistent_ = nullptr;
    ObjectHandle<GameObject> current_;
    std::string currentName_;
    std::map<std::string, Registration, std::less<>> scenes_;
    std::vector<ObjectHandle<GameObject>> keep_;

    std::string pendingDirect_;
    std::unique_ptr<AsyncSceneLoad> async_;
    std::vector<std::unique_ptr<AsyncSceneLoad>> finished_;
    bool shutDown_ = false;
    SceneManagement* previousInstance_ = nullptr;
};

}  // namespace Vostrel
