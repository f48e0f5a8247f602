#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Event.h"

namespace Vostrel {

// What a load asks of the advertisement network.
struct AdRequest {
    // Devices that must only ever be sent test adverts (a setting of the configuration).
    std::vector<std::string> TestDevices;
    // The game is rated for every age: adverts must be fit for children.
    bool TagForChildDirectedTreatment = true;
};

// What the network says the player earned by watching to the end.
struct AdReward {
    std::string Type;
    double Amount = 0.0;
};

// The one rewarded video of the advertisement service: load it, ask whether it is ready, show
// it. Everything it has to say comes back through the notifications, on the main thread.
// A load's outcome (loaded or failed) never arrives from inside the LoadAd call itself;
// opening and started may arrive from inside Show.
class IRewardBasedVideoAd {
public:
    virtual ~IRewardBasedVideoAd() = default;

    // Starts loading a video for the unit. A load while one is loading or loaded changes
    // nothing (the service keeps one video).
    virtual void LoadAd(const AdRequest& request, std::string_view adUnitId) = 0;
    virtual bool IsLoaded() const = 0;
    // Shows the loaded video; nothing when none is loaded. Showing uses the video up.
    virtual void Show() = 0;

    Event<> OnAdLoaded;
    Event<const std::string&> OnAdFailedToLoad;  // the network's message
    Event<> OnAdOpening;
    Event<> OnAdStarted;
    Event<const AdReward&> OnAdRewarded;
    Event<> OnAdClosed;
    Event<> OnAdLeavingApplication;
};

// The advertisement service. Game code reaches it through Services::Get().rewardedVideo.
class IRewardedVideoService {
public:
    virtual ~IRewardedVideoService() = default;

    // Once, with the application's advertisement identifier, before the first load.
    virtual void Initialize(std::string_view appId) = 0;
    virtual IRewardBasedVideoAd& RewardBasedVideo() = 0;
};

}  // namespace Vostrel
