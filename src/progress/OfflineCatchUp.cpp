/*
 * Works out how long the game was away from the stored stamp and applies that time to the saved
 * timers. Run drives the sequence: AwaySeconds reads the stamp, the new one replaces it, Apply
 * ages the records, TimeRewardGold sets the payment, and both records are saved. The stamp has to
 * be read before it is overwritten, or the time away would be lost.
 */
#include "progress/OfflineCatchUp.h"

#include <algorithm>
#include <climits>
#include <string>

#include "platform/Log.h"
#include "platform/Preferences.h"
#include "progress/GCP_Stat.h"
#include "progress/GameConstProperty.h"
#include "progress/GameDataManager.h"
#include "progress/GeneralTimer.h"
#include "progress/PreventMultipleSave.h"
#include "progress/StatShop.h"

namespace Vostrel::OfflineCatchUp {

namespace {

void CountDown(int& seconds, std::int64_t away) {
    // A timer of 100 after 250 seconds away would be -150 and stops at 0. The subtraction is done
    // in 64 bits, so a long absence cannot wrap it.
    seconds = static_cast<int>(std::max<std::int64_t>(0, seconds - away));
}

}  // namespace

int DailyTimerAfter(int t, std::int64_t away, bool& wrapped) {
    wrapped = false;
    const std::int64_t left = static_cast<std::int64_t>(t) - away;
    if (left > 0) {
        return static_cast<int>(left);
    }
    wrapped = true;
    // With t at 1000 and 90000 seconds away, the remainder is 3600 and 1000 - 3600 is -2600, which
    // becomes 83800. That matches a period that ended after 1000 seconds and has run 89000 seconds
    // since. When t equals the time away, a fresh period of 86400 begins.
    std::int64_t next = static_cast<std::int64_t>(t) - away % kDaySeconds;
    if (next <= 0) {
        next += kDaySeconds;
    }
    // A saved timer beyond a day (repaired on load, but never trusted here) stays in range.
    return static_cast<int>(std::clamp<std::int64_t>(next, 1, kDaySeconds));
}

int TimeRewardGold(std::int64_t away, int level) {
    // Exactly 3600 seconds still pays nothing, while 3601 pays one hour.
    if (away <= kHourSeconds || level <= 0) {
        return 0;
    }
    // Part hours are dropped: 7199 seconds count as 1 hour, and anything from 36000 up counts as
    // 10.
    const std::int64_t hours = std::min(away, kMaxRewardSeconds) / kHourSeconds;
    const std::int64_t gold = static_cast<std::int64_t>(GCP_Stat::Stat_TimeReward(level)) * hours;
    // The cap is applied to the 64-bit product, before it is narrowed to int.
    return static_cast<int>(std::min<std::int64_t>(gold, GameConstProperty::MaxGold));
}

void Apply(BasicData& data, PreventMultipleSave* guard, std::int64_t away) {
    if (away < 1) {
        return;
    }
    bool wrapped = false;
    if (guard != nullptr) {
        guard->OnedaySaveTime_RefreshTime =
            DailyTimerAfter(guard->OnedaySaveTime_RefreshTime, away, wrapped);
        // The flag is shared by the daily timers below and reset by each call, so it must be read
        // before the next DailyTimerAfter.
        if (wrapped) {
            guard->OnedaySaveTimeLeft = PreventMultipleSave::kSavesPerPeriod;
        }
    }
    CountDown(data.GetRandomItemCoolTime, away);
    CountDown(data.GetCostumeCoolTime, away);
    CountDown(data.StatRandomUpgradeCoolTime, away);
    CountDown(data.DiaAdsCoolTime, away);

    data.SpecialGiftRefreshLeftTime =
        DailyTimerAfter(data.SpecialGiftRefreshLeftTime, away, wrapped);
    if (wrapped) {
        data.SpecialGiftGetted = false;
        data.SpecialGiftPlayAdsTime = 0;
        data.SpecialGiftPlayTime = 0;
    }
    data.OneDayAdsRefreshLeftTime = DailyTimerAfter(data.OneDayAdsRefreshLeftTime, away, wrapped);
    if (wrapped) {
        data.OnedayAdsCount = 0;
    }
    CountDown(data.NormalChestFreeVideoLeftTime, away);
    CountDown(data.RareChestFreeVideoLeftTime, away);
}

std::optional<std::int64_t> AwaySeconds(const IPreferences& preferences, std::int64_t now) {
    const char* key = GeneralTimer::TIMESTAMPKEY;
    if (!preferences.HasKey(key)) {
        return std::nullopt;
    }
    // A stamp that is not a whole number reads back as whichever default is asked for.
    const int previous = preferences.GetInt(key, 0);
    if (previous != preferences.GetInt(key, 1)) {
        Log::Warning("LeftTimeChecker: the quit stamp does not read as a number; no time away");
        return std::nullopt;
    }
    // Zero counts as no stamp.
    if (previous == 0) {
        return std::nullopt;
    }
    const std::int64_t away = now - static_cast<std::int64_t>(previous);
    if (away < 0) {
        Log::Warning("LeftTimeChecker: the quit stamp " + std::to_string(previous) +
                     " is later than now (" + std::to_string(now) +
                     "): the clock was moved back; no time away");
        return std::nullopt;
    }
    // No gap is reported as none, so a returned value is at least 1.
    if (away == 0) {
        return std::nullopt;
    }
    return away;
}

int Run(GameDataManager& data, PreventMultipleSave* guard, IPreferences& preferences,
        std::int64_t now) {
    const std::optional<std::int64_t> away = AwaySeconds(preferences, now);
    // Storing now before the reward is paid means a second run at the same moment finds no time
    // away and pays nothing again.
    preferences.SetInt(GeneralTimer::TIMESTAMPKEY,
                       static_cast<int>(std::clamp<std::int64_t>(now, INT32_MIN, INT32_MAX)));
    preferences.Flush();
    int gold = 0;
    if (away) {
        Log::Info("RestTime = " + std::to_string(*away));
        Apply(data.GameData._BasicData, guard, *away);
        gold = TimeRewardGold(*away, StatShop::Level(data, STATTYPE::TIMEREWARD));
        if (gold > 0) {
            data.GoldChange(gold, true);
        }
    }
    // Saved even when no time away was found.
    data.SaveBasicData();
    if (guard != nullptr) {
        guard->Save();
    }
    return gold;
}

}  // namespace Vostrel::OfflineCatchUp
