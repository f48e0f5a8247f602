/*
 * Runs the reward window: a dimmed backdrop that doubles as the close button, a grid that reveals
 * the reward, and a hint to tap. Opening locks the window through BeforeSet; SetReward then starts
 * the reveal, and RevealEnded unlocks it, either as the grid's callback or directly when the grid
 * refuses.
 */
#include "progress/RewardPopUp.h"

#include "framework/LocalizationText.h"
#include "framework/PopUpManagement.h"
#include "framework/PopUpTypes.h"
#include "platform/Log.h"
#include "progress/RewardGrid.h"

namespace Vostrel {

RewardPopUp::RewardPopUp() : PopUp("RewardPopUp") {
    SetType = POPUPSETEFFECTTYPE::ALPHA;
    // The dimmed backdrop is the close button: a tap anywhere closes once closable.
    Image& backdrop = AddImage();
    backdrop.Color = Color(0.0f, 0.0f, 0.0f, 0.75f);
    AddButton().AddListener([this] { Button_Back(); });

    _RewardGrid = &AddChild<RewardGrid>("RewardGrid",
                                        RectTransform::Fixed({1000.0f, 820.0f}, {0.0f, 120.0f}));
    TapToCloseObj = &AddChild<LocalizationText>(
        "TapToCloseObj", RectTransform::Fixed({800.0f, 90.0f}, {0.0f, 300.0f}, {0.5f, 0.0f}),
        TapToCloseKey);
    TapToCloseObj->GetText()->FontSize = 44.0f;
    TapToCloseObj->SetActive(false);
}

// Has to run before SetReward. If it ran after a refused reveal, it would lock the window again
// with no callback left to unlock it.
void RewardPopUp::BeforeSet() {
    CanClose = false;
    TapToCloseObj->SetActive(false);
}

void RewardPopUp::SetReward(const GameReward& reward) {
    if (!_RewardGrid->Set(reward, [this] { RevealEnded(); })) {
        // Nothing will be revealed, so nothing may keep the window shut either.
        RevealEnded();
    }
}

void RewardPopUp::RevealEnded() {
    CanClose = true;
    TapToCloseObj->SetActive(true);
}

void RewardPopUp::Button_Back() {
    if (auto* manager = PopUpManagement<MAINPOPUPTYPE>::Instance()) {
        manager->DynamicPopUp(MAINPOPUPTYPE::REWARD);
    } else {
        Log::Error("RewardPopUp: no pop-up manager in this scene");
    }
}

}  // namespace Vostrel
