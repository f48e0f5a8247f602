/*
 * Takes the title from its opening delay to the release of the next scene. CoStart either shows
 * the consent pop-up, whose confirm resumes the start, or goes directly to StartLoading, which
 * plays "TitleUp" and begins a load that is held back. Update then waits for load and animation,
 * plays "TitleDown" and finally lets the scene in. Separately, Pose derives the picture each frame
 * from the animator's state and time.
 */
#include "shell/title/TitleManager.h"

#include <algorithm>
#include <cmath>

#include "framework/D.h"
#include "framework/LocalizingManagement.h"
#include "framework/SceneManagement.h"
#include "framework/SceneMoveFader.h"
#include "framework/SingleTonCanvas.h"
#include "platform/Animator.h"
#include "platform/Device.h"
#include "platform/Preferences.h"
#include "platform/Services.h"
#include "platform/TextFormat.h"
#include "platform/Tween.h"
#include "platform/UiNode.h"
#include "run/TutorialChecker.h"
#include "shell/title/Title_KrAgreePopUp.h"

namespace Vostrel {

namespace {

float Unit01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// The clamp lets callers pass plain ramps that run outside 0 to 1, such as (t - 0.5) / 0.4, which
// is negative until t reaches 0.5.
void SetAlpha(UINode* node, float alpha) {
    if (node != nullptr) {
        node->AddCanvasGroup().Alpha = Unit01(alpha);
    }
}

}  // namespace

TitleManager::TitleManager(std::string name) : SceneInstance(std::move(name)) {}

bool TitleManager::NeedsKrAgree() {
    // The demo is shown at events: nobody there is asked for consent.
    if (D::DemoVersion) {
        return false;
    }
    const IPreferences* prefs = Services::Get().preferences;
    // Without a preference store the consent counts as not given, and the language decides.
    if (prefs != nullptr && prefs->GetInt(KRAGREEKEY, 0) != 0) {
        return false;
    }
    const IDevice* device = Services::Get().device;
    const bool koreanDevice = device != nullptr && device->Language() == "ko";
    return koreanDevice || LocalizingManagement::LocalizationLanguage == LocalLanguageEnum::KR;
}

void TitleManager::Start() {
    StartRoutine(CoStart());
}

Routine TitleManager::CoStart() {
    co_await Wait(kStartDelaySeconds);
    if (NeedsKrAgree() && _KrAgreePopUp != nullptr) {
        _KrAgreePopUp->SetPopUp(true);
        // The routine ends here for good; KrAgreeConfirmed is what starts the loading in this
        // case.
        co_return;
    }
    StartLoading();
}

void TitleManager::KrAgreeConfirmed() {
    if (IPreferences* prefs = Services::Get().preferences) {
        prefs->SetInt(KRAGREEKEY, 1);
        prefs->Flush();
    }
    if (_KrAgreePopUp != nullptr && _KrAgreePopUp->ActiveSelf()) {
        _KrAgreePopUp->SetPopUp(false);
    }
    // A second confirm during a load must not start another one and replace load_.
    if (!loading_) {
        StartLoading();
    }
}

void TitleManager::StartLoading() {
    if (_Animator != nullptr) {
        _Animator->Play(kTitleUpState);
    }
    const IPreferences* prefs = Services::Get().preferences;
    const bool tutorialDone =
        prefs != nullptr && prefs->GetInt(TutorialChecker::TUTORIALKEY, 0) != 0;
    target_ = std::string(tutorialDone ? kMainSceneName : kGameSceneName);
    if (TutorialChecker* tutorial = TutorialChecker::Instance()) {
        // Follows the same flag as the target: 2 goes with the main scene, 0 with the tutorial
        // run.
        tutorial->TutorialProgress = tutorialDone ? 2 : 0;
    }
    SceneManagement* scenes = SceneManagement::Instance();
    load_ = scenes != nullptr ? scenes->LoadSceneAsync(target_) : nullptr;
    // loading_ stays false here, so Update remains idle and a later confirm can still try again.
    if (load_ == nullptr) {
        return;
    }
    // Holds the finished scene back until Update has played the title out.
    load_->allowSceneActivation = false;
    loading_ = true;
    ShowProgress(load_->Progress());
}

void TitleManager::ShowProgress(float progress) {
    if (LoadingBarFill != nullptr) {
        LoadingBarFill->AddImage().FillAmount = Unit01(progress);
    }
    if (LoadingTex != nullptr) {
        LoadingTex->AddText().Value =
            Util::Format("{0}%", Util::FormatNumber(progress * 100.0f, "N0"));
    }
}

void TitleManager::Update(float) {
    if (!loading_ || load_ == nullptr) {
        return;
    }
    if (!loadingFinished_) {
        // A missing animator or one in another state counts as played, so the load never waits for
        // an animation that is not running.
        const bool titlePlayed = _Animator == nullptr || !_Animator->IsInState(kTitleUpState) ||
                                 _Animator->NormalizedTime() >= 1.0f;
        // 0.9 already counts as loaded; the bar and the text are then set to full by hand below.
        if (load_->Progress() < 0.9f || !titlePlayed) {
            ShowProgress(load_->Progress());
            return;
        }
        if (LoadingTex != nullptr) {
            LoadingTex->AddText().Value = "100%";
        }
        if (LoadingBarFill != nullptr) {
            LoadingBarFill->AddImage().FillAmount = 1.0f;
        }
        if (_Animator != nullptr) {
            _Animator->Play(kTitleDownState);
        }
        // Latched so that "TitleDown" is started once; playing it again every frame would keep it
        // from advancing.
        loadingFinished_ = true;
    }
    // 1.2 times the 0.5 s of "TitleDown" is 0.6 s, a little after Pose has made the cover fully
    // dark at t = 1. This relies on the normalized time running on past 1.
    const bool downDone = _Animator == nullptr || (_Animator->IsInState(kTitleDownState) &&
                                                   _Animator->NormalizedTime() > kActivateAfter);
    // The flag on the load also marks this step as done, so the cover is raised only once.
    if (downDone && !load_->allowSceneActivation) {
        load_->allowSceneActivation = true;
        // The title has gone dark; the overlay's cover keeps it dark until the next scene
        // lifts it (SceneOn), so nothing of that scene flashes up before its fade.
        if (SingleTonCanvas* overlay = SingleTonCanvas::Instance()) {
            if (overlay->SceneMoveFader_ != nullptr) {
                UINode& cover = overlay->SceneMoveFader_->Cover();
                cover.SetActive(true);
                cover.AddCanvasGroup().Alpha = 1.0f;
            }
        }
    }
}

void TitleManager::LateUpdate() {
    Pose();
}

void TitleManager::Pose() {
    if (_Animator == nullptr) {
        return;
    }
    const float t = _Animator->NormalizedTime();
    if (_Animator->IsInState(kTitleUpState)) {
        // The logo drops in and settles, the hero hops into its hole, the bar fades in.
        const float drop = Evaluate(Ease::OutBounce, Unit01(t / 0.7f));
        if (Logo != nullptr) {
            // Falls from 440 + 900 = 1340 to 440, arriving at t = 0.7, about 1.12 s into the
            // animation.
            Logo->SetAnchoredPosition({0.0f, kLogoRestY + (1.0f - drop) * 900.0f});
        }
        SetAlpha(Logo, t / 0.25f);
        if (Hero != nullptr) {
            // The hop spans t = 0.35 to 0.8. Half a sine wave makes it start and end at the rest
            // height, with the peak of 160 at t = 0.575, where y is -360.
            const float hop = Unit01((t - 0.35f) / 0.45f);
            const float height = std::sin(hop * 3.14159265f) * 160.0f;
            Hero->SetAnchoredPosition({0.0f, kHeroRestY + height});
        }
        SetAlpha(LoadingGroup, (t - 0.5f) / 0.4f);
        SetAlpha(Cover, 0.0f);
    } else if (_Animator->IsInState(kTitleDownState)) {
        // Everything rises away and the screen goes dark for the next scene.
        const float k = Evaluate(Ease::InQuad, Unit01(t));
        if (TitleRoot != nullptr) {
            TitleRoot->SetAnchoredPosition({0.0f, k * 500.0f});
        }
        // The darkening is linear while the rise is eased: at t = 0.5 the cover is half dark but
        // the title has risen only 125 of its 500 units.
        SetAlpha(Cover, t);
    } else {
        // Before the title plays (the first half second, or while the consent is asked).
        if (Logo != nullptr) {
            // Parked above the drop's starting height of 1340 and fully transparent, so the jump
            // to the first pose is not seen.
            Logo->SetAnchoredPosition({0.0f, 1420.0f});
        }
        SetAlpha(Logo, 0.0f);
        SetAlpha(LoadingGroup, 0.0f);
        SetAlpha(Cover, 0.0f);
    }
}

}  // namespace Vostrel
