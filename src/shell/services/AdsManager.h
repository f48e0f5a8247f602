#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/SingleInstance.h"
#include "platform/RewardedVideo.h"
#include "platform/Routine.h"
#include "progress/GameConstProperty.h"

namespace Vostrel {

// The identifiers the advertisement network knows the game by (settings of the configuration).
struct AdsSettings {
    std::string AppId = "cubedive-local-app";
    std::string RewardedVideoUnitId = "cubedive-local-rewarded";
    // What developer and demo builds ask for instead, so testing never counts as real views.
    std::string TestRewardedVideoUnitId = "cubedive-local-rewarded-test";
    std::vector<std::string> TestDevices;
};

// Keeps one rewarded video loaded, shows it on request, counts the views against the daily
// limit and pays the caller once the service reports the reward. Process-wide: created in the
// first scene, a later copy destroys itself.
//
// The counters live in the saved data (GameDataManager): OnedayAdsCount is the number of
// counted views in the current period; the clock's tick ends the period (GeneralTimer).
class AdsManager : public PersistentInstance<AdsManager> {
public:
    static constexpr int kOneDayAdsLimit = GameConstProperty::OneDayAdsLimitCount;
    // The reward is paid this long (game time) after the service reports it, so it lands in
    // the game's own frame rather than inside the service's notification.
    static constexpr float kRewardDelaySeconds = 0.1f;

    static constexpr const char* NeedNetworkConnectionKey = "NeedNetworkConnection";
    static constexpr const char* OnedayAdsisLimitKey = "OnedayAdsisLimit";
    // Shown when the player asks for a video before one has loaded: the press would otherwise
    // do nothing at all.
    static constexpr const char* AdsNotReadyKey = "AdsNotReady";

    AdsManager();
    explicit AdsManager(AdsSettings settings);

    static AdsManager* instance() { return Instance(); }

    // Shows a rewarded video and runs `callback` once the reward is earned. Refused with a
    // message when offline ("NeedNetworkConnection") or when the day's 15 counted views are
    // used up ("OnedayAdsisLimit"); a refused request leaves everything as it was. An accepted
    // request replaces any callback still waiting, so of two requests before a reward only the
    // second is paid. With IgnoreOneDayAdsCount (the chests) the view neither needs nor uses
    // the daily allowance; the gift counters count it all the same.
    //
    // The callback may run after a scene change; one that touches scene objects must check
    // that they still exist.
    void PlayAds(std::function<void()> callback, bool IgnoreOneDayAdsCount);

    // The flag of the request whose callback is waiting (or was paid last).
    bool IsIgnoreOneDayAdsCount = false;
    bool HasPendingCallback() const { return static_cast<bool>(AdsRwdCustomEvent); }
    const AdsSettings& Settings() const { return settings_; }
    // The unit the videos are asked from: the test one in developer and demo builds.
    const std::string& UnitId() const;

protected:
    // Start: initialize the service, take its video, listen to it, request the first video.
    void AwakeInstance() override;

private:
    void RequestRewardBasedVideo();
    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const std::string& message);
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoStarted();
    void HandleRewardBasedVideoRewarded(const AdReward& reward);
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoLeftApplication();
    Routine CoPayReward(std::function<void()> callback);
    Routine CoRequestNextFrame();

    AdsSettings settings_;
    IRewardBasedVideoAd* rewardBasedVideo = nullptr;
    std::function<void()> AdsRwdCustomEvent;
    bool requesting_ = false;  // inside LoadAd
};

}  // namespace Vostrel
