#pragma once

#include <string>

#include "framework/PopUp.h"
#include "progress/GameReward.h"

namespace Vostrel {

class RewardGrid;
class LocalizationText;

// The menu's reward window (MAINPOPUPTYPE REWARD). Every reward granted in the menu is shown
// here: the caller adds it to the account (GameDataManager::GetReward), opens REWARD and calls
// SetReward. The window cannot be closed (buttons, back key) until the reveal has ended.
class RewardPopUp : public PopUp {
public:
    static constexpr const char* TapToCloseKey = "TapToClose";

    RewardPopUp();

    RewardGrid* _RewardGrid = nullptr;
    LocalizationText* TapToCloseObj = nullptr;

    // Reveals the reward; the window becomes closable and shows its hint once all is shown.
    void SetReward(const GameReward& reward);
    // The tap anywhere: toggles REWARD (ignored while the reveal runs).
    void Button_Back();

protected:
    // Opening makes the window unclosable and hides the hint until SetReward's reveal ends.
    void BeforeSet() override;

private:
    void RevealEnded();
};

}  // namespace Vostrel
