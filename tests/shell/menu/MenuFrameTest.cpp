/*
 * Tests the frame around the menu's panes: tabs, sliding, badges, the back key, swipes and the
 * rating prompt. MainManager holds the current pane in _NowState and moves there on a tab press or
 * a swipe, while Main_PopUpManagement knows which pop-ups are open; an open one is the first to
 * get the back key and holds swipes off. Where the calls made on a pane matter, a counting pane
 * takes the place of a real one. The swipe detector and the milestones of the rating prompt are
 * run through tables of cases, with their limits set down on both sides.
 */
#include <gtest/gtest.h>

#include "platform/Preferences.h"
#include "progress/GameDataManager.h"
#include "shell/AppHarness.h"
#include "shell/menu/MainElement.h"
#include "shell/menu/MainElement_Game.h"
#include "shell/menu/MainManager.h"
#include "shell/menu/MainSwipeDetector.h"
#include "shell/menu/Main_PopUpManagement.h"
#include "shell/menu/MenuPopUps.h"

namespace Vostrel {
namespace {

using Testing::AppHarness;

// A pane that counts what the frame asks of it.
class CountingPane : public MainElement {
public:
    CountingPane() : MainElement("CountingPane", RectTransform::Fixed({720.0f, 1280.0f})) {}
    void Set() override { ++sets; }
    void UnSet() override { ++unsets; }
    // The tests set the number handed back here, so they choose what the badge is told. The same
    // goes for upgrades below.
    int IfHasNew() override { return fresh; }
    int IfHasUpgrade() override { return upgrades; }
    int sets = 0;
    int unsets = 0;
    int fresh = 0;
    int upgrades = 0;
};

class MenuFrame : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(game.app, nullptr) << game.error;
        ASSERT_TRUE(game.RunUntilScene("Main", 6.0f));
        game.Run(1.0f);
        menu = MainManager::Instance();
        popUps = Main_PopUpManagement::Instance();
        ASSERT_NE(menu, nullptr);
        ASSERT_NE(popUps, nullptr);
    }
    // Puts a counting pane in the place of pane `index`.
    CountingPane& Replace(int index) {
        // The new pane becomes a child of the sliding parent and only the array entry is
        // redirected; the pane that stood there is not removed. Call this before choosing the tab,
        // or the counts miss the first Set.
        CountingPane& pane = menu->ElemetParent->AddChild<CountingPane>();
        menu->ElementsObj[static_cast<std::size_t>(index)] = &pane;
        return pane;
    }

    AppHarness game{AppHarness::PastTutorial};
    MainManager* menu = nullptr;
    Main_PopUpManagement* popUps = nullptr;
};

TEST_F(MenuFrame, TabsSitWhereTheCurrentPaneLeavesThemRoom) {
    // Tabs lie 120 apart, but 180 on either side of the current one. With tab 0 current, -235 to
    // -55 is 180 and -55 to 65 is 120; with tab 2 current, its neighbours at -175 and 185 are both
    // 180 away from 5.
    const float first[5] = {-235.0f, -55.0f, 65.0f, 185.0f, 305.0f};
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(MainManager::TabPosition(i, 0).x, first[i]) << i;
    }
    const float third[5] = {-295.0f, -175.0f, 5.0f, 185.0f, 305.0f};
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(MainManager::TabPosition(i, 2).x, third[i]) << i;
    }
    EXPECT_EQ(menu->_NowState, 0);
    // After a tab press the tabs and the panes move there.
    menu->ElementButtons(3);
    game.Run(0.5f);
    // The panes lie side by side on one parent, which moves left by one spacing for each index.
    EXPECT_FLOAT_EQ(menu->ElemetParent->AnchoredPosition().x, -3.0f * MainManager::kPaneSpacing);
    EXPECT_FLOAT_EQ(menu->ButtonsImg[3]->SizeDelta().x, menu->SelectVector.x);
    EXPECT_FLOAT_EQ(menu->ButtonsImg[0]->SizeDelta().x, menu->NonSelectVector.x);
    EXPECT_FLOAT_EQ(menu->ButtonsImg[4]->AnchoredPosition().x, MainManager::TabPosition(4, 3).x);
}

