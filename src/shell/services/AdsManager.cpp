/*
 * Shows rewarded videos and pays the caller once one has been watched. AwakeInstance connects to
 * the video service, subscribes the handlers and requests the first video. PlayAds checks the
 * network and the daily limit, then stores the caller's callback; the rewarded event counts the
 * advert and runs that callback after a short delay. A new video is requested after a reward, a
 * close or a failed load. Only one callback and its counting flag are held at a time, so a later
 * accepted PlayAds replaces one still waiting.
 */
#include "shell/services/AdsManager.h"

#include <utility>

#include "framework/D.h"
#include "framework/TextLogger.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "progress/GameDataManager.h"

namespace Vostrel {

AdsManager::AdsManager() : AdsManager(AdsSettings{}) {}

AdsManager::AdsManager(AdsSettings settings)
    : PersistentInstance("AdsManager"), settings_(std::move(settings)) {}

void AdsManager::AwakeInstance() {
    IRewardedVideoService* service = Services::Get().rewardedVideo;
    if (service == nullptr) {
        Log::Error("AdsManager: no rewarded-video service; adverts cannot be shown.");
        return;
    }
    service->Initialize(settings_.AppId);
    rewardBasedVideo = &service->RewardBasedVideo();

    // The service may outlive this manager (it belongs to the program), so each handler holds
    // a handle and goes quiet once the manager is gone, instead of calling into freed memory.
    const ObjectHandle<AdsManager> self(this);
    IRewardBasedVideoAd& video = *rewardBasedVideo;
    std::size_t tag = 0;
    // Gives each subscription its own key: this manager plus 1, 2, 3 and so on. The lambda holds
    // tag by reference, so it must not be kept beyond this function.
    auto key = [this, &tag] { return DelegateKey::Tagged(this, ++tag); };
    video.OnAdLoaded.Subscribe(key(), [self] {
        if (AdsManager* m = self.Get()) {
            m->HandleRewardBasedVideoLoaded();
        }
    });
    video.OnAdFailedToLoad.Subscribe(key(), [self](const std::string& message) {
        if (AdsManager* m = self.Get()) {
            m->HandleRewardBasedVideoFailedToLoad(message);
        }
    });
    video.OnAdOpening.Subscribe(key(), [self] {
        if (AdsManager* m = self.Get()) {
            m->HandleRewardBasedVideoOpened();
        }
    });
    video.OnAdStarted.Subscribe(key(), [self] {
        if (AdsManager* m = self.Get()) {
            m->HandleRewardBasedVideoStarted();
        }
    });
    video.OnAdRewarded.Subscribe(key(), [self](const AdReward& reward) {
        if (AdsManager* m = self.Get()) {
            m->HandleRewardBasedVideoRewarded(reward);
        }
    });
    video.OnAdClosed.Subscribe(key(), [self] {
        if (AdsManager* m = self.Get()) {
            m->HandleRewardBasedVideoClosed();
        }
    });
    video.OnAdLeavingApplication.Subscribe(key(), [self] {
        if (AdsManager* m = self.Get()) {
            m->HandleRewardBasedVideoLeftApplication();
        }
    });

    // Comes last, because a service may raise its events inside the load call and the handlers
    // must already be listening.
    RequestRewardBasedVideo();
}

const std::string& AdsManager::UnitId() const {
    return D::UseTestAds ? settings_.TestRewardedVideoUnitId : settings_.RewardedVideoUnitId;
}

void AdsManager::RequestRewardBasedVideo() {
    if (rewardBasedVideo == nullptr) {
        return;
    }
    AdRequest request;
    request.TestDevices = settings_.TestDevices;
    request.TagForChildDirectedTreatment = true;
    // True only while LoadAd is on the stack. HandleRewardBasedVideoFailedToLoad uses it to tell a
    // failure inside the call from one that arrives later.
    requesting_ = true;
    rewardBasedVideo->LoadAd(request, UnitId());
    requesting_ = false;
}

void AdsManager::PlayAds(std::function<void()> callback, bool IgnoreOneDayAdsCount) {
    const IDevice* device = Services::Get().device;
    if (device == nullptr || !device->IsNetworkReachable()) {
        TextLogger::Message(NeedNetworkConnectionKey);
        return;
    }
    GameDataManager* data = GameDataManager::Instance();
    const int counted = data != nullptr ? data->GameData._BasicData.OnedayAdsCount : 0;
    // Reaching the limit is enough to refuse, unless the caller is exempt. Without game data the
    // count is taken as 0.
    if (counted >= kOneDayAdsLimit && !IgnoreOneDayAdsCount) {
        TextLogger::Message(OnedayAdsisLimitKey);
        return;
    }

    // The flag belongs to the request whose callback waits: a refused request must not change
    // how the video already on its way is counted.
    AdsRwdCustomEvent = std::move(callback);
    IsIgnoreOneDayAdsCount = IgnoreOneDayAdsCount;
    if (rewardBasedVideo == nullptr) {
        TextLogger::Message(AdsNotReadyKey);
        return;
    }
    if (!rewardBasedVideo->IsLoaded()) {
        RequestRewardBasedVideo();
        TextLogger::Message(AdsNotReadyKey);
    }
    rewardBasedVideo->Show();
}

void AdsManager::HandleRewardBasedVideoLoaded() {
    Log::Debug("HandleRewardBasedVideoLoaded event received");
}

void AdsManager::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
    Log::Debug("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
    if (requesting_) {
        // A service that fails inside the load call itself would recurse without end; try
        // again on the next frame instead.
        StartRoutine(CoRequestNextFrame());
        return;
    }
    // The load call has long returned, so asking again from here cannot nest.
    RequestRewardBasedVideo();
}

void AdsManager::HandleRewardBasedVideoOpened() {
    Log::Debug("HandleRewardBasedVideoOpened event received");
}

void AdsManager::HandleRewardBasedVideoStarted() {
    Log::Debug("HandleRewardBasedVideoStarted event received");
}

// The reward's amount and type are only logged; what the player receives is decided by the stored
// callback. Missing game data loses the count but not the payment.
void AdsManager::HandleRewardBasedVideoRewarded(const AdReward& reward) {
    Log::Debug("HandleRewardBasedVideoRewarded event received for " +
               std::to_string(reward.Amount) + " " + reward.Type);
    RequestRewardBasedVideo();
    if (GameDataManager* data = GameDataManager::Instance()) {
        data->UpAdsCount(IsIgnoreOneDayAdsCount);
    } else {
        Log::Error("AdsManager: no saved data to count the advert in.");
    }
    // The callback is taken now, not when it runs: a request made in the next 0.1 s waits for
    // its own video instead of being paid with this one.
    if (std::function<void()> callback = std::exchange(AdsRwdCustomEvent, {})) {
        StartRoutine(CoPayReward(std::move(callback)));
    }
}

void AdsManager::HandleRewardBasedVideoClosed() {
    Log::Debug("HandleRewardBasedVideoClosed event received");
    // Also covers a video closed without a reward, after which nothing else would fetch the next
    // one.
    RequestRewardBasedVideo();
}

void AdsManager::HandleRewardBasedVideoLeftApplication() {
    Log::Debug("HandleRewardBasedVideoLeftApplication event received");
}

// The callback is taken by value so that the routine owns it across the wait; a reference would
// outlive the handler's local variable.
Routine AdsManager::CoPayReward(std::function<void()> callback) {
    co_await Wait(kRewardDelaySeconds);
    callback();
}

// By the next frame the failed LoadAd has returned and requesting_ is false again, so the new
// request starts from a fresh call stack.
Routine AdsManager::CoRequestNextFrame() {
    co_await NextFrame();
    RequestRewardBasedVideo();
}

}  // namespace Vostrel
