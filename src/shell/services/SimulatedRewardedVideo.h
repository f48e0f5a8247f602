#pragma once

#include <string>
#include <string_view>

#include "platform/RewardedVideo.h"
#include "platform/Routine.h"
#include "platform/UiCanvas.h"

namespace Vostrel {

class LocalizationText;

// How the local advertisement behaves. Changes take effect from the next load (or, for the
// advert's length, the next showing).
struct SimulatedAdsSettings {
    // Real seconds a load takes before it reports loaded (or failed).
    float LoadSeconds = 1.5f;
    // Real seconds the advert runs before the reward is earned.
    int AdvertSeconds = 5;
    // Every load ends in "No fill", as when the network has no advert to give.
    bool FailToLoad = false;
    // Every load ends in "Network error", as when the device cannot reach the network.
    bool Offline = false;
};

// A rewarded-video service of our own that needs no network: a load "succeeds" after a short
// delay, and showing puts a full-screen advert over everything with a countdown. Watching to
// the end reports the reward and then closes; the close button ends it early with no reward.
// Its settings make every load fail, so each failure path of the game can be reached.
//
// It is a canvas drawn above every other (the cross-scene overlay included); the program puts
// it among the process-wide objects and registers it as Services::Get().rewardedVideo. All its
// waits are in real time: an advert runs at the wall clock's pace whatever the game's speed.
class SimulatedRewardedVideo : public Canvas,
                               public IRewardedVideoService,
                               public IRewardBasedVideoAd {
public:
    static constexpr int kSortingOrder = 2000;
    static constexpr const char* NoFillMessage = "No fill";
    static constexpr const char* NetworkErrorMessage = "Network error";
    static constexpr const char* NotInitializedMessage = "Not initialized";
    static constexpr const char* RewardType = "Reward";

    // Texts of the advert screen.
    static constexpr const char* TitleKey = "AdsSimTitle";
    static constexpr const char* CountdownKey = "AdsSimCountdown";
    static constexpr const char* CloseKey = "AdsSimClose";

    explicit SimulatedRewardedVideo(SimulatedAdsSettings settings = {});

    SimulatedAdsSettings Settings;

    // IRewardedVideoService
    void Initialize(std::string_view appId) override;
    IRewardBasedVideoAd& RewardBasedVideo() override { return *this; }

    // IRewardBasedVideoAd
    void LoadAd(const AdRequest& request, std::string_view adUnitId) override;
    bool IsLoaded() const override { return loaded_; }
    void Show() override;

    bool IsInitialized() const { return initialized_; }
    bool IsLoading() const { return loading_; }
    bool IsShowing() const { return showing_; }
    // Whole seconds of the advert still to run while it shows.
    int SecondsLeft() const { return secondsLeft_; }
    // Loads started so far (requests while one is loading or loaded do not count).
    int LoadCount() const { return loadCount_; }
    const std::string& AppId() const { return appId_; }
    const AdRequest& LastRequest() const { return lastRequest_; }
    const std::string& LastAdUnitId() const { return lastUnitId_; }

    // The close button's action: ends the advert early, without the reward.
    void CloseEarly();

    UINode& Screen() { return *screen_; }
    UINode& CloseButton() { return *close_; }
    LocalizationText& CountdownText() { return *countdown_; }

protected:
    // Switched off, a load in flight or a showing cannot finish; they end here so that the
    // next request starts afresh.
    void OnDisable() override;
    // A load asked for before the video was switched on (the game asks for its first video
    // while it is still being put together) starts here, instead of being lost until the
    // player's first advert is refused as not ready.
    void OnEnable() override;
    void Start() override;

private:
    void StartPendingLoad();

    Routine CoLoad();
    Routine CoPlay();
    void ShowCountdown();
    // Hides the screen and reports the end (the reward first, when earned).
    void Finish(bool rewarded);

    UINode* screen_ = nullptr;
    LocalizationText* countdown_ = nullptr;
    UINode* close_ = nullptr;

    std::string appId_;
    std::string lastUnitId_;
    AdRequest lastRequest_;
    bool initialized_ = false;
    bool loading_ = false;
    bool loadPending_ = false;  // asked for while switched off; starts once switched on
    bool loaded_ = false;
    bool showing_ = false;
    int secondsLeft_ = 0;
    int loadCount_ = 0;
    RoutineHandle loadRoutine_;
    RoutineHandle playRoutine_;
};

}  // namespace Vostrel