TEST_F(MenuFrame, APaneIsSetWhenChosenAndUnsetOnceTheSlideIsOver) {
    CountingPane& stats = Replace(2);
    menu->ElementButtons(2);
    EXPECT_EQ(stats.sets, 1);
    menu->ElementButtons(2);
    EXPECT_EQ(stats.sets, 1) << "the current tab does nothing";
    game.Run(0.5f);
    // Leaving starts the slide at once, but the pane left behind is unset only when the slide
    // ends: 0 calls right after the press, 1 after half a second.
    menu->ElementButtons(1);
    EXPECT_EQ(stats.unsets, 0) << "still sliding away";
    game.Run(0.5f);
    EXPECT_EQ(stats.unsets, 1);
}

TEST_F(MenuFrame, CuttingASlideShortStillUnsetsThePaneItLeft) {
    CountingPane& stats = Replace(2);
    menu->ElementButtons(2);
    game.Run(0.5f);
    menu->ElementButtons(3);
    // A tenth of a second is too short for the slide to end, so the next press arrives in the
    // middle of it. The pane must then be unset on the spot, because that slide will never reach
    // its end.
    game.Run(0.1f);
    menu->ElementButtons(4);
    EXPECT_EQ(stats.unsets, 1);
    game.Run(0.5f);
    // Still 1: the end of the second slide must not unset the same pane again.
    EXPECT_EQ(stats.unsets, 1);
}

TEST_F(MenuFrame, BadgesShowNewThenLetUpgradesWin) {
    CountingPane& pane = Replace(1);
    menu->UpdateSomeThingNew(1);
    EXPECT_FALSE(menu->SomethingNewImg[1]->ActiveSelf());
    pane.fresh = 3;
    menu->UpdateSomeThingNew(1);
    EXPECT_TRUE(menu->SomethingNewImg[1]->ActiveSelf());
    EXPECT_EQ(menu->SomeThingNewTex[1]->GetText()->Value, "3");
    EXPECT_EQ(menu->SomethingNewImg[1]->GetImage()->Color, menu->SomeThingNewNewColor);
    // fresh is still 3 here, so a badge of 2 shows that upgrades replace the new items and are not
    // added to them, which would give 5.
    pane.upgrades = 2;
    menu->UpdateSomeThingNew(1);
    EXPECT_EQ(menu->SomeThingNewTex[1]->GetText()->Value, "2");
    EXPECT_EQ(menu->SomethingNewImg[1]->GetImage()->Color, menu->SomeThingNewUpgradeColor);
    pane.fresh = 0;
    pane.upgrades = 0;
    menu->UpdateSomeThingNew(1);
    EXPECT_FALSE(menu->SomethingNewImg[1]->ActiveSelf());
}

TEST_F(MenuFrame, TheBackKeyClosesTheLatestPopUpFirstThenAsksToQuit) {
    // The order of opening matters: the language window comes second and so must be the first to
    // close.
    popUps->DynamicPopUp(MAINPOPUPTYPE::SETTING_CREDIT);
    popUps->DynamicPopUp(MAINPOPUPTYPE::SETTING_LANGUAGESELECT);
    game.app->BackKey();
    EXPECT_TRUE(popUps->PopUpIsOpened(MAINPOPUPTYPE::SETTING_CREDIT));
    EXPECT_FALSE(popUps->PopUpIsOpened(MAINPOPUPTYPE::SETTING_LANGUAGESELECT));
    game.app->BackKey();
    EXPECT_EQ(popUps->OpenPopUpNumber(), 0);
    // With nothing left to close, the key only opens the question; the quit is requested by
    // Button_Quit alone.
    game.app->BackKey();
    ASSERT_TRUE(popUps->PopUpIsOpened(MAINPOPUPTYPE::EXIT));
    EXPECT_FALSE(game.app->QuitRequested());

    auto* exit = dynamic_cast<ExitPopUp*>(popUps->GetPopUp(MAINPOPUPTYPE::EXIT));
    ASSERT_NE(exit, nullptr);
    exit->Button_Back();
    EXPECT_FALSE(popUps->PopUpIsOpened(MAINPOPUPTYPE::EXIT));
    EXPECT_FALSE(game.app->QuitRequested());
    // Button_Back closed the question, so the key has to bring it up again.
    game.app->BackKey();
    exit->Button_Quit();
    EXPECT_TRUE(game.app->QuitRequested());
}

