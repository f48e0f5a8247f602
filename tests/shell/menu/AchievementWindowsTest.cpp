/*
 * Checks the menu's achievement, statistics and level windows by changing the saved progress and
 * reading what the windows then show. The fixture supplies the game, the saved data and the pop-up
 * manager, and this class adds the achievement window and the game pane. Most tests follow one
 * path: record progress, open a window as a player would, press its buttons, then compare rows,
 * badges and saved values. Progress is written straight to the data, so a window or badge must be
 * opened or refreshed afterwards before it is read.
 */
#include <gtest/gtest.h>

#include "MenuFixture.h"

#include "framework/LocalizationText.h"
#include "progress/GameDataManager.h"
#include "progress/RewardPopUp.h"
#include "shell/menu/AchievementRewardPopUp.h"
#include "shell/menu/MainElement_Game.h"
#include "shell/menu/MainManager.h"
#include "shell/menu/Main_PopUpManagement.h"
#include "shell/menu/NextLevelRewardPopUp.h"
#include "shell/menu/PlayerStatPopUp.h"

namespace Vostrel {
namespace {

using Testing::MenuFixture;

// The achievement, statistics and level windows of the menu, on the shipped content.
class AchievementWindows : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // A fatal assertion in the base class only returns from the base class's own SetUp.
        // Without this check the code below would go on to use popUps even though the menu never
        // came up.
        if (HasFatalFailure()) {
            return;
        }
        // The window object can be fetched before it is opened, so a test may hold it while it is
        // still hidden.
        window = dynamic_cast<AchievementRewardPopUp*>(
            popUps->GetPopUp(MAINPOPUPTYPE::ACHIEVEMENTREWARD));
        ASSERT_NE(window, nullptr);
        pane = MainManager::Instance()->GamePane();
    }
    void OpenAchievements() {
        pane->Button_AchievementReward();
        game.Run(0.3f);
        ASSERT_TRUE(popUps->PopUpIsOpened(MAINPOPUPTYPE::ACHIEVEMENTREWARD));
    }
    // Indexes the full list, whichever tab a row is on, so Row(1) is still the same achievement
    // after a claim has moved it.
    AchievementElement& Row(int index) { return *window->AchievementElementList.at(index); }
    // Asks the saved data and not the window, which proves that a claim was recorded and not
    // merely drawn.
    bool Claimed(int index) {
        return data->GameDataHelper._BasicData
            .AchievementRewardCrearedDic[static_cast<AchievementRewardE>(index)];
    }
    // The hidden badge counts as 0 and its text is not parsed then, because stoi throws on text
    // that does not begin with a number. Index 0 is the tab that UpdateSomeThingNew(0) refreshes.
    int TabBadge() {
        UINode* badge = MainManager::Instance()->SomethingNewImg[0];
        return badge->ActiveSelf()
                   ? std::stoi(MainManager::Instance()->SomeThingNewTex[0]->GetText()->Value)
                   : 0;
    }

    AchievementRewardPopUp* window = nullptr;
    MainElement_Game* pane = nullptr;
};

TEST_F(AchievementWindows, RowsShowEveryMilestoneAndOnlyMetOnesCanBeClaimed) {
    OpenAchievements();
    // Fatal, since the rows are indexed right after it.
    ASSERT_EQ(window->AchievementElementList.size(), 40u);
    EXPECT_EQ(Row(0)._NameTex->Tex->Value, "Dark Cave Explorer");
    EXPECT_EQ(Row(0)._IntroduceTex->GetText()->Value, "Reach floor 100 in Dungeon 1");
    for (AchievementElement* row : window->AchievementElementList) {
        EXPECT_FALSE(row->_GetButton->GetButton()->Interactable) << row->Index();
        EXPECT_FLOAT_EQ(row->_GetButtonImg->GetCanvasGroup()->Alpha, 0.5f) << row->Index();
    }
    // Forty rows at six to a page fill six pages with 36, and the remaining 4 need a seventh.
    EXPECT_EQ(window->PageCount(), 7);
    EXPECT_FALSE(window->ShowingCleared());
}

