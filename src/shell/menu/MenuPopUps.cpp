/*
 * Builds the menu's small pop-ups and handles their buttons. Each constructor lays out its window
 * and leaves the pop-up inactive; opening and closing then go through the scene's
 * Main_PopUpManagement, keyed by MAINPOPUPTYPE. The rating prompt runs across three classes, from
 * the star question to the store question to the thanks, and records its progress in the
 * preferences under MainManager's keys.
 */
#include "shell/menu/MenuPopUps.h"

#include "framework/LocalizationText.h"
#include "platform/Device.h"
#include "platform/Preferences.h"
#include "platform/Services.h"
#include "shell/menu/MainManager.h"
#include "shell/menu/Main_PopUpManagement.h"
#include "shell/services/GameLinks.h"
#include "shell/services/SoundManager.h"
#include "shell/widgets/MenuParts.h"

namespace Vostrel {

namespace {

// The same call opens and closes a pop-up, so a handler that closes its own window must run while
// that window is open. Without a manager it does nothing.
void Toggle(MAINPOPUPTYPE type) {
    if (Main_PopUpManagement* popUps = Main_PopUpManagement::Instance()) {
        popUps->DynamicPopUp(type);
    }
}

// Adds to the stored counter, counting a missing entry as 0, so a first call with 1 stores 1. The
// flush follows at once so that the new count does not wait for a later save. Without a
// preferences service nothing is recorded.
void RaiseAskRate(int by) {
    if (IPreferences* prefs = Services::Get().preferences) {
        prefs->SetInt(MainManager::ASKRATEKEY, prefs->GetInt(MainManager::ASKRATEKEY, 0) + by);
        prefs->Flush();
    }
}

}  // namespace

// ----- exit

ExitPopUp::ExitPopUp() : PopUp("ExitPopUp", RectTransform::Stretch()) {
    SetType = POPUPSETEFFECTTYPE::ALPHAANDSCALE;
    UINode& panel = MenuParts::Window(*this, {600.0f, 460.0f}, "Exit_Title");
    MenuParts::Label(panel, "Body", {520.0f, 160.0f}, {0.0f, 50.0f}, 36.0f, "Exit_Body");
    MenuParts::Button(
        panel, "QuitButton", {240.0f, 96.0f}, {-135.0f, -130.0f}, MenuParts::kRedButton,
        [this] { Button_Quit(); }, "Exit_Quit", 36.0f);
    // The keys start on staying: a second press of Confirm never quits by accident.
    MenuParts::Button(
        panel, "BackButton", {240.0f, 96.0f}, {135.0f, -130.0f}, MenuParts::kGreyButton,
        [this] { Button_Back(); }, "Common_Back", 36.0f)
        .GetButton()
        ->FocusFirst = true;
    // Starts hidden; the manager shows it when its type is toggled.
    SetActive(false);
}

// The back key takes the same path as the Back button, including its sound, so it means staying in
// the game and not quitting.
bool ExitPopUp::OnBackKey() {
    Button_Back();
    return true;
}

void ExitPopUp::Button_Quit() {
    SoundManager::Button();
    if (IDevice* device = Services::Get().device) {
        device->Quit();
    }
}

void ExitPopUp::Button_Back() {
    SoundManager::Button();
    Toggle(MAINPOPUPTYPE::EXIT);
}

// ----- rating prompt

AskHowManyLikePopUp::AskHowManyLikePopUp()
    : PopUp("AskHowManyLikePopUp", RectTransform::Stretch()) {
    SetType = POPUPSETEFFECTTYPE::ALPHAANDSCALE;
    UINode& panel = MenuParts::Window(*this, {620.0f, 480.0f}, "AskLike_Title");
    MenuParts::Label(panel, "Body", {540.0f, 140.0f}, {0.0f, 70.0f}, 34.0f, "AskLike_Body");
    for (int i = 0; i < 5; ++i) {
        // A fresh constant for each pass, captured by value, so each button keeps its own number
        // from 1 to 5 and not the loop's final one.
        const int stars = i + 1;
        // Subtracting 2 centres the five stars: at 104 apart they sit at -208, -104, 0, 104 and
        // 208.
        UINode& star = MenuParts::Button(panel, "Star", {96.0f, 96.0f},
                                         {(static_cast<float>(i) - 2.0f) * 104.0f, -100.0f},
                                         "icon_star", [this, stars] { Button_Star(stars); });
        MenuParts::Plain(star, "Number", {40.0f, 40.0f}, {0.0f, -62.0f}, 24.0f,
                         std::to_string(stars));
        Stars[static_cast<std::size_t>(i)] = &star;
    }
    SetActive(false);
}

// Three stars or fewer raise the counter by one and end the prompt here. Four or five set the
// five-star mark, so that key also stands for a four-star answer, and lead on to AskRatePopUp.
void AskHowManyLikePopUp::Button_Star(int stars) {
    SoundManager::Button();
    if (stars < 4) {
        RaiseAskRate(1);
        Toggle(MAINPOPUPTYPE::ASKHOWMANYLIKEGAME);
        return;
    }
    if (IPreferences* prefs = Services::Get().preferences) {
        prefs->SetInt(MainManager::FIVESTARKEY, 1);
        prefs->Flush();
    }
    // The star question closes before the store question opens, so the two are not left open
    // together.
    Toggle(MAINPOPUPTYPE::ASKHOWMANYLIKEGAME);
    Toggle(MAINPOPUPTYPE::ASKRATE);
}

AskRatePopUp::AskRatePopUp() : PopUp("AskRatePopUp", RectTransform::Stretch()) {
    SetType = POPUPSETEFFECTTYPE::ALPHAANDSCALE;
    UINode& panel = MenuParts::Window(*this, {620.0f, 480.0f}, "AskRate_Title");
    MenuParts::Label(panel, "Body", {540.0f, 160.0f}, {0.0f, 60.0f}, 34.0f, "AskRate_Body");
    MenuParts::Button(
        panel, "RateButton", {250.0f, 96.0f}, {-140.0f, -130.0f}, MenuParts::kGoldButton,
        [this] { Button_Rate(); }, "AskRate_Rate", 34.0f);
    MenuParts::Button(
        panel, "NeverButton", {250.0f, 96.0f}, {140.0f, -130.0f}, MenuParts::kGreyButton,
        [this] { Button_Never(); }, "AskRate_Never", 34.0f);
    SetActive(false);
}

// Writes 4 outright, whatever the counter held, where RaiseAskRate would add to it. The value is
// flushed and the thanks are already showing before the store page is opened, so both are in place
// when the player leaves for the store.
void AskRatePopUp::Button_Rate() {
    SoundManager::Button();
    if (IPreferences* prefs = Services::Get().preferences) {
        prefs->SetInt(MainManager::ASKRATEKEY, 4);
        prefs->Flush();
    }
    Toggle(MAINPOPUPTYPE::ASKRATE);
    Toggle(MAINPOPUPTYPE::THANKYOUTORATE);
    GameLinks::Open(GameLink::StorePage);
}

void AskRatePopUp::Button_Never() {
    SoundManager::Button();
    RaiseAskRate(1);
    Toggle(MAINPOPUPTYPE::ASKRATE);
}

ThankYouToRatePopUp::ThankYouToRatePopUp()
    : PopUp("ThankYouToRatePopUp", RectTransform::Stretch()) {
    SetType = POPUPSETEFFECTTYPE::ALPHAANDSCALE;
    UINode& panel = MenuParts::Window(*this, {600.0f, 380.0f});
    MenuParts::Label(panel, "Body", {520.0f, 160.0f}, {0.0f, 50.0f}, 38.0f, "ThankYou_Body");
    MenuParts::Button(
        panel, "BackButton", {260.0f, 90.0f}, {0.0f, -110.0f}, MenuParts::kGreyButton,
        [this] { Button_Back(); }, "Common_Close", 34.0f);
    SetActive(false);
}

// Closes only the thanks; the rating was already recorded by AskRatePopUp.
void ThankYouToRatePopUp::Button_Back() {
    SoundManager::Button();
    Toggle(MAINPOPUPTYPE::THANKYOUTORATE);
}

// ----- notices

NoticePopUp::NoticePopUp(std::string name, MAINPOPUPTYPE type, const std::string& titleKey,
                         const std::string& bodyKey)
    : PopUp(std::move(name), RectTransform::Stretch()), type_(type) {
    // The stored type is what Button_Back toggles, so the pop-up has to sit in the manager's slot
    // of that same type; otherwise its close button would act on another pop-up.
    SetType = POPUPSETEFFECTTYPE::ALPHAANDSCALE;
    UINode& panel = MenuParts::Window(*this, {640.0f, 900.0f}, titleKey);
    MenuParts::Label(panel, "Body", {560.0f, 640.0f}, {0.0f, 40.0f}, 28.0f, bodyKey,
                     TextAlignment::UpperLeft);
    MenuParts::Button(
        panel, "BackButton", {280.0f, 90.0f}, {0.0f, -370.0f}, MenuParts::kGreyButton,
        [this] { Button_Back(); }, "Common_Close", 34.0f);
    SetActive(false);
}

void NoticePopUp::Button_Back() {
    SoundManager::Button();
    Toggle(type_);
}

// Differs from the patch notes only in its slot and text keys; layout and closing come from
// NoticePopUp.
CreditPopUp::CreditPopUp()
    : NoticePopUp("CreditPopUp", MAINPOPUPTYPE::SETTING_CREDIT, "Setting_Credit", "Credit_Body") {}

PatchNotePopUp::PatchNotePopUp()
    : NoticePopUp("PatchNotePopUp", MAINPOPUPTYPE::SETTING_PATCHNOTE, "Setting_PatchNote",
                  "PatchNote_Body") {}

}  // namespace Vostrel
