/*
 * Builds and fills the two notices shown over a run's result, one for account levels gained and
 * one for relics unlocked. Their constructors lay out the nodes and leave the pop-up inactive; Set
 * then fills in the content and plays the sound, and a tap anywhere asks Game_PopUpManagement to
 * toggle the notice away. Set does not show the notice itself, so opening it is the caller's part.
 */
#include "run/Game_GameOverNotices.h"

#include "framework/LocalizationText.h"
#include "items/RelicScriptableObject.h"
#include "platform/TextFormat.h"
#include "run/Game_PopUpManagement.h"
#include "run/PopUpParts.h"
#include "shell/services/SoundManager.h"

namespace Vostrel {

namespace {
void Toggle(GAMEPOPUPTYPE type) {
    if (Game_PopUpManagement* popUps = Game_PopUpManagement::Instance()) {
        popUps->DynamicPopUp(type);
    }
}
}  // namespace

Game_GameOverLevelUpRewardPopUp::Game_GameOverLevelUpRewardPopUp()
    : PopUp("Game_GameOverLevelUpRewardPopUp") {
    UINode& panel = PopUpParts::Window(*this, {900, 800});
    LvUpTex = &PopUpParts::LocalLabel(panel, "LvUpTex", {800, 200}, {0, 200}, 64);
    UINode& dia = panel.AddNode("DiaIcon", RectTransform::Fixed({150, 150}, {-120, -20}));
    dia.AddImage().Sprite = "icon_dia";
    DiaTex = &PopUpParts::Label(panel, "DiaTex", {300, 120}, {100, -20}, 64);
    PopUpParts::LocalLabel(panel, "TapToCloseTex", {800, 80}, {0, -300}, 40, TapToCloseKey);
    // The handler keeps a pointer to this pop-up, so it must not be called once the pop-up is
    // destroyed.
    PopUpParts::TapAnywhere(*this, [this] { Button_TapToClose(); });
    SetActive(false);
}

// Expects LaterLv above BeforeLv. The Dia shown is worked out from the levels at 10 each, so going
// from 4 to 6 reads X20; nothing is paid here, and a change to the reward must be made here too.
void Game_GameOverLevelUpRewardPopUp::Set(int BeforeLv, int LaterLv) {
    SoundManager::Play(LevelUpClip);
    OnPlaySfx.Raise(LevelUpClip);
    _LocalizationTexExtension::SetTex(*LvUpTex, LevelUpKey,
                                      {Util::FormatArg(BeforeLv), Util::FormatArg(LaterLv)});
    DiaTex->GetText()->Value = Util::Format("X{0}", (LaterLv - BeforeLv) * 10);
}

// Does not check that the notice is open. As the call is a toggle, a caller should check first, as
// PlayCareerRun does.
void Game_GameOverLevelUpRewardPopUp::Button_TapToClose() {
    SoundManager::Button();
    Toggle(GAMEPOPUPTYPE::GAMEOVER_LEVELUPREWARD);
}

UnlockRelicElement::UnlockRelicElement() : UINode("UnlockRelicElement") {
    SetRectTransform(RectTransform::Fixed({220, 300}));
    RelicImg = &AddNode("RelicImg", RectTransform::Fixed({180, 180}, {0, 50}));
    // The picture takes no taps itself, which leaves them to the notice's tap-anywhere area.
    RelicImg->AddImage().RaycastTarget = false;
    NameTex = &PopUpParts::LocalLabel(*this, "NameTex", {220, 100}, {0, -100}, 32);
}

void UnlockRelicElement::Set(const RelicScriptableObject& relic) {
    RelicImg->GetImage()->Sprite = relic.Sprite;
    _LocalizationTexExtension::SetTex(*NameTex, relic.Name);
}

Game_GameOverUnlockRelicPopUp::Game_GameOverUnlockRelicPopUp()
    : PopUp("Game_GameOverUnlockRelicPopUp") {
    UINode& panel = PopUpParts::Window(*this, {1000, 1200});
    PopUpParts::LocalLabel(panel, "Title", {900, 140}, {0, 480}, 64, TitleKey);
    RelicParent = &panel.AddNode("RelicParent", RectTransform::Fixed({960, 800}, {0, 20}));
    PopUpParts::LocalLabel(panel, "TapToCloseTex", {800, 80}, {0, -500}, 40, TapToCloseKey);
    PopUpParts::TapAnywhere(*this, [this] { Button_TapToClose(); });
    SetActive(false);
}

// Hides the elements of an earlier list, then reuses them from the front and adds new ones only
// when they run out. A shorter list thus leaves no old relic on screen.
void Game_GameOverUnlockRelicPopUp::Set(const std::vector<const RelicScriptableObject*>& relics) {
    for (UnlockRelicElement* element : Elements) {
        element->SetActive(false);
    }
    std::size_t shown = 0;
    for (const RelicScriptableObject* relic : relics) {
        // A null entry takes no place in the grid and plays no sound, as shown is not advanced.
        if (relic == nullptr) {
            continue;
        }
        SoundManager::Play(UnlockRelicAudioClip);
        OnPlaySfx.Raise(UnlockRelicAudioClip);
        if (shown == Elements.size()) {
            Elements.push_back(&RelicParent->AddChild<UnlockRelicElement>());
        }
        UnlockRelicElement& element = *Elements[shown];
        // Four a row, from the top left.
        element.SetAnchoredPosition({-360.0f + 240.0f * static_cast<float>(shown % 4),
                                     240.0f - 320.0f * static_cast<float>(shown / 4)});
        element.SetActive(true);
        element.Set(*relic);
        ++shown;
    }
}

void Game_GameOverUnlockRelicPopUp::Button_TapToClose() {
    SoundManager::Button();
    Toggle(GAMEPOPUPTYPE::GAMEOVER_UNLOCKRELIC);
}

}  // namespace Vostrel