TEST_F(MenuFrame, SwipesTurnPanesAndDungeonPages) {
    MainElement_Game* pane = menu->GamePane();
    ASSERT_NE(pane, nullptr);
    // On the game pane without the selection, right does nothing.
    game.app->Swipe(GameApplication::SwipeDirection::Right);
    EXPECT_EQ(menu->_NowState, 0);
    // Down opens the selection; left turns its page, and stops on the last page.
    game.app->Swipe(GameApplication::SwipeDirection::Down);
    EXPECT_TRUE(pane->IsMapSelecting);
    // Eight dungeons at four to a page fill pages 0 and 1. An arrow shows only while there is a
    // page on its side.
    EXPECT_EQ(pane->LastPage(), 1);
    EXPECT_FALSE(pane->MapSelectArrow_Left->ActiveSelf());
    EXPECT_TRUE(pane->MapSelectArrow_Right->ActiveSelf());
    // While the selection is open the swipe belongs to its pages, so MapSelectIndex moves and
    // _NowState stays.
    game.app->Swipe(GameApplication::SwipeDirection::Left);
    EXPECT_EQ(pane->MapSelectIndex, 1);
    EXPECT_EQ(menu->_NowState, 0);
    EXPECT_TRUE(pane->MapSelectArrow_Left->ActiveSelf());
    EXPECT_FALSE(pane->MapSelectArrow_Right->ActiveSelf());
    game.app->Swipe(GameApplication::SwipeDirection::Left);
    EXPECT_EQ(pane->MapSelectIndex, 1) << "a swipe past the last page stays on it";
    EXPECT_EQ(menu->_NowState, 0) << "and never throws the player onto the equipment pane";
    EXPECT_TRUE(pane->IsMapSelecting);
    // Right turns the page back, up closes the selection.
    game.app->Swipe(GameApplication::SwipeDirection::Right);
    EXPECT_EQ(pane->MapSelectIndex, 0);
    game.app->Swipe(GameApplication::SwipeDirection::Up);
    EXPECT_FALSE(pane->IsMapSelecting);
    game.Run(1.0f);
    EXPECT_FALSE(pane->MapSelectParent->ActiveSelf()) << "out of sight once it slid back";
    // Without the selection, left and right change panes.
    game.app->Swipe(GameApplication::SwipeDirection::Left);
    EXPECT_EQ(menu->_NowState, 1);
    // Lets the slide end before swiping back, so this part is about the direction and not about an
    // interrupted slide.
    game.Run(0.5f);
    game.app->Swipe(GameApplication::SwipeDirection::Right);
    EXPECT_EQ(menu->_NowState, 0);
    game.Run(0.5f);
    // Nothing moves while a pop-up is open.
    popUps->DynamicPopUp(MAINPOPUPTYPE::SETTING_CREDIT);
    game.app->Swipe(GameApplication::SwipeDirection::Left);
    EXPECT_EQ(menu->_NowState, 0);
}

TEST_F(MenuFrame, TheLastPaneAndTheFirstStopTheSwipes) {
    menu->ElementButtons(4);
    game.app->Swipe(GameApplication::SwipeDirection::Left);
    EXPECT_EQ(menu->_NowState, 4);
    // There is no wait after the tab presses, so these swipes arrive while the panes are still
    // moving and must go by the new _NowState.
    menu->ElementButtons(1);
    game.app->Swipe(GameApplication::SwipeDirection::Right);
    EXPECT_EQ(menu->_NowState, 0);
}

