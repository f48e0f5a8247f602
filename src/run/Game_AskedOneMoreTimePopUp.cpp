/*
 * Offers one more life after a defeat and counts down while the player decides. BeforeSet picks a
 * single offer, AfterSet starts the countdown, and BeforeUnSet stops it along with the video
 * subscriptions. A paid offer ends in Revive, while an expired countdown or the back key ends in
 * TimeOver; both tell the GameManager first and then toggle the pop-up. During an advert, two
 * flags set by the video's events hold the countdown, so the player does not lose the run while
 * watching.
 */
#include "run/Game_AskedOneMoreTimePopUp.h"

#include <cmath>

#include "framework/TextLogger.h"
#include "platform/Random.h"
#include "platform/RewardedVideo.h"
#include "platform/Services.h"
#include "platform/TextFormat.h"
#include "progress/GameDataManager.h"
#include "run/GameManager.h"
#include "run/Game_PopUpManagement.h"
#include "run/PopUpParts.h"
#include "shell/services/AdsManager.h"
#include "shell/services/SoundManager.h"

namespace Vostrel {

namespace {
// Does nothing when there is no pop-up management. Both ways out of this pop-up pass through here.
void Toggle(GAMEPOPUPTYPE type) {
    if (Game_PopUpManagement* popUps = Game_PopUpManagement::Instance()) {
        popUps->DynamicPopUp(type);
    }
}
// The three ways to pay share one place on the panel; only one is shown.
UINode& OfferButton(UINode& panel, const char* name, const char* key, std::function<void()> click) {
    return PopUpParts::TextButton(panel, name, {640, 160}, {0, -300}, key, std::move(click));
}
}  // namespace

Game_AskedOneMoreTimePopUp::Game_AskedOneMoreTimePopUp() : PopUp("Game_AskedOneMoreTimePopUp") {
    UINode& panel = PopUpParts::Window(*this, {900, 1000});
    PopUpParts::LocalLabel(panel, "Title", {800, 140}, {0, 380}, 72, TitleKey);
    // The whole ring, dim, under the sweep: what has run out still shows as a shadow.
    UINode& ringBack = panel.AddNode("LeftTime_Back", RectTransform::Fixed({360, 360}, {0, 80}));
    Image& back = ringBack.AddImage();
    back.Sprite = "countdown_ring";
    back.Color = Color(0.3f, 0.25f, 0.4f, 0.6f);
    back.RaycastTarget = false;
    LeftTime_FillImg =
        &panel.AddNode("LeftTime_FillImg", RectTransform::Fixed({360, 360}, {0, 80}));
    Image& ring = LeftTime_FillImg->AddImage();
    ring.Sprite = "countdown_ring";
    ring.Fill = FillMethod::Radial360;
    ring.FillOrigin = 2;
    ring.RaycastTarget = false;
    LeftTime_Tex = &PopUpParts::Label(*LeftTime_FillImg, "LeftTime_Tex", {300, 200}, {0, 0}, 120);
    FreeRevivalObj =
        &OfferButton(panel, "FreeRevivalObj", FreeRevivalKey, [this] { Button_Yes_FreeRevival(); });
    DiaObj = &OfferButton(panel, "DiaObj", DiaRevivalKey, [this] { Button_Yes_Dia(); });
    RevivalDiaPriceTex =
        &PopUpParts::Label(*DiaObj, "RevivalDiaPriceTex", {200, 80}, {0, -110}, 44);
    AdsObj = &OfferButton(panel, "AdsObj", AdsRevivalKey, [this] { Button_Yes_Ads(); });
    // Built hidden, so ShownOffer answers NONE until the pop-up is shown.
    SetActive(false);
}

// The video service may already be gone when the scene is torn down; the handlers left with
// it check that this pop-up still exists.
Game_AskedOneMoreTimePopUp::~Game_AskedOneMoreTimePopUp() = default;

// The object is used again for later defeats, so all three buttons are hidden before one is
// chosen. A stored free revival comes first and skips the draw, which also leaves the gold
// multiplier alone.
void Game_AskedOneMoreTimePopUp::BeforeSet() {
    FreeRevivalObj->SetActive(false);
    DiaObj->SetActive(false);
    AdsObj->SetActive(false);
    GameDataManager* data = GameDataManager::Instance();
    if (data != nullptr && data->GameData._BasicData.FreeRevival > 0) {
        FreeRevivalObj->SetActive(true);
        return;
    }
    // Two chances in three of the advert; offering it takes the gold multiplier off this run.
    if (GameRandom().Range(0, 3) != 0) {
        AdsObj->SetActive(true);
        if (GameManager* manager = GameManager::Instance()) {
            manager->CanAppearGoldDoubleFalse();
        }
    } else {
        // Reached on a draw of 0; 1 and 2 lead to the advert. The price is written on each
        // showing.
        DiaObj->SetActive(true);
        RevivalDiaPriceTex->GetText()->Value = Util::Format("X{0}", RevivalDiaPrice);
    }
}

// Resets what an earlier showing left behind. The full ring and the text are set here because
// CoLeftTime first redraws after a whole step has passed. The time and both flags must be ready
// before the routine starts, since it works on them.
void Game_AskedOneMoreTimePopUp::AfterSet() {
    LeftTime_FillImg->GetImage()->FillAmount = 1.0f;
    LeftTime_Tex->GetText()->Value = "3";
    t = AskOneMoreTimeLeftTime;
    advertShowing_ = false;
    rewardOnItsWay_ = false;
    countdown_ = StartRoutine(CoLeftTime());
}

// Without this a countdown left running could still reach TimeOver after the character was
// revived.
void Game_AskedOneMoreTimePopUp::BeforeUnSet() {
    StopRoutine(countdown_);
    StopWatchingVideo();
}

// Each step takes its share off the time, waits that long and then redraws. Time spent on an
// advert is not subtracted, so the countdown goes on from where it stood.
Routine Game_AskedOneMoreTimePopUp::CoLeftTime() {
    for (int i = 0; i < kCountdownSteps; ++i) {
        t -= kCountdownStep;
        co_await Wait(kCountdownStep);
        // Checked once a frame until the advert closes or StopWatchingVideo clears the flag.
        while (advertShowing_) {
            co_await NextFrame();
        }
        if (rewardOnItsWay_) {
            // The reward revives the character and closes this, ending the countdown here.
            co_await Wait(kRewardWaitSeconds);
            // No revival came within the wait, so the flag is dropped and the remaining steps run
            // as usual.
            rewardOnItsWay_ = false;
        }
        ShowLeftTime();
    }
    TimeOver();
}

// Rounds up, so a second stays on show until it is used up: 2.1 left shows 3, 2.0 shows 2, and 0
// appears only at the very end.
void Game_AskedOneMoreTimePopUp::ShowLeftTime() {
    LeftTime_FillImg->GetImage()->FillAmount = t / AskOneMoreTimeLeftTime;
    LeftTime_Tex->GetText()->Value = std::to_string(static_cast<int>(std::ceil(t)));
}

// Reads the offer from the buttons themselves, so there is no separate state to keep in step with
// BeforeSet.
Game_AskedOneMoreTimePopUp::Offer Game_AskedOneMoreTimePopUp::ShownOffer() const {
    if (!ActiveSelf()) {
        return Offer::NONE;
    }
    if (FreeRevivalObj->ActiveSelf()) {
        return Offer::FREEREVIVAL;
    }
    if (DiaObj->ActiveSelf()) {
        return Offer::DIA;
    }
    return AdsObj->ActiveSelf() ? Offer::ADS : Offer::NONE;
}

// Two flags are needed because the reward and the closing are separate events: the wait goes on
// after the advert has closed if a reward was announced.
bool Game_AskedOneMoreTimePopUp::IsWaitingForAdvert() const {
    return advertShowing_ || rewardOnItsWay_;
}

// Callers must have settled the payment already; nothing is checked here.
void Game_AskedOneMoreTimePopUp::Revive() {
    if (GameManager* manager = GameManager::Instance()) {
        manager->OneMoreTime();
    }
    Toggle(GAMEPOPUPTYPE::ASKONEMORELIFE);
}

void Game_AskedOneMoreTimePopUp::Button_Yes_FreeRevival() {
    SoundManager::Button();
    GameDataManager* data = GameDataManager::Instance();
    // Never a revival that was not paid for.
    if (data == nullptr || !data->FreeRevivalChange(1, false)) {
        return;
    }
    Revive();
}

void Game_AskedOneMoreTimePopUp::Button_Yes_Dia() {
    SoundManager::Button();
    GameDataManager* data = GameDataManager::Instance();
    // A failed payment only posts the message: the pop-up stays open and the countdown keeps
    // running.
    if (data == nullptr || !data->DiaChange(RevivalDiaPrice, false)) {
        TextLogger::Message(DiaisLackKey);
        return;
    }
    Revive();
}

void Game_AskedOneMoreTimePopUp::Button_Yes_Ads() {
    SoundManager::Button();
    AdsManager* ads = AdsManager::instance();
    if (ads == nullptr) {
        TextLogger::Message(AdsManager::AdsNotReadyKey);
        return;
    }
    IRewardedVideoService* service = Services::Get().rewardedVideo;
    // Subscribes before PlayAds, so an opening event raised straight away is not missed. Without a
    // video service nothing is watched, and the countdown does not pause.
    WatchVideo(service != nullptr ? &service->RewardBasedVideo() : nullptr);
    const ObjectHandle<Game_AskedOneMoreTimePopUp> self(this);
    ads->PlayAds(
        [self] {
            // The reward may come after the countdown ran out or the scene changed.
            Game_AskedOneMoreTimePopUp* popUp = self.Get();
            GameManager* manager = GameManager::Instance();
            if (popUp != nullptr && popUp->ActiveSelf() && manager != nullptr &&
                manager->IsGameOvered) {
                popUp->Revive();
            }
        },
        false);
}

// Drops the earlier subscriptions first, so pressing the advert button twice does not leave
// handlers on two videos.
void Game_AskedOneMoreTimePopUp::WatchVideo(IRewardBasedVideoAd* video) {
    StopWatchingVideo();
    if (video == nullptr) {
        return;
    }
    watched_ = video;
    const ObjectHandle<Game_AskedOneMoreTimePopUp> self(this);
    // The tags 1 to 3 tell the handlers apart, while the shared owner lets StopWatchingVideo
    // remove them by this pointer alone.
    video->OnAdOpening.Subscribe(DelegateKey::Tagged(this, 1), [self] {
        if (Game_AskedOneMoreTimePopUp* popUp = self.Get()) {
            popUp->advertShowing_ = true;
        }
    });
    video->OnAdRewarded.Subscribe(DelegateKey::Tagged(this, 2), [self](const AdReward&) {
        if (Game_AskedOneMoreTimePopUp* popUp = self.Get()) {
            popUp->rewardOnItsWay_ = true;
        }
    });
    video->OnAdClosed.Subscribe(DelegateKey::Tagged(this, 3), [self] {
        if (Game_AskedOneMoreTimePopUp* popUp = self.Get()) {
            popUp->advertShowing_ = false;
        }
    });
}

void Game_AskedOneMoreTimePopUp::StopWatchingVideo() {
    if (watched_ != nullptr) {
        watched_->OnAdOpening.UnsubscribeAllOf(this);
        watched_->OnAdRewarded.UnsubscribeAllOf(this);
        watched_->OnAdClosed.UnsubscribeAllOf(this);
        watched_ = nullptr;
    }
    // Cleared even if nothing was watched: once unsubscribed, no closing event can reset it, and
    // CoLeftTime would wait on it forever.
    advertShowing_ = false;
}

// Reached from the end of the countdown and from the back key.
void Game_AskedOneMoreTimePopUp::TimeOver() {
    if (GameManager* manager = GameManager::Instance()) {
        manager->GameOver();
    }
    Toggle(GAMEPOPUPTYPE::ASKONEMORELIFE);
}

// The back key counts as a refusal: the run ends at once, however much time is left.
bool Game_AskedOneMoreTimePopUp::OnBackKey() {
    SoundManager::Button();
    TimeOver();
    return true;
}

}  // namespace Vostrel
