#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "framework/SingleInstance.h"
#include "platform/GameClock.h"
#include "platform/Routine.h"

namespace Vostrel {

struct LocalDateTime;

// Why the run is paused. A reason may be on the stack several times.
enum class TimeManageE : std::int32_t { EVENT = 0, ASKGOORSTOP = 1, LEVELUP = 2, PAUSE = 3 };

// The process-wide clock keeper. Every pop-up or event that must stop the run pushes a reason;
// while any reason is on the stack the game runs at a thousandth of normal speed (not zero, so
// nothing that waits on game time is frozen for good).
//
// In a scene it is also the game's one-second tick: play time, the periodic save, and the
// cooldowns and daily periods of the meta-game all count down here. The tick waits in game
// time, so a pause slows it a thousandfold like everything else. When the application quits
// it leaves a time stamp from which the next start works out how long the game was away.
class SceneManagement;

class GeneralTimer : public PersistentInstance<GeneralTimer> {
public:
    static constexpr float kPausedTimeScale = 0.001f;
    // The tick's period, in game time.
    static constexpr float kTickSeconds = 1.0f;
    // The tick saves when its counter reaches this (the ninth tick after start, then every
    // tenth).
    static constexpr int kSaveEvery = 10;
    // Length of the daily periods (special gift, advert allowance).
    static constexpr int kDaySeconds = 86400;
    // Preference: whole seconds from 2018-01-01 00:00 local time to the last quit.
    static constexpr const char* TIMESTAMPKEY = "TIMESTAMP";

    explicit GeneralTimer(GameClock& clock = GameClock::Main());
    ~GeneralTimer() override;

    // ----- pause stack
    void TimeScaleAdd(TimeManageE reason);
    // Removes the first occurrence; nothing when the reason is absent.
    void TimeScaleRemove(TimeManageE reason);
    // Empties the stack: every run start, restart and return to the menu does this, so a
    // reason left behind by a closed scene cannot keep the next one paused.
    void AllTimeScaleRemove();
    // Empties the pause stack whenever `scenes` begins a change of scene. The surviving
    // instance does this by itself for the manager it wakes under.
    void ListenToSceneChanges(SceneManagement& scenes);

    const std::vector<TimeManageE>& TimeManageEList() const { return TimeManageEList_; }
    bool IsPaused() const { return !TimeManageEList_.empty(); }
    // Whether `reason` is among the reasons holding the clock.
    bool Holds(TimeManageE reason) const {
        return std::find(TimeManageEList_.begin(), TimeManageEList_.end(), reason) !=
               TimeManageEList_.end();
    }

    // Used by the offline catch-up of the gifts.
    bool LeftTimeChecked = false;

    // ----- quitting
    // Stores "TIMESTAMP" (the local time now) in the preferences and flushes them. The program
    // calls it when the application quits; quitting through the scene management does it too
    // (once). Nothing else is written: the tick's own saves keep the counters.
    void OnApplicationQuit();
    // Stores "TIMESTAMP" now and flushes the preferences; the periodic save does it too.
    bool WriteTimeStamp();
    // The stamp for a moment: whole local seconds since 2018-01-01 00:00, held to int32.
    static std::int32_t TimeStampOf(const LocalDateTime& now);

    // ----- tick, for the developer panel and tests
    // Runs of the tick so far, and its save counter.
    int TickCount() const { return tickCount_; }
    int SaveCounter() const { return saveCounter_; }

protected:
    // Registers as the pause stack that scene changes empty.
    void AwakeInstance() override;
    // Starts the tick.
    void Start() override;
    void OnDestroy() override;

private:
    Routine CoTimer();
    // One run of the tick.
    void TickOnce();

    GameClock& clock_;
    SceneManagement* scenes_ = nullptr;
    std::vector<TimeManageE> TimeManageEList_;
    int saveCounter_ = 0;
    int tickCount_ = 0;
    bool stamped_ = false;
};

}  // namespace Vostrel
