#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "board/CubeLocation.h"
#include "platform/DataPaths.h"
#include "platform/Device.h"
#include "platform/Math.h"
#include "run/GameScene.h"

namespace Vostrel {

class FileSaveLibrary;
class GameClock;
class GameDataManager;
class IAudio;
class IHaptics;
class IPreferences;
class JsonPreferences;
class LocalGameServices;
class LocalNativeAlert;
class NullAudio;
class PreventMultipleSave;
class SceneManagement;
class ScopedServices;
class SimulatedRewardedVideo;
class UiFocus;
class UINode;
struct GameContent;

// What a program hands the game when it starts it.
struct GameApplicationOptions {
    // --data-dir; empty: $CUBEDIVE_DATA_DIR, else the XDG data directory.
    std::string dataDir;
    // The authored content; empty: the content the build was made with.
    std::filesystem::path contentDir;
    // That content already loaded and checked by LoadGameContent (the front end checks it
    // before it opens a window, and draws its art); empty: it is loaded here.
    std::shared_ptr<GameContent> content;
    // Seeds both random streams (scripted runs, screenshots); without it they keep their
    // entropy seed.
    std::optional<std::uint64_t> seed;
    // The front end's sound player and haptics; without them the game plays silently.
    IAudio* audio = nullptr;
    IHaptics* haptics = nullptr;
    // The size of the area the game is drawn in, in pixels (the run's screen fitting reads it).
    ScreenSize screen{1080, 1920};
    // Real seconds the local game services take to sign in (tests shorten it).
    float signInSeconds = 1.0f;
};

// The game as a process runs it, without any window: finds this user's directories, opens the
// saved game (refusing a second copy of the game on the same directory) and the preferences,
// installs the device services, loads and checks all authored content once, creates the
// process-wide objects, registers the three scenes and starts at the title. The SDL front end
// and headless drivers run it frame by frame and feed it the player's input.
class GameApplication {
public:
    // The exit status of a start that could not go ahead (after one clear message).
    static constexpr int kBadStart = 2;

    struct OpenResult {
        std::unique_ptr<GameApplication> app;
        // One message: which file or directory, and what is wrong with it.
        std::string error;
    };
    static OpenResult Open(const GameApplicationOptions& options);

    ~GameApplication();
    GameApplication(const GameApplication&) = delete;
    GameApplication& operator=(const GameApplication&) = delete;

    // One frame of `realDeltaSeconds` of wall-clock time.
    void Tick(float realDeltaSeconds);

    // ----- input, as the player gives it
    enum class PointerPhase { Down, Up, Move, Cancel };
    // A press, release or move of the mouse or a finger at a canvas point (1080 x 1920, y
    // upward). `pixelsPerUnit` is how many screen pixels a canvas unit spans: the menu's
    // swipes are measured in screen pixels.
    void Pointer(PointerPhase phase, Vector2 canvasPoint, float pixelsPerUnit = 0.5f);
    // An arrow key (or the d-pad): while a window is on top (a pop-up, a dungeon event, the
    // menu) it moves the focus between the window's buttons; otherwise down, left and right
    // press the run's move buttons (PressMoveButton). False when nothing took it.
    bool MoveKey(DIRECT direction);
    // Presses the run's on-screen move button of that direction, as a tap on it would (so
    // nothing happens while a pop-up, the tutorial's page or the fader covers it). False when
    // nothing took it.
    bool PressMoveButton(DIRECT direction);
    // A whole swipe in one go (scripted input): the same as a quick drag across the screen.
    enum class SwipeDirection { Left, Right, Up, Down };
    void Swipe(SwipeDirection direction);
    // The confirm key: presses the focused button of the window on top; without one, turns the
    // tutorial's page in a run, takes an open dungeon event's confirm choice (as a tap on it
    // would), dives from the menu's game pane.
    void Confirm();
    // The device's back key: does what the window on top does to go back (closes it, says
    // no, declines), pauses a run, asks to quit in the menu; closes the local services' and the
    // advert's screens first. On the title it does nothing: the menu is a moment away.
    void BackKey();
    // The window lost (false) or regained the focus: losing it pauses a run that is under way.
    void FocusChanged(bool focused);

    // The player asked to quit (the exit pop-up, the back key on the title).
    bool QuitRequested() const { return device_.QuitRequested(); }
    // Leaves the time stamp of the quit and destroys every scene object. Idempotent; the
    // destructor does it when nobody did.
    void Quit();
    bool HasQuit() const { return quit_; }

    SceneManagement& Scenes() { return *scenes_; }
    LocalDevice& Device() { return device_; }
    IPreferences& Preferences();
    GameDataManager& Data() { return *data_; }
    const GameContent& Content() const { return *content_; }
    const DataPaths& Paths() const { return paths_; }
    // The name of the scene shown now ("" before the title is built).
    const std::string& SceneName() const;
    // The pieces of the run scene built last; only meaningful while the "Game" scene is shown.
    const GameScene& Run() const { return run_; }
    bool InRun() const;
    // The keyboard's focus over the windows.
    UiFocus& Focus() { return *focus_; }

private:
    GameApplication() = default;
    std::string Start(const GameApplicationOptions& options);
    void CreateProcessObjects(const GameApplicationOptions& options);
    void RegisterScenes();
    void RunBuilt(GameScene& scene);
    // Presses a button as a tap on its middle would: false when something covers it.
    bool PressLikeATap(UINode* button);

    DataPaths paths_;
    std::unique_ptr<FileSaveLibrary> saves_;
    std::unique_ptr<JsonPreferences> preferences_;
    LocalDevice device_;
    std::unique_ptr<NullAudio> silence_;
    std::unique_ptr<ScopedServices> services_;
    std::shared_ptr<GameContent> content_;
    std::unique_ptr<GameClock> clock_;
    std::unique_ptr<GameDataManager> data_;
    std::unique_ptr<PreventMultipleSave> cloudGuard_;
    std::unique_ptr<SceneManagement> scenes_;
    LocalGameServices* gameServices_ = nullptr;
    LocalNativeAlert* alerts_ = nullptr;
    SimulatedRewardedVideo* adverts_ = nullptr;
    UiFocus* focus_ = nullptr;
    GameScene run_;
    bool quit_ = false;
};

}  // namespace Vostrel
