#pragma once

#include <cstdint>
#include <vector>

namespace Vostrel {

class GameClock;

// Why the run is paused. A reason may be on the stack several times.
enum class TimeManageE : std::int32_t { EVENT = 0, ASKGOORSTOP = 1, LEVELUP = 2, PAUSE = 3 };

// The process-wide clock keeper. Every pop-up or event that must stop the run pushes a reason;
// while any reason is on the stack the game runs at a thousandth of normal speed (not zero, so
// nothing that waits on game time is frozen for good).
class GeneralTimer {
public:
    static constexpr float kPausedTimeScale = 0.001f;

    explicit GeneralTimer(GameClock& clock);
    ~GeneralTimer();
    GeneralTimer(const GeneralTimer&) = delete;
    GeneralTimer& operator=(const GeneralTimer&) = delete;

    // The process-wide keeper: the first one made that still exists. A later copy works on its
    // own clock but never becomes the instance, so the first one stays in charge.
    static GeneralTimer* Instance();
    bool IsInstance() const { return Instance() == this; }
    GameClock& Clock() const { return clock_; }

    void TimeScaleAdd(TimeManageE reason);
    // Removes the first occurrence; nothing when the reason is absent.
    void TimeScaleRemove(TimeManageE reason);
    // Empties the stack: every run start, restart and return to the menu does this, so a
    // reason left behind by a closed scene cannot keep the next one paused.
    void AllTimeScaleRemove();

    const std::vector<TimeManageE>& TimeManageEList() const { return TimeManageEList_; }
    bool IsPaused() const { return !TimeManageEList_.empty(); }

    // Used by the offline catch-up of the gifts.
    bool LeftTimeChecked = false;

private:
    GameClock& clock_;
    std::vector<TimeManageE> TimeManageEList_;
};

}  // namespace Vostrel
