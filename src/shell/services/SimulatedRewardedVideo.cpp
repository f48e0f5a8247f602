#include "shell/services/SimulatedRewardedVideo.h"

#include <algorithm>
#include <utility>

#include "framework/LocalizationText.h"
#include "platform/Log.h"

namespace Vostrel {

SimulatedRewardedVideo::SimulatedRewardedVideo(SimulatedAdsSettings settings)
    : Canvas("SimulatedRewardedVideo", kSortingOrder), Settings(settings) {
    // A full-screen panel that takes every press, so nothing of the game can be touched while
    // the advert runs.
    screen_ = &AddNode("AdvertScreen", RectTransform::Stretch());
    // Over everything, it takes the keys too: Confirm presses its close button.
    screen_->FocusScope = true;
    Image& backdrop = screen_->AddImage();
    backdrop.Sprite = "AdsSim_Backdrop";
    backdrop.Color = Color(0.05f, 0.05f, 0.08f, 1.0f);
    backdrop.RaycastTarget = true;

    auto& title = screen_->AddChild<LocalizationText>(
        "Title", RectTransform::Fixed({900.0f, 160.0f}, {0.0f, 200.0f}), TitleKey);
    title.GetText()->FontSize = 72.0f;

    // No key of its own: its text always comes with the count (ShowCountdown), and a key of
    // its own would be looked up once without it.
    countdown_ = &screen_->AddChild<LocalizationText>(
        "Countdown", RectTransform::Fixed({900.0f, 120.0f}, {0.0f, -40.0f}));
    countdown_->GetText()->FontSize = 52.0f;

    // A dim button in the corner: the cross on its left, the label beside it, never over it.
    close_ = &screen_->AddNode(
        "CloseButton", RectTransform::Fixed({300.0f, 110.0f}, {-180.0f, -90.0f}, {1.0f, 1.0f}));
    Image& closeImage = close_->AddImage();
    closeImage.Sprite = "AdsSim_Backdrop";
    closeImage.Color = Color(1.0f, 1.0f, 1.0f, 0.25f);
    close_->AddButton().AddListener([this] { CloseEarly(); });
    UINode& cross =
        close_->AddNode("Cross", RectTransform::Fixed({70.0f, 70.0f}, {55.0f, 0.0f}, {0.0f, 0.5f}));
    Image& crossImage = cross.AddImage();
    crossImage.Sprite = "AdsSim_Close";
    crossImage.PreserveAspect = true;
    crossImage.RaycastTarget = false;
    RectTransform labelRect = RectTransform::Stretch();
    labelRect.AnchorMin = {0.0f, 0.0f};
    labelRect.AnchorMax = {1.0f, 1.0f};
    labelRect.SizeDelta = {-120.0f, 0.0f};
    labelRect.AnchoredPosition = {50.0f, 0.0f};
    auto& label = close_->AddChild<LocalizationText>("Label", labelRect, CloseKey);
    label.GetText()->FontSize = 44.0f;
    label.GetText()->WordWrap = false;

    screen_->SetActive(false);
}

void SimulatedRewardedVideo::Initialize(std::string_view appId) {
    appId_ = std::string(appId);
    initialized_ = true;
    Log::Info("Simulated adverts initialized for " + appId_);
}

void SimulatedRewardedVideo::LoadAd(const AdRequest& request, std::string_view adUnitId) {
    if (loading_ || loaded_) {
        return;
    }
    lastRequest_ = request;
    lastUnitId_ = std::string(adUnitId);
    loading_ = true;
    ++loadCount_;
    loadPending_ = true;
    StartPendingLoad();
}

void SimulatedRewardedVideo::StartPendingLoad() {
    if (!loadPending_ || !ActiveInHierarchy()) {
        return;
    }
    loadPending_ = false;
    loadRoutine_ = StartRoutine(CoLoad());
    if (!loadRoutine_) {
        // Not in a running scene: nothing can ever finish this load.
        loading_ = false;
    }
}

void SimulatedRewardedVideo::OnEnable() {
    Canvas::OnEnable();
    StartPendingLoad();
}

void SimulatedRewardedVideo::Start() {
    Canvas::Start();
    StartPendingLoad();
}

Routine SimulatedRewardedVideo::CoLoad() {
    // Even a zero delay ends in a later frame: the outcome never arrives inside LoadAd.
    co_await WaitRealtime(std::max(Settings.LoadSeconds, 0.0f));
    loading_ = false;
    if (!initialized_) {
        OnAdFailedToLoad.Raise(NotInitializedMessage);
    } else if (Settings.Offline) {
        OnAdFailedToLoad.Raise(NetworkErrorMessage);
    } else if (Settings.FailToLoad) {
        OnAdFailedToLoad.Raise(NoFillMessage);
    } else {
        loaded_ = true;
        OnAdLoaded.Raise();
    }
}

void SimulatedRewardedVideo::Show() {
    if (!loaded_ || showing_) {
        Log::Debug("Simulated advert: nothing loaded to show.");
        return;
    }
    loaded_ = false;
    showing_ = true;
    secondsLeft_ = std::max(Settings.AdvertSeconds, 0);
    ShowCountdown();
    screen_->SetActive(true);
    OnAdOpening.Raise();
    OnAdStarted.Raise();
    playRoutine_ = StartRoutine(CoPlay());
}

Routine SimulatedRewardedVideo::CoPlay() {
    while (secondsLeft_ > 0) {
        co_await WaitRealtime(1.0f);
        --secondsLeft_;
        ShowCountdown();
    }
    Finish(true);
}

void SimulatedRewardedVideo::ShowCountdown() {
    _LocalizationTexExtension::SetTex(*countdown_, CountdownKey, Util::FormatArg(secondsLeft_));
}

void SimulatedRewardedVideo::CloseEarly() {
    if (!showing_) {
        return;
    }
    StopRoutine(playRoutine_);
    Finish(false);
}

void SimulatedRewardedVideo::Finish(bool rewarded) {
    showing_ = false;
    playRoutine_ = {};
    screen_->SetActive(false);
    if (rewarded) {
        OnAdRewarded.Raise(AdReward{RewardType, 1.0});
    }
    OnAdClosed.Raise();
}

void SimulatedRewardedVideo::OnDisable() {
    Canvas::OnDisable();
    loading_ = loadPending_;
    if (showing_) {
        showing_ = false;
        screen_->SetActive(false);
        OnAdClosed.Raise();
    }
}

}  // namespace Vostrel
