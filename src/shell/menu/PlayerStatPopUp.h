#pragma once

#include "framework/PopUp.h"

namespace Vostrel {

class LocalizationText;

// The statistics window (MAINPOPUPTYPE STATISTICS): the way to the player's records.
class StatisticsPopUp : public PopUp {
public:
    StatisticsPopUp();

    void Button_PlayerStat();
    void Button_Back();
};

// The player's records (MAINPOPUPTYPE STATISTICS_PLAYERSTAT), filled when it opens: time and
// runs played, the best floors of the first three dungeons, the relics unlocked.
class PlayerStatPopUp : public PopUp {
public:
    PlayerStatPopUp();

    UINode* _WholePlayingTimeTex = nullptr;
    UINode* _WholePlayingNumberTex = nullptr;
    UINode* _BestFloor_OneTex = nullptr;
    UINode* _BestFloor_TwoTex = nullptr;
    UINode* _BestFloor_ThreeTex = nullptr;
    LocalizationText* _UnlockRelicTex = nullptr;

    void Button_Back();

protected:
    void BeforeSet() override;

private:
    LocalizationText* bestFloorLabels_[3] = {};
};

}  // namespace Vostrel