// ----- the swipe detector on its own

struct SwipeCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    // The way from press to release; a positive dy counts as up.
    float dx;
    float dy;
    double seconds;
    bool popUpOpen;
    // How many times each event must fire, zero meaning that it must stay silent.
    int left, right, up, down;
};

// MenuFrame is already a test class, so only the parameter interface is added; TestWithParam would
// bring in a second ::testing::Test base.
class SwipeDetection : public MenuFrame, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(SwipeDetection, FiresOnlyForQuickLongDrags) {
    const SwipeCase& c = GetParam();
    MainSwipeDetector* swipes = MainSwipeDetector::Instance();
    ASSERT_NE(swipes, nullptr);
    // The handlers below write to these counters by reference, so they are valid only while this
    // body runs.
    int left = 0, right = 0, up = 0, down = 0;
    swipes->OnSwipeLeft.Subscribe(DelegateKey::Tagged(this, 1), [&] { ++left; });
    swipes->OnSwipeRight.Subscribe(DelegateKey::Tagged(this, 2), [&] { ++right; });
    swipes->OnSwipeUp.Subscribe(DelegateKey::Tagged(this, 3), [&] { ++up; });
    swipes->OnSwipeDown.Subscribe(DelegateKey::Tagged(this, 4), [&] { ++down; });
    if (c.popUpOpen) {
        popUps->DynamicPopUp(MAINPOPUPTYPE::SETTING_CREDIT);
    }
    // The times are passed in as plain numbers, so a drag of 0.31 seconds needs no waiting.
    swipes->PointerDown({300.0f, 500.0f}, 10.0);
    swipes->PointerUp({300.0f + c.dx, 500.0f + c.dy}, 10.0 + c.seconds);
    EXPECT_EQ(left, c.left);
    EXPECT_EQ(right, c.right);
    EXPECT_EQ(up, c.up);
    EXPECT_EQ(down, c.down);
    // The press point moves on to where the finger was lifted.
    EXPECT_EQ(swipes->fingerDownPosition.x, 300.0f + c.dx);
}

// The distance must exceed 50, so 50 stays silent and 51 fires; a drag of 0.3 seconds still counts
// and one of 0.31 does not. Each axis is judged by itself, which is why the diagonal of 70 and -70
// fires both right and down.
INSTANTIATE_TEST_SUITE_P(
    Swipes, SwipeDetection,
    ::testing::Values(SwipeCase{"ExactlyTheThreshold", 50.0f, 0.0f, 0.1, false, 0, 0, 0, 0},
                      SwipeCase{"JustPastIt", -51.0f, 0.0f, 0.3, false, 1, 0, 0, 0},
                      SwipeCase{"TooSlow", 80.0f, 0.0f, 0.31, false, 0, 0, 0, 0},
                      SwipeCase{"PopUpOpen", 60.0f, 0.0f, 0.2, true, 0, 0, 0, 0},
                      SwipeCase{"Up", 0.0f, 90.0f, 0.1, false, 0, 0, 1, 0},
                      SwipeCase{"DiagonalFiresBoth", 70.0f, -70.0f, 0.1, false, 0, 1, 0, 1}),
    [](const ::testing::TestParamInfo<SwipeCase>& info) { return std::string(info.param.name); });

// ----- the rating prompt

struct RateCase {
    const char* name;
    int dungeon;
    int floor;
    // The value stored under ASKRATEKEY before the menu opens, which tells how far the prompt has
    // already come.
    int asked;
    bool expected;
};

class RatingPrompt : public ::testing::TestWithParam<RateCase> {};

