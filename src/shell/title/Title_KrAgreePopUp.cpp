/*
 * Builds the consent window and connects its three buttons. It is created hidden, and TitleManager
 * shows it when the consent is needed. The terms and privacy buttons only open their links, while
 * confirm hands over to TitleManager, which stores the answer, closes the window and starts
 * loading.
 */
#include "shell/title/Title_KrAgreePopUp.h"

#include "shell/services/GameLinks.h"
#include "shell/services/SoundManager.h"
#include "shell/title/TitleManager.h"
#include "shell/widgets/MenuParts.h"

namespace Vostrel {

Title_KrAgreePopUp::Title_KrAgreePopUp() : PopUp("Title_KrAgreePopUp", RectTransform::Stretch()) {
    SetType = POPUPSETEFFECTTYPE::ALPHA;
    // Nothing but the confirm button closes it: the start waits for the answer.
    CanClose = false;
    UINode& panel = MenuParts::Window(*this, {920.0f, 1040.0f}, TitleKey);
    MenuParts::Label(panel, "Body", {800.0f, 460.0f}, {0.0f, 150.0f}, 42.0f, BodyKey,
                     TextAlignment::UpperLeft);
    // The button actions capture this, so they must not be run after the pop-up is gone.
    TermsButton = &MenuParts::Button(
        panel, "TermsButton", {380.0f, 130.0f}, {-200.0f, -180.0f}, MenuParts::kGreyButton,
        [this] { Button_Terms(); }, TermsKey, 40.0f);
    PrivacyButton = &MenuParts::Button(
        panel, "PrivacyButton", {380.0f, 130.0f}, {200.0f, -180.0f}, MenuParts::kGreyButton,
        [this] { Button_Privacy(); }, PrivacyKey, 40.0f);
    ConfirmButton = &MenuParts::Button(
        panel, "ConfirmButton", {560.0f, 150.0f}, {0.0f, -380.0f}, MenuParts::kBlueButton,
        [this] { Button_Confirm(); }, ConfirmKey, 52.0f);
    SetActive(false);
}

void Title_KrAgreePopUp::Button_Terms() {
    SoundManager::Button();
    // The pop-up stays open, so both texts can be read before confirming.
    GameLinks::Open(GameLink::Terms);
}

void Title_KrAgreePopUp::Button_Privacy() {
    SoundManager::Button();
    GameLinks::Open(GameLink::Privacy);
}

void Title_KrAgreePopUp::Button_Confirm() {
    SoundManager::Button();
    // Closing is left to KrAgreeConfirmed, so without a title manager the press only clicks.
    if (TitleManager* title = TitleManager::Instance()) {
        title->KrAgreeConfirmed();
    }
}

}  // namespace Vostrel
