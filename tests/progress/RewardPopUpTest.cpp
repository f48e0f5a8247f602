/*
 * Checks when the reward window may be closed. Each test opens the window through the manager,
 * gives it a reward and lets scene time pass; until the reveal is over, neither the window's own
 * button nor the manager's back key may close it.
 */
#include <gtest/gtest.h>

#include "framework/LocalizationText.h"
#include "platform/GameClock.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/UiCanvas.h"
#include "progress/RewardGrid.h"
#include "progress/RewardPopUp.h"
#include "shell/menu/Main_PopUpManagement.h"

namespace Vostrel {
namespace {

class RewardPopUpTest : public ::testing::Test {
protected:
    // The window starts inactive and is known to the manager by its type, so the tests open it the
    // way the menu does.
    RewardPopUpTest() : scene("Main", clock) {
        manager = &scene.Add<Main_PopUpManagement>();
        popUp = &scene.Add<Canvas>().AddChild<RewardPopUp>();
        popUp->SetActive(false);
        manager->AssignPopUp(MAINPOPUPTYPE::REWARD, popUp);
    }
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest whole step, so 0.6 seconds gives 30 ticks even if the
        // float division lands just below 30.
        for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f); ++i) {
            scene.Tick(0.02f);
        }
    }
    bool Open() const { return manager->PopUpIsOpened(MAINPOPUPTYPE::REWARD); }

    // Declared before the scene, which takes the clock in its constructor.
    GameClock clock;
    Scene scene;
    Main_PopUpManagement* manager = nullptr;
    RewardPopUp* popUp = nullptr;
};

TEST_F(RewardPopUpTest, StaysOpenUntilTheRevealEndsThenATapCloses) {
    GameReward reward;
    reward.Dia = 30;
    reward.GameItem = {1, 1, 0, 0};
    manager->DynamicPopUp(MAINPOPUPTYPE::REWARD);
    popUp->SetReward(reward);
    EXPECT_FALSE(popUp->TapToCloseObj->ActiveSelf());

    popUp->Button_Back();
    manager->CloseLastPopUp();  // the back key
    EXPECT_TRUE(Open());

    Run(0.9f + RewardGrid::kEndSeconds + 0.04f);
    EXPECT_TRUE(popUp->CanClose);
    EXPECT_TRUE(popUp->TapToCloseObj->ActiveSelf());
    popUp->GetButton()->Click();
    EXPECT_FALSE(Open());
    EXPECT_EQ(manager->OpenPopUpNumber(), 0);
}

TEST_F(RewardPopUpTest, OpeningAgainHoldsItShutForTheNextReveal) {
    manager->DynamicPopUp(MAINPOPUPTYPE::REWARD);
    popUp->SetReward(GameReward{});
    // An empty reward has finished its reveal by then, as the close that follows shows.
    Run(0.6f);
    popUp->Button_Back();
    ASSERT_FALSE(Open());

    manager->DynamicPopUp(MAINPOPUPTYPE::REWARD);
    EXPECT_FALSE(popUp->CanClose);
    EXPECT_FALSE(popUp->TapToCloseObj->ActiveSelf()) << "the last reveal's hint is gone";
}

TEST_F(RewardPopUpTest, ARewardThatCannotBeRevealedDoesNotLockTheWindow) {
    // Called before the window was opened: the grid is switched off and reveals nothing.
    LogCapture quiet;
    popUp->SetReward(GameReward{});
    EXPECT_TRUE(popUp->CanClose);
}

}  // namespace
}  // namespace Vostrel
