/*
 * Runs the persistent timer inside a small shell world and checks what its one-second tick does:
 * play time, cooldowns, daily periods, the periodic save and the quit stamp. The fixture installs
 * in-memory services, builds the data and save guard that the tick works on, and only then adds
 * the timer to the persistent root. Time moves only through RunReal, which feeds frames to the
 * scenes, so the cases can stop just before or just after a tick. The last test builds a smaller
 * setup of its own, since stamping needs just the device and the preferences.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <memory>
#include <string>

#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/MemoryPreferences.h"
#include "platform/MemorySaveLibrary.h"
#include "platform/Services.h"
#include "progress/GameDataManager.h"
#include "progress/GeneralTimer.h"
#include "progress/PreventMultipleSave.h"
#include "shell/ShellWorld.h"

namespace Vostrel {
namespace {

// The memory library, counting the successful writes of each key.
class CountingSaves : public ISaveLibrary {
public:
    // The write is passed on first and counted only if it succeeded, so a failed save never looks
    // like a written key.
    SaveWriteResult Save(std::string_view key, std::string_view body) override {
        SaveWriteResult result = inner.Save(key, body);
        if (result.ok) {
            ++writes[std::string(key)];
        }
        return result;
    }
    SaveLoadResult Load(std::string_view key) override { return inner.Load(key); }
    bool HasKey(std::string_view key) const override { return inner.HasKey(key); }
    bool DeleteKey(std::string_view key) override { return inner.DeleteKey(key); }

    MemorySaveLibrary inner;
    std::map<std::string, int> writes;
};

class GeneralTimerTick : public ::testing::Test {
protected:
    // The order matters: the services come first, then the data and the guard, and the timer last,
    // because its first frame already runs a tick that uses them.
    GeneralTimerTick() {
        Services services;
        services.device = &device;
        services.saves = &saves;
        services.preferences = &preferences;
        scoped = std::make_unique<ScopedServices>(services);
        data = std::make_unique<GameDataManager>(saves, preferences);
        guard = std::make_unique<PreventMultipleSave>(saves);
        world.Enter("Main");
        // The scene tree owns the timer. Only its address is kept here, so it is valid as long as
        // the world is.
        timer = &world.scenes.PersistentRoot().AddChild<GeneralTimer>(world.clock);
        // The first frame starts the tick, which runs once at once.
        world.scenes.Tick(Testing::ShellWorld::kFrame);
    }

    // Returns a reference, so the cases write straight into the data that the tick counts down.
    BasicData& Basic() { return data->GameData._BasicData; }
    // Real seconds in frames of `frame` seconds.
    void RunReal(double seconds, float frame = Testing::ShellWorld::kFrame) {
        // Rounds to the nearest frame instead of cutting off. 0.1f is slightly more than 0.1, so
        // 990 / 0.1f is just under 9900 and a plain cast would lose a frame.
        const long frames = static_cast<long>(seconds / frame + 0.5);
        for (long i = 0; i < frames; ++i) {
            world.scenes.Tick(frame);
        }
    }
    // Exactly one more run of the tick, at normal speed.
    void OneTick() { RunReal(1.0); }

    LogCapture log;
    FakeDevice device;
    CountingSaves saves;
    MemoryPreferences preferences;
    std::unique_ptr<ScopedServices> scoped;
    std::unique_ptr<GameDataManager> data;
    std::unique_ptr<PreventMultipleSave> guard;
    // Declared after the services, data and guard, so it is destroyed before them and the timer
    // inside it never outlives what it uses.
    Testing::ShellWorld world;
    GeneralTimer* timer = nullptr;
};

TEST_F(GeneralTimerTick, StartsOnceAndIsThePauseStackOfSceneChanges) {
    EXPECT_EQ(log.Count("StartTImer!"), 1);
    EXPECT_EQ(timer->TickCount(), 1);
    EXPECT_EQ(GeneralTimer::Instance(), timer);

    // A pause left over from the old scene must not freeze the new one: entering a scene empties
    // the stack and restores the normal scale.
    timer->TimeScaleAdd(TimeManageE::PAUSE);
    world.Enter("Game");
    EXPECT_FALSE(timer->IsPaused());
    EXPECT_EQ(world.clock.TimeScale(), 1.0f);

    // A second timer sees that one exists and stays idle. The play time of 2 is the tick from the
    // fixture plus the one below; a ticking copy would have added more.
    auto& copy = world.scenes.PersistentRoot().AddChild<GeneralTimer>(world.clock);
    EXPECT_TRUE(copy.IsDuplicate());
    OneTick();
    EXPECT_EQ(log.Count("StartTImer!"), 1);
    EXPECT_EQ(data->GameData._StatisticsData.WholePlayingTime, 2) << "one tick a second, not two";
}

TEST_F(GeneralTimerTick, SavesOnTheNinthTickAfterStartAndThenEveryTenth) {
    saves.writes.clear();  // a fresh install writes its first record as it loads
    // One minute and thirty seconds after the start of 2018, so the expected stamp is 90.
    device.SetNow(2018, 1, 1, 0, 1, 30);
    timer->LeftTimeChecked = true;  // the menu's catch-up has read the last stamp
    // The fixture has already run tick 1, so the tenth tick falls nine seconds later. 8.98 stops
    // just short of it and the next 0.04 crosses it.
    RunReal(8.98);
    EXPECT_EQ(timer->TickCount(), 9);
    EXPECT_EQ(saves.writes[GameDataManager::BAISCDATAKEY], 0);
    EXPECT_FALSE(preferences.HasKey(GeneralTimer::TIMESTAMPKEY));
    RunReal(0.04);
    EXPECT_EQ(timer->TickCount(), 10);
    EXPECT_EQ(saves.writes[GameDataManager::BAISCDATAKEY], 1);
    // The quit stamp goes with it: after a crash the next start counts only the time since.
    EXPECT_EQ(preferences.GetInt(GeneralTimer::TIMESTAMPKEY), 90);
    // The save guard's two records are written along with the basic data.
    EXPECT_EQ(saves.writes[PreventMultipleSave::OnedaySavedTimeKey], 1);
    EXPECT_EQ(saves.writes[PreventMultipleSave::OnedaySaveRefreshTimeKey], 1);
    // 9.02 + 9 = 18.02 seconds is only tick 19; one more second brings tick 20 and the second
    // save.
    RunReal(9.0);
    EXPECT_EQ(saves.writes[GameDataManager::BAISCDATAKEY], 1);
    RunReal(1.0);
    EXPECT_EQ(timer->TickCount(), 20);
    EXPECT_EQ(saves.writes[GameDataManager::BAISCDATAKEY], 2);
    EXPECT_EQ(saves.writes[GameDataManager::STATISTICSDATAKEY], 0) << "only the basic data";
}

TEST_F(GeneralTimerTick, BeforeTheCatchUpThePeriodicSaveLeavesTheLastQuitStampAlone) {
    // A start in the tutorial reaches the menu's catch-up only later: the stamp it will read
    // must still be the last quit's.
    preferences.SetInt(GeneralTimer::TIMESTAMPKEY, 5);
    device.SetNow(2018, 1, 1, 0, 1, 30);
    // Long enough for the saves at ticks 10 and 20. LeftTimeChecked is left unset, so neither may
    // replace the 5 with the 90 that the clock would give.
    RunReal(20.0);
    EXPECT_EQ(preferences.GetInt(GeneralTimer::TIMESTAMPKEY), 5);
}

TEST_F(GeneralTimerTick, EachTickRunsTheCooldownsDownToZero) {
    struct Case {
        const char* name;
        // A pointer to member lets one loop set and read a different counter in each row.
        int BasicData::*field;
        int before;
        int after;
    };
    // A plain cooldown stops at 0, and a negative value is not touched. The last row shows that a
    // daily period also rests at 0 for one tick before it wraps.
    const Case cases[] = {
        {"item offer cooldown", &BasicData::GetRandomItemCoolTime, 5, 4},
        {"item offer cooldown at 0 stays 0", &BasicData::GetRandomItemCoolTime, 0, 0},
        {"costume cooldown reaches 0", &BasicData::GetCostumeCoolTime, 1, 0},
        {"a cooldown below 0 is left alone", &BasicData::GetCostumeCoolTime, -3, -3},
        {"stat upgrade cooldown at 0", &BasicData::StatRandomUpgradeCoolTime, 0, 0},
        {"Dia advert cooldown", &BasicData::DiaAdsCoolTime, 1800, 1799},
        {"normal chest at 0", &BasicData::NormalChestFreeVideoLeftTime, 0, 0},
        {"rare chest", &BasicData::RareChestFreeVideoLeftTime, 172800, 172799},
        {"special gift period", &BasicData::SpecialGiftRefreshLeftTime, 2, 1},
        {"advert period reaches 0 first", &BasicData::OneDayAdsRefreshLeftTime, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The data is shared by the rows, so each one sets its own starting value just before the
        // tick.
        Basic().*c.field = c.before;
        OneTick();
        EXPECT_EQ(Basic().*c.field, c.after);
    }
}

TEST_F(GeneralTimerTick, ADailyPeriodAtZeroWrapsToADayAndResetsItsCounters) {
    Basic().OneDayAdsRefreshLeftTime = 1;
    Basic().OnedayAdsCount = 15;
    Basic().SpecialGiftRefreshLeftTime = 1;
    Basic().SpecialGiftGetted = true;
    Basic().SpecialGiftPlayAdsTime = 4;
    Basic().SpecialGiftPlayTime = 6;
    // The guard keeps a daily period of its own, apart from the basic data. Its allowance starts
    // used up here so that the refill to 3 can be seen.
    guard->OnedaySaveTime_RefreshTime = 1;
    guard->OnedaySaveTimeLeft = 0;

    OneTick();
    EXPECT_EQ(Basic().OneDayAdsRefreshLeftTime, 0);
    EXPECT_EQ(Basic().OnedayAdsCount, 15) << "the period has not ended yet";
    EXPECT_EQ(Basic().SpecialGiftRefreshLeftTime, 0);
    EXPECT_TRUE(Basic().SpecialGiftGetted);
    EXPECT_EQ(guard->OnedaySaveTime_RefreshTime, 0);
    EXPECT_EQ(guard->OnedaySaveTimeLeft, 0);

    // The wrap happens on the tick that finds the period at 0, not on the one that brings it
    // there. Only then are the counters and the gift flag reset, and the countdown goes on with
    // 86399 a tick later.
    OneTick();
    EXPECT_EQ(Basic().OneDayAdsRefreshLeftTime, 86400);
    EXPECT_EQ(Basic().OnedayAdsCount, 0);
    EXPECT_EQ(Basic().SpecialGiftRefreshLeftTime, 86400);
    EXPECT_FALSE(Basic().SpecialGiftGetted);
    EXPECT_EQ(Basic().SpecialGiftPlayAdsTime, 0);
    EXPECT_EQ(Basic().SpecialGiftPlayTime, 0);
    EXPECT_EQ(guard->OnedaySaveTime_RefreshTime, 86400);
    EXPECT_EQ(guard->OnedaySaveTimeLeft, 3);

    OneTick();
    EXPECT_EQ(Basic().OneDayAdsRefreshLeftTime, 86399);
    EXPECT_EQ(guard->OnedaySaveTime_RefreshTime, 86399);
}

TEST_F(GeneralTimerTick, DuringAPauseItTicksAboutOnceInAThousandRealSeconds) {
    Basic().DiaAdsCoolTime = 100;
    // Taken after the fixture's first tick, so the checks below compare differences and not
    // totals.
    const int played = data->GameData._StatisticsData.WholePlayingTime;
    timer->TimeScaleAdd(TimeManageE::PAUSE);
    // 990 real seconds at a scale of 0.001 are 0.99 game seconds, just too few for a tick; the 20
    // that follow make it 1.01. The coarser frame of 0.1 keeps the number of steps down.
    RunReal(990.0, 0.1f);
    EXPECT_EQ(data->GameData._StatisticsData.WholePlayingTime, played);
    RunReal(20.0, 0.1f);
    EXPECT_EQ(data->GameData._StatisticsData.WholePlayingTime, played + 1);
    EXPECT_EQ(Basic().DiaAdsCoolTime, 99);
    timer->TimeScaleRemove(TimeManageE::PAUSE);
    // Once the pause is lifted the tick is back to one a second: two more, and three in all since
    // the start of the count.
    RunReal(2.0);
    EXPECT_EQ(data->GameData._StatisticsData.WholePlayingTime, played + 3);
}

TEST_F(GeneralTimerTick, QuittingStoresTheLocalSecondsSinceTheStartOf2018) {
    struct Case {
        const char* name;
        int year, month, day, hour, minute, second;
        int stamp;
    };
    // The leap-year row counts 365 + 365 + 31 + 29 = 790 days, times 86400 = 68256000. A clock
    // before 2018 gives a negative stamp, and 72 years are about 2.27 billion seconds, more than
    // an int holds, so the value stops at INT_MAX instead of wrapping.
    const Case cases[] = {
        {"ninety seconds in", 2018, 1, 1, 0, 1, 30, 90},
        {"a day later", 2018, 1, 2, 0, 0, 0, 86400},
        {"a leap year's day", 2020, 3, 1, 0, 0, 0, 68256000},
        {"a clock set before 2018", 2017, 12, 31, 23, 59, 59, -1},
        {"beyond what 32 bits hold", 2090, 1, 1, 0, 0, 0, INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        device.SetNow(c.year, c.month, c.day, c.hour, c.minute, c.second);
        // Direct calls on the same timer write a new stamp each time, which lets one fixture serve
        // all the rows.
        timer->OnApplicationQuit();
        EXPECT_EQ(preferences.GetInt(GeneralTimer::TIMESTAMPKEY), c.stamp);
    }
}

TEST_F(GeneralTimerTick, QuittingThroughTheScenesStampsTheTime) {
    device.SetNow(2018, 1, 1, 0, 1, 30);
    // Nothing calls the timer here; shutting the scenes down has to reach its quit handling.
    world.scenes.Shutdown();
    EXPECT_EQ(preferences.GetInt(GeneralTimer::TIMESTAMPKEY), 90);
}

TEST(GeneralTimerQuit, AStampTheProgramWroteIsNotOverwrittenAtShutdown) {
    FakeDevice device;
    MemoryPreferences preferences;
    Services services;
    services.device = &device;
    services.preferences = &preferences;
    ScopedServices scoped(services);
    Testing::ShellWorld world;
    world.Enter("Main");
    auto& timer = world.scenes.PersistentRoot().AddChild<GeneralTimer>(world.clock);
    device.SetNow(2018, 1, 1, 0, 1, 30);
    timer.OnApplicationQuit();
    // A stamp taken now would be 120. The 90 that remains shows that the shutdown skipped a timer
    // that had already been told to quit.
    device.SetNow(2018, 1, 1, 0, 2, 0);
    world.scenes.Shutdown();
    EXPECT_EQ(preferences.GetInt(GeneralTimer::TIMESTAMPKEY), 90);
}

}  // namespace
}  // namespace Vostrel
