/*
 * Slows the game clock while pause reasons are on a stack, and runs the one-second routine that
 * counts down the account's timers. Waking hooks the stack to scene changes, then Start launches
 * the routine unless this copy is a duplicate. A tick saves when its counter is full, then ages
 * the records held by GameDataManager and PreventMultipleSave, skipping whichever does not exist.
 * The quit stamp goes through WriteTimeStamp, which the periodic save shares.
 */
#include "progress/GeneralTimer.h"

#include <algorithm>
#include <climits>

#include "framework/SceneManagement.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "progress/GameDataManager.h"
#include "progress/PreventMultipleSave.h"

namespace Vostrel {

namespace {

// A timer that runs down one second at a time and stops at 0.
void CountDown(int& seconds) {
    if (seconds > 0) {
        --seconds;
    }
}

}  // namespace

GeneralTimer::GeneralTimer(GameClock& clock) : PersistentInstance("GeneralTimer"), clock_(clock) {}

GeneralTimer::~GeneralTimer() {
    // The remembered pointer is only compared, not followed, so a scene manager that was destroyed
    // or replaced earlier is not touched here.
    if (SceneManagement* scenes = SceneManagement::Instance();
        scenes != nullptr && scenes == scenes_) {
        scenes->OnSceneChangeStarting.UnsubscribeAllOf(this);
    }
}

void GeneralTimer::ListenToSceneChanges(SceneManagement& scenes) {
    // A pause reason left by the old scene must not hold the next one.
    scenes_ = &scenes;
    scenes.OnSceneChangeStarting.Subscribe(DelegateKey::Tagged(this, 1),
                                           [this] { AllTimeScaleRemove(); });
}

void GeneralTimer::TimeScaleAdd(TimeManageE reason) {
    clock_.SetTimeScale(kPausedTimeScale);
    // Repeats are kept: after LEVELUP is added twice, one removal leaves one entry and the clock
    // stays slow.
    TimeManageEList_.push_back(reason);
}

void GeneralTimer::TimeScaleRemove(TimeManageE reason) {
    const auto it = std::find(TimeManageEList_.begin(), TimeManageEList_.end(), reason);
    if (it != TimeManageEList_.end()) {
        TimeManageEList_.erase(it);
    }
    // Runs even when the reason was not found, so removing from an empty stack also sets the scale
    // back to 1.
    if (TimeManageEList_.empty()) {
        clock_.SetTimeScale(1.0f);
    }
}

void GeneralTimer::AllTimeScaleRemove() {
    TimeManageEList_.clear();
    clock_.SetTimeScale(1.0f);
}

void GeneralTimer::AwakeInstance() {
    if (&GetScene()->Clock() != &clock_) {
        // The tick waits on the scene's clock; pausing another clock would not slow it.
        Log::Error("GeneralTimer: keeps a different clock from the one its scene runs on");
    }
    if (SceneManagement* scenes = SceneManagement::Instance()) {
        ListenToSceneChanges(*scenes);
    }
}

void GeneralTimer::Start() {
    // A second tick would take two seconds off the shared records for each one that passes.
    if (IsDuplicate()) {
        return;
    }
    StartRoutine(CoTimer());
}

void GeneralTimer::OnDestroy() {
    // Fallback for a quit that did not go through OnApplicationQuit. Because stamped_ is set only
    // after a successful write, a stamp that failed earlier is tried once more here.
    if (!IsDuplicate() && !stamped_ && SceneManagement::ApplicationIsQuitting()) {
        OnApplicationQuit();
    }
}

Routine GeneralTimer::CoTimer() {
    Log::Info("StartTImer!");
    while (true) {
        // The tick comes before the first wait, so the tenth run, the first to save, comes nine
        // waits after the first.
        TickOnce();
        co_await Wait(kTickSeconds);
    }
}

void GeneralTimer::TickOnce() {
    ++tickCount_;
    GameDataManager* manager = GameDataManager::Instance();
    PreventMultipleSave* guard = PreventMultipleSave::Instance();

    ++saveCounter_;
    // Saving comes before the countdowns below, so the records written hold the values left by the
    // previous tick.
    if (saveCounter_ % kSaveEvery == 0) {
        if (manager != nullptr) {
            manager->SaveBasicData();
        }
        if (guard != nullptr) {
            guard->Save();
        }
        // A crash leaves no quit stamp: the last periodic one keeps the next start from
        // counting the whole session as time away. Not before this start's catch-up has read
        // the stamp it found, or the time away would be lost.
        if (LeftTimeChecked) {
            WriteTimeStamp();
        }
        saveCounter_ = 0;
    }

    if (manager != nullptr) {
        int& played = manager->GameData._StatisticsData.WholePlayingTime;
        // Held at INT_MAX, since overflowing a signed int is undefined.
        if (played < INT_MAX) {
            ++played;
        }
    }

    // Placed before the early return so that the cloud period keeps running without a
    // GameDataManager.
    if (guard != nullptr) {
        guard->TickOneSecond();
    }

    if (manager == nullptr) {
        return;
    }
    BasicData& data = manager->GameData._BasicData;
    CountDown(data.GetRandomItemCoolTime);
    CountDown(data.GetCostumeCoolTime);
    CountDown(data.StatRandomUpgradeCoolTime);
    CountDown(data.DiaAdsCoolTime);

    // A timer at 1 drops to 0 in this tick; the next tick finds it below 1, starts a new period at
    // 86400 and clears the gift's progress.
    if (data.SpecialGiftRefreshLeftTime < 1) {
        data.SpecialGiftRefreshLeftTime = kDaySeconds;
        data.SpecialGiftGetted = false;
        data.SpecialGiftPlayAdsTime = 0;
        data.SpecialGiftPlayTime = 0;
    } else {
        --data.SpecialGiftRefreshLeftTime;
    }

    if (data.OneDayAdsRefreshLeftTime < 1) {
        data.OneDayAdsRefreshLeftTime = kDaySeconds;
        data.OnedayAdsCount = 0;
    } else {
        --data.OneDayAdsRefreshLeftTime;
    }

    CountDown(data.NormalChestFreeVideoLeftTime);
    CountDown(data.RareChestFreeVideoLeftTime);
}

std::int32_t GeneralTimer::TimeStampOf(const LocalDateTime& now) {
    const std::int64_t seconds = now.LocalSeconds() - CivilSeconds(2018, 1, 1, 0, 0, 0);
    // One day and ten seconds after the start of 2018 gives 86410. The clamp must come before the
    // cast; int32 seconds from 2018 last into 2086.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(seconds, INT32_MIN, INT32_MAX));
}

bool GeneralTimer::WriteTimeStamp() {
    IPreferences* preferences = Services::Get().preferences;
    const IDevice* device = Services::Get().device;
    if (preferences == nullptr || device == nullptr) {
        Log::Error("GeneralTimer: no preferences or device; the quit time is not stored");
        return false;
    }
    preferences->SetInt(TIMESTAMPKEY, TimeStampOf(device->Now()));
    if (!preferences->Flush()) {
        Log::Error("GeneralTimer: the quit time could not be written");
        return false;
    }
    return true;
}

void GeneralTimer::OnApplicationQuit() {
    // A failed write leaves the flag clear, which lets OnDestroy try again.
    if (WriteTimeStamp()) {
        stamped_ = true;
    }
}

}  // namespace Vostrel
