#pragma once

#include "framework/PopUp.h"

namespace Vostrel {

class LocalizationText;

// The account level window (MAINPOPUPTYPE NEXTLEVELREWARD), opened from the level bar: the
// level and the next one, the experience gathered towards it, the Dia every new level pays and
// where the experience comes from. Filled when it opens; it only opens and closes.
class NextLevelRewardPopUp : public PopUp {
public:
    NextLevelRewardPopUp();

    LocalizationText* _LevelTex = nullptr;
    UINode* _ExpFillImg = nullptr;
    LocalizationText* _ExpTex = nullptr;
    UINode* _RewardObj = nullptr;
    UINode* _DiaTex = nullptr;
    LocalizationText* _MaxLevelTex = nullptr;

    void Button_Back();

protected:
    void BeforeSet() override;
};

}  // namespace Vostrel
