#pragma once

#include <vector>

#include "framework/PopUp.h"

namespace Vostrel {

class LocalizationText;

// The statistics window (MAINPOPUPTYPE STATISTICS): the way to the player's records and to
// the recent runs.
class StatisticsPopUp : public PopUp {
public:
    StatisticsPopUp();

    void Button_PlayerStat();
    void Button_RunHistory();
    void Button_Back();
};

// The recent runs (MAINPOPUPTYPE STATISTICS_RUNHISTORY), newest first, from the saved
// statistics: the dungeon, the floor reached and how the run ended. Filled when it opens.
class RunHistoryPopUp : public PopUp {
public:
    RunHistoryPopUp();

    struct Row {
        UINode* Root = nullptr;
        UINode* NameTex = nullptr;
        LocalizationText* FloorTex = nullptr;
        LocalizationText* EndTex = nullptr;
    };
    std::vector<Row> Rows;
    LocalizationText* _EmptyTex = nullptr;

    void Button_Back();
    // The key that tells how a run ended (its cause by value).
    static const char* EndKey(int endCause);

protected:
    void BeforeSet() override;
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
