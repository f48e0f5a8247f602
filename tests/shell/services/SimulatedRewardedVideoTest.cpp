/*
 * Drives the simulated rewarded video through loading, showing, early closing and failure, first
 * alone and then beneath AdsManager. Loading and playing both take time, which the tests advance
 * with world.Run, stopping just before or just after a deadline. A journal subscribed to the
 * video's events collects them in order, and emptying it between steps leaves only what the next
 * step causes. A video must be loaded before it can be shown, and showing it uses it up.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/LocalizationText.h"
#include "framework/LocalizingManagement.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/MemoryPreferences.h"
#include "platform/MemorySaveLibrary.h"
#include "platform/Services.h"
#include "progress/GameDataManager.h"
#include "progress/GeneralTimer.h"
#include "shell/ShellWorld.h"
#include "shell/services/AdsManager.h"
#include "shell/services/SimulatedRewardedVideo.h"

namespace Vostrel {
namespace {

// Records every notification of the video in the order it came.
struct Journal {
    // Every handler writes to this object through its captured address, so the journal must
    // neither move nor go away while the video can still send events.
    explicit Journal(IRewardBasedVideoAd& video) {
        const DelegateKey key = DelegateKey::Tagged(this, 1);
        video.OnAdLoaded.Subscribe(key, [this] { lines.push_back("loaded"); });
        video.OnAdFailedToLoad.Subscribe(
            key, [this](const std::string& message) { lines.push_back("failed: " + message); });
        video.OnAdOpening.Subscribe(key, [this] { lines.push_back("opening"); });
        video.OnAdStarted.Subscribe(key, [this] { lines.push_back("started"); });
        video.OnAdRewarded.Subscribe(key, [this](const AdReward&) { lines.push_back("rewarded"); });
        video.OnAdClosed.Subscribe(key, [this] { lines.push_back("closed"); });
    }
    // Hands over the collected lines and leaves the list empty, so the next check starts afresh.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
    std::vector<std::string> lines;
};

using Lines = std::vector<std::string>;

class SimulatedVideo : public ::testing::Test {
protected:
    SimulatedVideo() {
        // The countdown text comes from this small table. [V_0] is the place of the number, so 3
        // gives "Reward in 3 s".
        LocalizingManagement::SetTableText("Key,En\nAdsSimCountdown,Reward in [V_0] s\n");
        world.Enter("Main");
        SimulatedAdsSettings settings;
        // Nearly every wait in the tests below is measured against these two values: one second to
        // load and three to watch.
        settings.LoadSeconds = 1.0f;
        settings.AdvertSeconds = 3;
        // The persistent root holds the video; this pointer only refers to it.
        sim = &world.scenes.PersistentRoot().AddChild<SimulatedRewardedVideo>(settings);
        journal = std::make_unique<Journal>(*sim);
        sim->Initialize("app");
    }
    void Load() { sim->LoadAd(AdRequest{}, "unit"); }

    Testing::ShellWorld world;
    SimulatedRewardedVideo* sim = nullptr;
    std::unique_ptr<Journal> journal;
};

TEST_F(SimulatedVideo, ALoadEndsAfterItsDelayAsTheSettingsSay) {
    struct Case {
        const char* name;
        bool failToLoad;
        bool offline;
        Lines expected;
        bool loaded;
    };
    const Case cases[] = {
        {"succeeds", false, false, {"loaded"}, true},
        {"no fill", true, false, {"failed: No fill"}, false},
        {"offline", false, true, {"failed: Network error"}, false},
        {"offline wins over no fill", true, true, {"failed: Network error"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one video, so both switches are set anew before each load.
        sim->Settings.FailToLoad = c.failToLoad;
        sim->Settings.Offline = c.offline;
        Load();
        Load();  // one video at a time: a second request while loading changes nothing
        EXPECT_TRUE(sim->IsLoading());
        // 0.96 s is still short of the one-second delay. The next 0.06 s brings the total to 1.02
        // s, and the result must arrive in that gap.
        world.Run(0.96f);
        EXPECT_TRUE(journal->lines.empty());
        world.Run(0.06f);
        EXPECT_EQ(journal->Take(), c.expected);
        EXPECT_EQ(sim->IsLoaded(), c.loaded);
        // Shows and closes the loaded video so that the next case starts with nothing loaded, then
        // throws away the events this caused.
        if (sim->IsLoaded()) {
            sim->Show();
            sim->CloseEarly();
            journal->Take();
        }
    }
    // Eight calls were made, two in each of four cases, but the one made during a load does not
    // count.
    EXPECT_EQ(sim->LoadCount(), 4);
}

TEST_F(SimulatedVideo, AZeroDelayStillReportsInALaterFrame) {
    sim->Settings.LoadSeconds = 0.0f;
    Load();
    // Even with no delay, the result must not come inside LoadAd; it needs a frame to pass.
    EXPECT_TRUE(journal->lines.empty());
    world.Run(0.02f);
    EXPECT_EQ(journal->Take(), Lines{"loaded"});
}

TEST_F(SimulatedVideo, ALoadAskedForWhileSwitchedOffStartsWhenSwitchedOn) {
    LogCapture log;
    sim->SetActive(false);
    Load();
    // Twice the load time passes while the object is off, and none of it counts. The full second
    // is waited for after switching on, hence 1.02 s below.
    world.Run(2.0f);
    EXPECT_TRUE(journal->lines.empty());
    EXPECT_TRUE(sim->IsLoading()) << "the request waits, it is not dropped";
    sim->SetActive(true);
    world.Run(1.02f);
    EXPECT_EQ(journal->Take(), Lines{"loaded"});
    EXPECT_EQ(log.Count("Routine not started"), 0);
}

TEST_F(SimulatedVideo, WatchedToTheEndItRewardsThenCloses) {
    LogCapture log;
    Load();
    world.Run(1.1f);
    journal->Take();
    sim->Show();
    // Both events are sent inside Show, before any frame runs.
    EXPECT_EQ(journal->Take(), (Lines{"opening", "started"}));
    EXPECT_TRUE(sim->Screen().ActiveInHierarchy());
    EXPECT_FALSE(sim->IsLoaded()) << "showing uses the video up";
    EXPECT_EQ(sim->CountdownText().Tex->Value, "Reward in 3 s");
    world.Run(1.0f);
    EXPECT_EQ(sim->SecondsLeft(), 2);
    EXPECT_EQ(sim->CountdownText().Tex->Value, "Reward in 2 s");
    // Together with the second already watched this makes 3.02 s, just past the three of the
    // advert.
    world.Run(2.02f);
    // The order matters to listeners: the reward must be announced before the close.
    EXPECT_EQ(journal->Take(), (Lines{"rewarded", "closed"}));
    EXPECT_FALSE(sim->Screen().ActiveSelf());
    EXPECT_FALSE(sim->IsShowing());
    EXPECT_EQ(log.Count("Custom_LocalizationValue Error!"), 0) << "the count is always given";
}

TEST_F(SimulatedVideo, ClosedEarlyItReportsOnlyTheClose) {
    Load();
    world.Run(1.1f);
    sim->Show();
    journal->Take();
    world.Run(1.0f);
    // The cross and its label sit side by side on the button, the label never over the cross.
    const auto* cross = dynamic_cast<UINode*>(sim->CloseButton().Find("Cross"));
    const auto* label = dynamic_cast<UINode*>(sim->CloseButton().Find("Label"));
    ASSERT_NE(cross, nullptr);
    ASSERT_NE(label, nullptr);
    EXPECT_LE(cross->CanvasRect().Max().x, label->CanvasRect().Min().x);
    EXPECT_TRUE(sim->CloseButton().CanvasRect().Contains(cross->CanvasRect().Center()));
    sim->CloseButton().GetButton()->Click();
    EXPECT_EQ(journal->Take(), Lines{"closed"});
    // Longer than the whole advert, so a countdown still running after the close would have
    // delivered its reward by now.
    world.Run(5.0f);
    EXPECT_TRUE(journal->lines.empty());
}

TEST_F(SimulatedVideo, ShowingWithNothingLoadedDoesNothing) {
    sim->Show();
    // The first Show had no request at all, and the second comes while the load is still under
    // way. Neither may open the screen.
    Load();
    sim->Show();
    EXPECT_TRUE(journal->lines.empty());
    EXPECT_FALSE(sim->Screen().ActiveSelf());
}

TEST_F(SimulatedVideo, TheAdvertRunsInRealTimeThroughAPause) {
    Load();
    world.Run(1.1f);
    sim->Show();
    journal->Take();
    // Game time is set to its paused scale, yet the three seconds of the advert must still run
    // out.
    world.clock.SetTimeScale(GeneralTimer::kPausedTimeScale);
    world.Run(3.1f);
    EXPECT_EQ(journal->Take(), (Lines{"rewarded", "closed"}));
}

// The whole way: the manager over the local service, as the program wires it.
TEST(SimulatedVideoWithAdsManager, WatchingPaysAndFailuresReachThePlayer) {
    FakeDevice device;
    MemorySaveLibrary saves;
    MemoryPreferences preferences;
    Testing::ShellWorld world;
    world.Enter("Main");
    SimulatedAdsSettings settings;
    settings.LoadSeconds = 0.5f;
    settings.AdvertSeconds = 2;
    auto& sim = world.scenes.PersistentRoot().AddChild<SimulatedRewardedVideo>(settings);
    Services services;
    services.device = &device;
    services.rewardedVideo = &sim;
    // The set must be in force before the manager is created and used, since that is where it
    // finds the device and the video.
    ScopedServices scoped(services);
    GameDataManager data(saves, preferences);
    auto& ads = world.scenes.PersistentRoot().AddChild<AdsManager>();
    LogCapture log;

    int paid = 0;
    ads.PlayAds([&paid] { ++paid; }, false);
    EXPECT_EQ(log.Count("Message: AdsNotReady"), 1) << "pressed before the first load ended";
    world.Run(0.6f);
    // The earlier press was turned down and not remembered, so this single viewing pays once, not
    // twice.
    ads.PlayAds([&paid] { ++paid; }, false);
    EXPECT_TRUE(sim.IsShowing());
    world.Run(2.2f);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(data.GameData._BasicData.OnedayAdsCount, 1);

    // No advert to be had: every load fails and is tried again; the player hears about it.
    world.Run(1.0f);
    sim.Settings.Offline = true;
    ads.PlayAds([&paid] { ++paid; }, false);
    EXPECT_TRUE(sim.IsShowing()) << "the video loaded before going offline still plays";
    // Closing early earns nothing, which is why the final count is still 1.
    sim.CloseEarly();
    const int loadsBefore = sim.LoadCount();
    world.Run(2.0f);
    // A load takes 0.5 s, so 2 s has room for about four attempts. Asking for three allows for
    // some time between them.
    EXPECT_GE(sim.LoadCount(), loadsBefore + 3);
    // Removes the message of the very first press, so that the count of 1 belongs to the press
    // below.
    log.Clear();
    ads.PlayAds([&paid] { ++paid; }, false);
    EXPECT_EQ(log.Count("Message: AdsNotReady"), 1);
    EXPECT_EQ(paid, 1);
}

}  // namespace
}  // namespace Vostrel