// Claim once, the row moves to the claimed tab, and the badges count down.
TEST_F(AchievementWindows, AClaimMovesTheRowToTheClaimedTabAndShowsTheReward) {
    // Floor 250 of the first dungeon meets two milestones, the first of them being floor 100.
    data->GameFinished(DUNGEONTYPE::FIRSTDUNGEON_DARKCAVE, 250);
    // The result was written behind the menu's back, so the pane and the tab badge must both be
    // refreshed before their counts are read.
    pane->Refresh();
    MainManager::Instance()->UpdateSomeThingNew(0);
    EXPECT_EQ(MainElement_Game::ClearedAchievementCount(), 2);
    EXPECT_EQ(TabBadge(), 2);
    EXPECT_TRUE(pane->_AchieveSomeThingNewImg->ActiveSelf());

    OpenAchievements();
    // What can be taken comes first.
    std::vector<AchievementElement*> order = window->ShownOrder();
    ASSERT_GE(order.size(), 2u);
    EXPECT_EQ(order[0]->Index(), 0);
    EXPECT_EQ(order[1]->Index(), 1);
    EXPECT_TRUE(Row(1)._GetButton->GetButton()->Interactable);
    EXPECT_FLOAT_EQ(Row(1)._GetButtonImg->GetCanvasGroup()->Alpha, 1.0f);

    // Taken after the finished run and just before the claim, so that the difference is the reward
    // alone.
    const int gold = data->GameData._BasicData.Gold;
    // The second row is claimed while the first is left, so the badges must drop from 2 to 1 and
    // not disappear.
    Row(1)._GetButton->GetButton()->Click();
    EXPECT_TRUE(Claimed(1));
    EXPECT_EQ(data->GameData._BasicData.Gold, gold + 600);
    EXPECT_EQ(data->GameData._BasicData.NormalChestKeyNumber, 1);
    EXPECT_TRUE(popUps->PopUpIsOpened(MAINPOPUPTYPE::REWARD));
    EXPECT_EQ(Row(1).Parent(), window->_ClearedParent);
    EXPECT_FALSE(Row(1)._GetButton->ActiveSelf());
    EXPECT_TRUE(Row(1)._ClearedImg->ActiveSelf());
    EXPECT_EQ(TabBadge(), 1);
    EXPECT_EQ(pane->_AchieveSomeThingNewTex->GetText()->Value, "1");

    // Pressing the moved row's button again (a stale press) grants nothing more.
    Row(1)._GetButton->GetButton()->Interactable = true;
    // The button was switched back on by hand, so the press gets through and only the record of
    // the claim can stop it. The gold must stay at 600 above the start, not 1200.
    Row(1)._GetButton->GetButton()->Click();
    EXPECT_EQ(data->GameData._BasicData.Gold, gold + 600);

    // The tabs: the claimed one lists the row, the other no longer does.
    window->Button_Cleared();
    EXPECT_TRUE(window->ShowingCleared());
    EXPECT_TRUE(window->_ClearedParent->ActiveSelf());
    EXPECT_FALSE(window->_NotClearedParent->ActiveSelf());
    EXPECT_FLOAT_EQ(window->_ClearedBtnImg->GetCanvasGroup()->Alpha, 1.0f);
    EXPECT_FLOAT_EQ(window->_NotClearedBtnImg->GetCanvasGroup()->Alpha, 0.5f);
    // ShownOrder depends on the tab in view, so it has to be asked again after the switch.
    order = window->ShownOrder();
    ASSERT_EQ(order.size(), 1u);
    EXPECT_EQ(order[0]->Index(), 1);
    EXPECT_TRUE(Row(1).ActiveSelf());
    window->Button_NotCleared();
    EXPECT_FALSE(window->ShowingCleared());
    for (AchievementElement* row : window->ShownOrder()) {
        EXPECT_NE(row->Index(), 1);
    }
}

// A keyboard or controller player lands on the first reward that can be taken.
TEST_F(AchievementWindows, TheKeysStartOnTheFirstClaimAndConfirmTakesIt) {
    // Floor 120 of the second dungeon meets achievement 5 and leaves the first dungeon's rows
    // unmet, so the starting focus cannot be right just by being on row 0.
    data->GameFinished(DUNGEONTYPE::SECONDDUNGEON_ELEMENTALCAVE, 120);
    OpenAchievements();
    game.Run(0.3f);
    // No arrow is pressed before this, so Confirm acts on whatever the window focused by itself.
    game.app->Confirm();
    game.Run(0.1f);
    EXPECT_TRUE(Claimed(5));
    EXPECT_TRUE(popUps->PopUpIsOpened(MAINPOPUPTYPE::REWARD));
}

