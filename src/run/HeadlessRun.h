#pragma once

#include <cstdint>
#include <memory>

#include "platform/Device.h"
#include "run/BotPlayer.h"
#include "run/GameManager.h"
#include "run/GameScene.h"
#include "run/RunRecord.h"

namespace Vostrel {

class GameClock;
class GameDataManager;
class GeneralTimer;
class IPreferences;
class ISaveLibrary;
class MemoryPreferences;
class MemorySaveLibrary;
class SceneManagement;
class ScopedServices;

// One run of the game without a window: its own clock, scenes, in-memory saved data and
// services, a fresh account, the gameplay streams seeded from the run's seed, and a fixed frame.
// Tests, the bot and replays drive it through the same inputs a player gives.
// What a run scene reports now: its floor, the character's gold, level, hit points and relics
// (the seed, dungeon, presses, time and end are the caller's to fill).
RunResult SceneResult(const GameScene& scene);

class HeadlessRun {
public:
    struct Options {
        std::uint64_t seed = 1;
        int dungeon = 0;
        float frameSeconds = 1.0f / 60.0f;
        ScreenSize screen{1080, 1920};
        GameSceneSettings settings;
        // The debris of destroyed cubes, which only shows: left out unless asked for.
        bool debris = false;
        // The other effects that only show (see Services::drawn): left out unless asked for.
        bool shown = false;
        // When given, the run plays on this saved game and these preferences (a career kept in
        // a data directory) instead of a fresh account in memory. They must outlive the run.
        ISaveLibrary* saves = nullptr;
        IPreferences* preferences = nullptr;
    };

    HeadlessRun(const RunContent& content, const Options& options);
    ~HeadlessRun();
    HeadlessRun(const HeadlessRun&) = delete;
    HeadlessRun& operator=(const HeadlessRun&) = delete;

    // Chooses the dungeon from the menu and runs frames until the run has started.
    bool Start();
    // One frame.
    void Frame();
    std::uint64_t FrameCount() const { return frames_; }
    double GameSeconds() const;
    double RealSeconds() const;

    // Gives an input as a player would (a button press, an offer taken, go or stop).
    // False when it had nothing to act on (no open choice, no such offer).
    bool Apply(const RunInput& input);

    // The run is over: the character's life came to zero and no revival followed (a revived
    // character plays on, and a later zero ends it again).
    bool Ended() const;
    // What brought the life to zero last.
    RunEndCause EndCause() const { return cause_; }
    int Presses() const { return presses_; }

    GameScene& Scene() { return scene_; }
    GameManager* Manager() const { return scene_.Manager; }
    Player* Character() const { return scene_.Character; }
    GameClock& Clock() const { return *clock_; }
    GameDataManager& Data() const { return *data_; }
    // The device the run asks for its screen (a test turns the window mid-run).
    FakeDevice& Device() const { return *device_; }

    // The run as the bot reads it.
    BotRunView BotView() const { return BotRunView(scene_, *clock_, frames_, Ended()); }

    // What the run reports now.
    RunResult Result() const;

private:
    void Built(GameScene& scene);
    void LifeZero(RunEndCause cause);

    RunContent content_;
    Options options_;
    std::unique_ptr<GameClock> clock_;
    std::unique_ptr<MemorySaveLibrary> saves_;
    std::unique_ptr<MemoryPreferences> preferences_;
    std::unique_ptr<FakeDevice> device_;
    std::unique_ptr<ScopedServices> services_;
    GeneralTimer* timer_ = nullptr;  // a process-wide object of the world
    std::unique_ptr<GameDataManager> data_;
    std::unique_ptr<SceneManagement> scenes_;
    GameScene scene_;
    std::uint64_t frames_ = 0;
    int presses_ = 0;
    bool lifeZero_ = false;
    RunEndCause cause_ = RunEndCause::NONE;
};

}  // namespace Vostrel
