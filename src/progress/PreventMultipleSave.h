#pragma once

namespace Vostrel {

class ISaveLibrary;

// The daily allowance of cloud saves: three uploads in a rolling 24-hour period, measured by
// the clock's tick (and the time away, taken off at the next start). Both numbers are kept in
// the key-based save library and read when the guard is made. One per process: the first one
// constructed becomes Instance() and loads; a later copy stays idle and never writes.
class PreventMultipleSave {
public:
    static constexpr const char* OnedaySavedTimeKey = "OnedaySavedTime";
    static constexpr const char* OnedaySaveRefreshTimeKey = "OnedaySaveRefreshTime";
    static constexpr int kSavesPerPeriod = 3;
    static constexpr int kPeriodSeconds = 86400;

    // Uses the save library registered in Services.
    PreventMultipleSave();
    explicit PreventMultipleSave(ISaveLibrary& saves);
    ~PreventMultipleSave();
    PreventMultipleSave(const PreventMultipleSave&) = delete;
    PreventMultipleSave& operator=(const PreventMultipleSave&) = delete;

    static PreventMultipleSave* Instance();
    bool IsInstance() const { return Instance() == this; }

    // Cloud saves left in the current period.
    int OnedaySaveTimeLeft = kSavesPerPeriod;
    // Seconds until the period ends.
    int OnedaySaveTime_RefreshTime = kPeriodSeconds;

    // Uses one save of the period and stores both numbers.
    void CloudSave();
    // Stores both numbers. False when a write failed (or this copy is idle).
    bool Save();

    // One second of the clock's tick: the period runs down, and once it has run out a new one
    // begins with the full allowance.
    void TickOneSecond();

private:
    explicit PreventMultipleSave(ISaveLibrary* saves);
    void Load();

    ISaveLibrary* saves_ = nullptr;
    bool idle_ = false;
};

}  // namespace Vostrel
