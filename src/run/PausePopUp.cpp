/*
 * Builds the pause window and the relic detail window, and fills them from the live run. Opening
 * the pause asks the timer to hold the game, lays out a badge for each held relic and refreshes
 * the volume icon; closing it withdraws the hold. A click on a badge fills the detail window and
 * then toggles it. The buttons do not close or leave anything themselves: each plays the click
 * sound and passes a pop-up type to Game_PopUpManagement through Toggle.
 */
#include "run/PausePopUp.h"

#include "combat/Player.h"
#include "framework/LocalizationText.h"
#include "items/PlayerRelic.h"
#include "items/RelicScriptableObject.h"
#include "items/RelicUI.h"
#include "platform/TextFormat.h"
#include "progress/GeneralTimer.h"
#include "run/Game_PopUpManagement.h"
#include "run/PopUpParts.h"
#include "shell/services/GeneralSetting.h"
#include "shell/services/SoundManager.h"

namespace Vostrel {

namespace {
// The same call serves both directions: Button_SelectRelic uses it to bring the detail up and
// Button_Back to put it away. Without a pop-up manager it does nothing.
void Toggle(GAMEPOPUPTYPE type) {
    if (Game_PopUpManagement* popUps = Game_PopUpManagement::Instance()) {
        popUps->DynamicPopUp(type);
    }
}
}  // namespace

RelicSelectPopUp::RelicSelectPopUp() : PopUp("RelicSelectPopUp") {
    UINode& panel = PopUpParts::Window(*this, {900, 1000});
    RelicImg = &panel.AddNode("RelicImg", RectTransform::Fixed({300, 300}, {0, 260}));
    RelicImg->AddImage().RaycastTarget = false;
    NameTex = &PopUpParts::LocalLabel(panel, "NameTex", {800, 100}, {0, 50}, 56);
    LvTex = &PopUpParts::Label(panel, "LvTex", {800, 70}, {0, -30}, 40);
    IntroduceTex = &PopUpParts::LocalLabel(panel, "IntroduceTex", {800, 240}, {0, -190}, 40);
    PopUpParts::TextButton(panel, "BackButton", {340, 130}, {0, -400}, "Back",
                           [this] { Button_Back(); });
    SetActive(false);
}

// A null relic changes nothing, so the picture and texts of the previous call stay in place.
void RelicSelectPopUp::Set(const RelicScriptableObject* relic, int Lv) {
    if (relic == nullptr) {
        return;
    }
    RelicImg->GetImage()->Sprite = relic->Sprite;
    _LocalizationTexExtension::SetTex(*NameTex, relic->Name);
    _LocalizationTexExtension::SetTex(*IntroduceTex, relic->Introduce);
    LvTex->GetText()->Value = Util::Format("Lv.{0}", Lv);
}

void RelicSelectPopUp::Button_Back() {
    SoundManager::Button();
    Toggle(GAMEPOPUPTYPE::RELICSELECT);
}

bool RelicSelectPopUp::OnBackKey() {
    Button_Back();
    return true;
}

PausePopUp::PausePopUp() : PopUp("PausePopUp") {
    UINode& panel = PopUpParts::Window(*this, {1000, 1400});
    PopUpParts::LocalLabel(panel, "Title", {800, 120}, {0, 590}, 72, "Pause");
    RelicCollectParent =
        &panel.AddNode("RelicCollectParent", RectTransform::Fixed({900, 700}, {0, 150}));
    // The "on" icon is only a starting value; BeforeSet corrects it through SetVolume at each
    // opening.
    VolumeImg = &PopUpParts::ButtonNode(panel, "VolumeButton", {140, 140}, {-380, -330},
                                        Volume_OnSprite, [this] { ToggleMusic(); });
    PopUpParts::TextButton(panel, "MenuButton", {280, 130}, {-200, -520}, "Menu",
                           [this] { Button_GotoMainMenu(); });
    PopUpParts::TextButton(panel, "RestartButton", {280, 130}, {100, -520}, "Restart",
                           [this] { Button_Restart(); });
    // A keyboard player who paused by mistake is one key away from the run.
    PopUpParts::TextButton(panel, "ResumeButton", {280, 130}, {300, -330}, "Resume",
                           [this] { UnPause(); })
        .GetButton()
        ->FocusFirst = true;
    SetActive(false);
}

// Hands out the first switched-off badge and makes a new one only when all are in use. Badges are
// kept between openings, so a badge's place is worked out once, when it is made.
RelicUI* PausePopUp::NewRelicUI() {
    for (RelicUI* badge : RelicUILists) {
        if (!badge->ActiveSelf()) {
            badge->SetActive(true);
            return badge;
        }
    }
    const int n = static_cast<int>(RelicUILists.size());
    RelicUI& badge = RelicCollectParent->AddChild<RelicUI>("RelicUI" + std::to_string(n));
    // Five badges a row, top-left first.
    badge.SetAnchoredPosition({-360.0f + 180.0f * static_cast<float>(n % 5),
                               260.0f - 200.0f * static_cast<float>(n / 5)});
    badge.index = n;
    RelicUILists.push_back(&badge);
    return &badge;
}

void PausePopUp::BeforeSet() {
    if (GeneralTimer* timer = GeneralTimer::Instance()) {
        timer->TimeScaleAdd(TimeManageE::PAUSE);
    }
    // All badges go off first, so NewRelicUI hands them out again from the front and relic i lands
    // in badge i. If fewer relics are held than last time, the badges left over stay hidden.
    for (RelicUI* badge : RelicUILists) {
        badge->SetActive(false);
    }
    if (Player* player = Player::Instance()) {
        const auto& held = player->_PlayerRelic->RelicScWithLvLists;
        for (std::size_t i = 0; i < held.size(); ++i) {
            RelicUI* badge = NewRelicUI();
            // A reused badge already has its button from an earlier opening.
            if (badge->GetButton() == nullptr) {
                badge->AddButton();
            }
            // The entry is read when the badge is clicked, so the level shown is current.
            badge->GetButton()->SetListener([this, i] {
                Player* owner = Player::Instance();
                // The listener keeps an index, not a pointer to the entry, so it must check that
                // the list still reaches that far.
                if (owner == nullptr || i >= owner->_PlayerRelic->RelicScWithLvLists.size()) {
                    return;
                }
                const RelicScWithLv& entry = owner->_PlayerRelic->RelicScWithLvLists[i];
                Button_SelectRelic(entry.RelicSc, entry.Lv);
            });
            badge->Set(held[i].RelicSc, held[i].Lv);
        }
    }
    SetVolume();
}

// Must remove the same PAUSE entry that BeforeSet added, or the game would stay held after the
// window closes.
void PausePopUp::BeforeUnSet() {
    if (GeneralTimer* timer = GeneralTimer::Instance()) {
        timer->TimeScaleRemove(TimeManageE::PAUSE);
    }
}

// One icon stands for both switches: it shows "on" if either music or effects are on.
void PausePopUp::SetVolume() {
    const bool on =
        GeneralSetting::GetOnOff(GeneralOnOff::BGM) || GeneralSetting::GetOnOff(GeneralOnOff::SFX);
    VolumeImg->GetImage()->Sprite = on ? Volume_OnSprite : Volume_OffSprite;
}

void PausePopUp::ToggleMusic() {
    // The click first, so switching the sound off is still heard once.
    SoundManager::Button();
    // The settings' own switches: the same "ON"/"OFF" values, and the volumes follow at once.
    const bool on = !GeneralSetting::GetOnOff(GeneralOnOff::BGM) &&
                    !GeneralSetting::GetOnOff(GeneralOnOff::SFX);
    GeneralSetting::SetOnOff(GeneralOnOff::BGM, on);
    GeneralSetting::SetOnOff(GeneralOnOff::SFX, on);
    SetVolume();
}

void PausePopUp::Button_SelectRelic(const RelicScriptableObject* relic, int lv) {
    SoundManager::Button();
    // The detail is filled before it is toggled, so it does not open with the previous relic.
    if (_RelicSelectPopUp != nullptr) {
        _RelicSelectPopUp->Set(relic, lv);
    }
    Toggle(GAMEPOPUPTYPE::RELICSELECT);
}

void PausePopUp::Button_GotoMainMenu() {
    SoundManager::Button();
    Toggle(GAMEPOPUPTYPE::ASKGOTOMENU);
}

void PausePopUp::Button_Restart() {
    SoundManager::Button();
    Toggle(GAMEPOPUPTYPE::ASKRESTART);
}

// Leaves the time scale alone; BeforeUnSet gives it back as the window closes.
void PausePopUp::UnPause() {
    SoundManager::Button();
    Toggle(GAMEPOPUPTYPE::PAUSE);
}

bool PausePopUp::OnBackKey() {
    UnPause();
    return true;
}

}  // namespace Vostrel
