/*
 * Tests the rewarded advert manager against a video service that acts only when told to. A request
 * passes the connection check and the daily limit, stores its callback and asks the service to
 * show a video; a reward event later counts the view, requests the next video and pays the
 * callback after a short delay in game time. Tests call PlayAds, raise the service's events by
 * hand and run the world's clock, then compare payments, load counts and saved counters. The
 * manager's first load happens during setup, so load counts start at 1.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/D.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/MemoryPreferences.h"
#include "platform/MemorySaveLibrary.h"
#include "platform/RewardedVideo.h"
#include "platform/Services.h"
#include "progress/GameDataManager.h"
#include "shell/ShellWorld.h"
#include "shell/services/AdsManager.h"

namespace Vostrel {
namespace {

// A service the test drives by hand: it records what the manager asks and reports only what
// the test raises.
class ScriptedVideo : public IRewardedVideoService, public IRewardBasedVideoAd {
public:
    void Initialize(std::string_view appId) override { initializedWith.emplace_back(appId); }
    // One object is both the service and its video, so the events the manager listens to are the
    // very ones the tests raise.
    IRewardBasedVideoAd& RewardBasedVideo() override { return *this; }
    void LoadAd(const AdRequest& request, std::string_view adUnitId) override {
        // Request and unit are copied, because the references are only good during the call and
        // the tests look at them afterwards.
        lastRequest = request;
        lastUnit = std::string(adUnitId);
        ++loads;
        // Raises the failure while the manager is still inside its own call to LoadAd, the case in
        // which an immediate retry would call itself again.
        if (failInsideLoad) {
            OnAdFailedToLoad.Raise("broken");
        }
    }
    bool IsLoaded() const override { return loaded; }
    void Show() override { ++shows; }

    void Reward() { OnAdRewarded.Raise(AdReward{"Reward", 1.0}); }

    std::vector<std::string> initializedWith;
    AdRequest lastRequest;
    std::string lastUnit;
    int loads = 0;
    int shows = 0;
    // Ready by default, so a test has to clear this to see what happens without a video.
    bool loaded = true;
    bool failInsideLoad = false;
};

const std::string kLimitMessage = "Message: OnedayAdsisLimit";
const std::string kOfflineMessage = "Message: NeedNetworkConnection";
const std::string kNotReadyMessage = "Message: AdsNotReady";

class AdsManagerTest : public ::testing::Test {
protected:
    AdsManagerTest() {
        Services services;
        services.device = &device;
        services.saves = &saves;
        services.preferences = &preferences;
        services.rewardedVideo = &video;
        // The fakes must be in place before the data and the manager are created, because the
        // manager turns to the video service as soon as it starts.
        scoped = std::make_unique<ScopedServices>(services);
        data = std::make_unique<GameDataManager>(saves, preferences);
        world.Enter("Main");
        AdsSettings settings;
        settings.TestDevices = {"test-device"};
        // The world owns the manager; ads only borrows it.
        ads = &world.scenes.PersistentRoot().AddChild<AdsManager>(settings);
    }

    BasicData& Basic() { return data->GameData._BasicData; }
    // Game time passes at normal speed.
    void Run(float seconds) { world.Run(seconds); }

    // Order matters here: members are destroyed from last to first, so the world and its manager
    // go while the data, the services and the fakes behind them still exist.
    FakeDevice device;
    MemorySaveLibrary saves;
    MemoryPreferences preferences;
    ScriptedVideo video;
    std::unique_ptr<ScopedServices> scoped;
    std::unique_ptr<GameDataManager> data;
    Testing::ShellWorld world;
    AdsManager* ads = nullptr;
    LogCapture log;
};

TEST_F(AdsManagerTest, StartInitializesTheServiceAndRequestsAChildSafeVideo) {
    EXPECT_EQ(AdsManager::instance(), ads);
    EXPECT_EQ(video.initializedWith, std::vector<std::string>{AdsSettings{}.AppId});
    EXPECT_EQ(video.loads, 1);
    // Developer and demo builds ask for the test unit, released builds for the real one.
    EXPECT_EQ(video.lastUnit, D::UseTestAds ? AdsSettings{}.TestRewardedVideoUnitId
                                            : AdsSettings{}.RewardedVideoUnitId);
    EXPECT_TRUE(video.lastRequest.TagForChildDirectedTreatment);
    EXPECT_EQ(video.lastRequest.TestDevices, std::vector<std::string>{"test-device"});
}

struct PlayCase {
    const char* name;
    int countBefore;
    bool ignore;
    bool online;
    bool shown;
    std::string message;  // empty: none
    int countAfterReward;
};

TEST_F(AdsManagerTest, RequestsAgainstTheDailyLimitAndTheConnection) {
    // The limit is 15 counted views: a count of 14 lets one more through, a count of 15 does not.
    // With ignore set, the limit is skipped and the view is not counted either, but a missing
    // connection still refuses it.
    const PlayCase cases[] = {
        {"first view of the day", 0, false, true, true, "", 1},
        {"15th counted view", 14, false, true, true, "", 15},
        {"16th counted view", 15, false, true, false, kLimitMessage, 15},
        {"chest advert at 15", 15, true, true, true, "", 15},
        {"chest advert far past the limit", 40, true, true, true, "", 40},
        {"offline", 0, false, false, false, kOfflineMessage, 0},
        {"offline chest advert", 0, true, false, false, kOfflineMessage, 0},
    };
    for (const PlayCase& c : cases) {
        SCOPED_TRACE(c.name);
        Basic().OnedayAdsCount = c.countBefore;
        // All rows share one fixture, so the counters are set again for each. The two gift
        // counters start at different values, so mixing them up would show.
        Basic().FreePackagePlayAdsTime = 3;
        Basic().SpecialGiftPlayAdsTime = 5;
        device.networkReachable = c.online;
        video.shows = 0;
        log.Clear();
        int paid = 0;

        ads->PlayAds([&paid] { ++paid; }, c.ignore);
        EXPECT_EQ(video.shows, c.shown ? 1 : 0);
        EXPECT_EQ(ads->HasPendingCallback(), c.shown);
        EXPECT_EQ(log.Count(c.message), c.message.empty() ? 0 : 1);
        if (c.shown) {
            video.Reward();
            // Longer than the payment delay, so the callback has run before the next row begins.
            Run(0.2f);
        }
        EXPECT_EQ(paid, c.shown ? 1 : 0);
        EXPECT_EQ(Basic().OnedayAdsCount, c.countAfterReward);
        // Every watched advert counts toward the gifts, chest adverts included.
        EXPECT_EQ(Basic().FreePackagePlayAdsTime, c.shown ? 4 : 3);
        EXPECT_EQ(Basic().SpecialGiftPlayAdsTime, c.shown ? 6 : 5);
    }
}

TEST_F(AdsManagerTest, TheRewardIsPaidATenthOfASecondOfGameTimeLaterAndOnlyOnce) {
    int paid = 0;
    ads->PlayAds([&paid] { ++paid; }, false);
    video.Reward();
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(video.loads, 2) << "the next video is requested at once";
    // 0.08 seconds is just short of the tenth and 0.08 + 0.04 = 0.12 just past it, which pins the
    // delay from both sides.
    Run(0.08f);
    EXPECT_EQ(paid, 0);
    Run(0.04f);
    EXPECT_EQ(paid, 1);

    video.Reward();
    Run(0.2f);
    EXPECT_EQ(paid, 1) << "a callback runs at most once";
}

TEST_F(AdsManagerTest, OfTwoRequestsBeforeARewardOnlyTheSecondIsPaid) {
    std::vector<int> paid;
    ads->PlayAds([&paid] { paid.push_back(1); }, false);
    // There is room for one waiting callback, and a later accepted request takes the place of the
    // earlier one.
    ads->PlayAds([&paid] { paid.push_back(2); }, false);
    video.Reward();
    Run(0.2f);
    EXPECT_EQ(paid, std::vector<int>{2});
    EXPECT_EQ(Basic().OnedayAdsCount, 1);
}

TEST_F(AdsManagerTest, ARefusedRequestLeavesTheWaitingOneAsItWas) {
    Basic().OnedayAdsCount = 15;
    std::vector<int> paid;
    ads->PlayAds([&paid] { paid.push_back(1); }, true);   // a chest
    // A refusal must return before it touches the waiting request. Had it replaced only the
    // chest's ignore flag, the reward would raise the count to 16.
    ads->PlayAds([&paid] { paid.push_back(2); }, false);  // refused: limit
    device.networkReachable = false;
    ads->PlayAds([&paid] { paid.push_back(3); }, false);  // refused: offline
    device.networkReachable = true;
    video.Reward();
    Run(0.2f);
    EXPECT_EQ(paid, std::vector<int>{1});
    EXPECT_EQ(Basic().OnedayAdsCount, 15) << "the chest's view stays uncounted";
}

TEST_F(AdsManagerTest, ARequestRightAfterARewardWaitsForItsOwnVideo) {
    std::vector<int> paid;
    ads->PlayAds([&paid] { paid.push_back(1); }, false);
    video.Reward();
    // The reward has already taken the first callback out of the waiting place, although it is not
    // paid yet. The new request must neither replace it nor be paid along with it.
    ads->PlayAds([&paid] { paid.push_back(2); }, false);
    Run(0.2f);
    EXPECT_EQ(paid, std::vector<int>{1});
    EXPECT_TRUE(ads->HasPendingCallback());
    video.Reward();
    Run(0.2f);
    EXPECT_EQ(paid, (std::vector<int>{1, 2}));
}

TEST_F(AdsManagerTest, AVideoClosedBeforeItsRewardPaysNothingAndLoadsTheNext) {
    int paid = 0;
    ads->PlayAds([&paid] { ++paid; }, false);
    video.OnAdClosed.Raise();
    Run(0.2f);
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(Basic().OnedayAdsCount, 0);
    EXPECT_EQ(video.loads, 2);
}

TEST_F(AdsManagerTest, WithNoVideoLoadedItRequestsOneAndTellsThePlayer) {
    video.loaded = false;
    ads->PlayAds([] {}, false);
    // One load from the start and one from this request. The callback stays waiting even though
    // nothing could be shown.
    EXPECT_EQ(video.loads, 2);
    EXPECT_EQ(video.shows, 1) << "asking to show is harmless; the service shows nothing";
    EXPECT_EQ(log.Count(kNotReadyMessage), 1);
    EXPECT_TRUE(ads->HasPendingCallback());
}

TEST_F(AdsManagerTest, FailedLoadsAreRetried) {
    video.OnAdFailedToLoad.Raise("No fill");
    EXPECT_EQ(video.loads, 2) << "at once";

    // A service that fails inside the load call is retried on the next frame, not recursively.
    video.failInsideLoad = true;
    video.OnAdFailedToLoad.Raise("No fill");
    // The load made at once fails inside the call and only leaves a retry for later, so the count
    // stops at 3. Retrying on the spot would never end, as each load fails again.
    EXPECT_EQ(video.loads, 3);
    Run(0.02f);
    EXPECT_EQ(video.loads, 4);
}

TEST_F(AdsManagerTest, ASecondManagerDestroysItselfAndStaysDeaf) {
    // The first manager stays the instance. If the copy listened to the video events as well, the
    // single reward below would be counted twice.
    auto& copy = world.scenes.PersistentRoot().AddChild<AdsManager>();
    EXPECT_TRUE(copy.IsDuplicate());
    EXPECT_EQ(AdsManager::instance(), ads);
    EXPECT_EQ(video.initializedWith.size(), 1u);
    int paid = 0;
    ads->PlayAds([&paid] { ++paid; }, false);
    video.Reward();
    Run(0.2f);
    EXPECT_EQ(Basic().OnedayAdsCount, 1) << "counted once, by the instance";
    EXPECT_EQ(paid, 1);
}

}  // namespace
}  // namespace Vostrel