TEST_F(AchievementWindows, PagesTurnAndEachTabStartsAtItsFirstPage) {
    OpenAchievements();
    window->Button_PageLeft();
    EXPECT_EQ(window->Page(), 0) << "no page before the first";
    // Ten presses are more than the six needed, so the page has to stop at 6, the last of seven
    // counted from zero.
    for (int i = 0; i < 10; ++i) {
        window->Button_PageRight();
    }
    EXPECT_EQ(window->Page(), 6) << "no page after the last";
    int shown = 0;
    for (AchievementElement* row : window->AchievementElementList) {
        shown += row->ActiveSelf() ? 1 : 0;
    }
    // Rows off the current page are inactive, so the count gives the last page alone: 40 - 6 * 6 =
    // 4.
    EXPECT_EQ(shown, 40 - 6 * AchievementRewardPopUp::kRowsPerPage);
    // The switch is made from page 6, so a page number carried over between tabs would show.
    window->Button_Cleared();
    EXPECT_EQ(window->Page(), 0);
    window->Button_NotCleared();
    EXPECT_EQ(window->Page(), 0);
}

TEST_F(AchievementWindows, TheRunHistoryListsTheNewestRunFirst) {
    auto* history =
        dynamic_cast<RunHistoryPopUp*>(popUps->GetPopUp(MAINPOPUPTYPE::STATISTICS_RUNHISTORY));
    ASSERT_NE(history, nullptr);
    pane->Button_Statistics();
    dynamic_cast<StatisticsPopUp*>(popUps->GetPopUp(MAINPOPUPTYPE::STATISTICS))
        ->Button_RunHistory();
    game.Run(0.3f);
    ASSERT_TRUE(popUps->PopUpIsOpened(MAINPOPUPTYPE::STATISTICS_RUNHISTORY));
    EXPECT_TRUE(history->_EmptyTex->ActiveSelf());
    // Closed before the runs are recorded, so that opening it again fills the rows from the new
    // records.
    history->Button_Back();

    // The last argument decides the closing text: 2 reads as caught by the darkness, 3 as returned
    // safely. The run recorded second must come out in the first row.
    data->RecordRun(DUNGEONTYPE::FIRSTDUNGEON_DARKCAVE, 1234, 2);
    data->RecordRun(DUNGEONTYPE::SECONDDUNGEON_ELEMENTALCAVE, 56, 3);
    popUps->DynamicPopUp(MAINPOPUPTYPE::STATISTICS_RUNHISTORY);
    EXPECT_FALSE(history->_EmptyTex->ActiveSelf());
    EXPECT_EQ(history->Rows[0].NameTex->GetText()->Value, "2.Elemental Cave");
    EXPECT_EQ(history->Rows[0].FloorTex->Tex->Value, "Floor 56");
    EXPECT_EQ(history->Rows[0].EndTex->Tex->Value, "Returned safely");
    EXPECT_EQ(history->Rows[1].FloorTex->Tex->Value, "Floor 1,234");
    EXPECT_EQ(history->Rows[1].EndTex->Tex->Value, "Caught by the darkness");
    // There are two records, so the third row must be hidden and not left blank.
    EXPECT_FALSE(history->Rows[2].Root->ActiveSelf());
}

TEST_F(AchievementWindows, TheLevelBarOpensTheNextLevelWindow) {
    auto* level =
        dynamic_cast<NextLevelRewardPopUp*>(popUps->GetPopUp(MAINPOPUPTYPE::NEXTLEVELREWARD));
    ASSERT_NE(level, nullptr);
    data->LevelExpUp(250);  // level 2 with 50 of 250
    popUps->DynamicPopUp(MAINPOPUPTYPE::NEXTLEVELREWARD);
    EXPECT_EQ(level->_LevelTex->Tex->Value, "Lv.2 → Lv.3");
    EXPECT_EQ(level->_ExpTex->Tex->Value, "Experience 50 / 250");
    // The first level takes 200 of the 250 points and leaves 50 towards the next 250, hence 50 /
    // 250 = 0.2.
    EXPECT_FLOAT_EQ(level->_ExpFillImg->GetImage()->FillAmount, 0.2f);
    EXPECT_EQ(level->_DiaTex->GetText()->Value, "x10");
    EXPECT_FALSE(level->_MaxLevelTex->ActiveSelf());
    level->Button_Back();
    EXPECT_FALSE(popUps->PopUpIsOpened(MAINPOPUPTYPE::NEXTLEVELREWARD));
}

}  // namespace
}  // namespace Vostrel
