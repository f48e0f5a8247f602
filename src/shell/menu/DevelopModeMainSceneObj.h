#pragma once

#include "framework/PopUp.h"

namespace Vostrel {

class MainElement_Game;
class Main_UpPanel;

// The developer panel of the menu: shortcuts for testing, built only into developer builds
// (D::DevelopMode). Its entry is the wrench on the game pane; the back key closes it like any
// window. Every shortcut goes through the saved data's own operations, so what it does is
// saved at once.
class DevelopModeMainSceneObj : public PopUp {
public:
    // What one press of each shortcut gives.
    static constexpr int kGold = 1000000;
    static constexpr int kDia = 10000;
    static constexpr int kKeys = 10;
    static constexpr int kScrolls = 100;
    static constexpr int kRevivals = 5;
    static constexpr int kGameItems = 5;
    // The best floor every dungeon is given, beyond every unlock goal.
    static constexpr int kUnlockFloor = 3000;

    DevelopModeMainSceneObj();

    MainElement_Game* _GamePane = nullptr;
    Main_UpPanel* _UpPanel = nullptr;

    void Button_Currency();
    void Button_Items();
    void Button_ResetCooldowns();
    void Button_UnlockDungeons();
    void Button_ResetTutorial();
    void Button_ClearSavedData();
    void Button_Open();
    void Button_Back();
    bool IsOpen() const { return ActiveSelf(); }

private:
    void Refresh();
};

}  // namespace Vostrel