TEST_P(RatingPrompt, ComesAtEachMilestoneOnce) {
    const RateCase& c = GetParam();
    // Builds its own harness and not the ready-made PastTutorial one, because each case needs its
    // own stored value next to the tutorial mark.
    AppHarness game([&](IPreferences& prefs) {
        prefs.SetInt("TUTORIAL", 1);
        prefs.SetInt(MainManager::ASKRATEKEY, c.asked);
    });
    ASSERT_NE(game.app, nullptr) << game.error;
    game.Frame();
    // The result is recorded before the Main scene is reached, since the prompt has to be there
    // once the menu has opened.
    GameDataManager::Instance()->GameFinished(static_cast<DUNGEONTYPE>(c.dungeon), c.floor);
    EXPECT_EQ(MainManager::ShouldAskRate(), c.expected);
    ASSERT_TRUE(game.RunUntilScene("Main", 6.0f));
    game.Run(0.2f);
    // The same expectation is checked twice: once on the rule itself and once on the pop-up that
    // follows from it.
    EXPECT_EQ(Main_PopUpManagement::Instance()->PopUpIsOpened(MAINPOPUPTYPE::ASKHOWMANYLIKEGAME),
              c.expected);
}

// Each milestone goes with one stored value: dungeon 0 at floor 1000 with 0, dungeon 2 at 1500
// with 1, dungeon 4 at 2000 with 2 and dungeon 6 at 2000 with 3. Floor 999 falls just short, the
// first cave stays silent once the value is 1, and at 4 even the last milestone no longer asks.
INSTANTIATE_TEST_SUITE_P(Milestones, RatingPrompt,
                         ::testing::Values(RateCase{"FirstCaveAt999", 0, 999, 0, false},
                                           RateCase{"FirstCaveAt1000", 0, 1000, 0, true},
                                           RateCase{"FirstCaveAlreadyAsked", 0, 1000, 1, false},
                                           RateCase{"LostCastle", 2, 1500, 1, true},
                                           RateCase{"GiantForest", 4, 2000, 2, true},
                                           RateCase{"StrangeForestAtThree", 6, 2000, 3, true},
                                           RateCase{"RatedNeverAsksAgain", 6, 2000, 4, false}),
                         [](const ::testing::TestParamInfo<RateCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(MenuFrame, FewStarsPutThePromptOffAndManyGoOnToTheStore) {
    auto* like =
        dynamic_cast<AskHowManyLikePopUp*>(popUps->GetPopUp(MAINPOPUPTYPE::ASKHOWMANYLIKEGAME));
    auto* rate = dynamic_cast<AskRatePopUp*>(popUps->GetPopUp(MAINPOPUPTYPE::ASKRATE));
    ASSERT_NE(like, nullptr);
    ASSERT_NE(rate, nullptr);
    IPreferences& prefs = game.app->Preferences();
    popUps->DynamicPopUp(MAINPOPUPTYPE::ASKHOWMANYLIKEGAME);
    // Three stars end the matter for now: the stored value becomes 1, with which the first cave no
    // longer asks but a later milestone still can.
    like->Button_Star(3);
    EXPECT_EQ(prefs.GetInt(MainManager::ASKRATEKEY), 1);
    EXPECT_EQ(popUps->OpenPopUpNumber(), 0);

    popUps->DynamicPopUp(MAINPOPUPTYPE::ASKHOWMANYLIKEGAME);
    // Five stars are noted under their own key, and the second question takes the place of the
    // first.
    like->Button_Star(5);
    EXPECT_EQ(prefs.GetInt(MainManager::FIVESTARKEY), 1);
    EXPECT_TRUE(popUps->PopUpIsOpened(MAINPOPUPTYPE::ASKRATE));
    EXPECT_FALSE(popUps->PopUpIsOpened(MAINPOPUPTYPE::ASKHOWMANYLIKEGAME));
    rate->Button_Rate();
    // 4 is the value at which the table above expects no more prompts, so pressing Rate ends them
    // for good.
    EXPECT_EQ(prefs.GetInt(MainManager::ASKRATEKEY), 4);
    EXPECT_TRUE(popUps->PopUpIsOpened(MAINPOPUPTYPE::THANKYOUTORATE));
    EXPECT_EQ(game.app->Device().LastOpenedURL(), "https://cubedive.example/rate");
}

}  // namespace
}  // namespace Vostrel
