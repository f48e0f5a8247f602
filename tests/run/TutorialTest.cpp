/*
 * Plays the tutorial from a first start to its end and checks what is shown and what is stored.
 * Progress is 0 while buttons are asked for, 1 while the explaining pages are open and 2 when
 * finished; the checker carries it across the scene reload between the first two. The stored flag
 * turns to 1 when the last page is left, and it decides what the next start does. The fixture sets
 * the flag, the checker and the tutorial dungeon, in that order, before it starts the run.
 */
#include <gtest/gtest.h>

#include "board/DungeonData.h"
#include "framework/LocalizationText.h"
#include "framework/LocalizingManagement.h"
#include "platform/Preferences.h"
#include "platform/Services.h"
#include "run/GameManager.h"
#include "run/GeneralManager.h"
#include "run/RunEndHarness.h"
#include "run/TheDarker.h"
#include "run/TutorialChecker.h"
#include "run/TutorialManagement.h"

namespace Vostrel {
namespace {

using RunFixtures::IsOpen;

// A first start: the flag is not stored, the title sends the player into the tutorial dungeon.
class TutorialTest : public ::testing::Test {
protected:
    RunFixtures::RunEndHarness h;
    // GeneralManager is given this object's address, so it is a member and not a local of the
    // constructor; a test also compares that address with the dungeon being played.
    DungeonScriptableObj tutorialDungeon;
    TutorialChecker* checker = nullptr;

    TutorialTest() {
        tutorialDungeon = *h.content->dungeon;
        tutorialDungeon.DungeonName = "Tutorial";
        Services::Get().preferences->SetInt(TutorialChecker::TUTORIALKEY, 0);
        checker = &h.Persistent().AddChild<TutorialChecker>();
        checker->SetFromStoredFlag();
        GeneralManager& general = *GeneralManager::Instance();
        general._TutorialDungeonScObj = &tutorialDungeon;
        general.SetTutorial();
        general.GameStart(0);
        h.Frames(2);
    }

    // Both look their object up on every call, because a reload replaces the run scene and a kept
    // reference would point into the old one.
    GameManager& M() { return h.Manager(); }
    TutorialManagement& T() { return *h.End().Tutorial; }
    std::string Shown() { return T().TutorialTex->GetText()->Value; }
    void Press(DIRECT direct, int times = 1) {
        for (int i = 0; i < times; ++i) {
            if (direct == DIRECT::LEFT) {
                M().LeftButton();
            } else if (direct == DIRECT::RIGHT) {
                M().RightButton();
            } else {
                M().DownButton();
            }
            h.Frames(1);
        }
    }
};

TEST_F(TutorialTest, OnlyPressesOfTheAskedButtonCount) {
    ASSERT_EQ(checker->TutorialProgress, 0);
    EXPECT_EQ(M()._PlayedDungeonScObj, &tutorialDungeon);
    ASSERT_TRUE(T().ActiveSelf());
    EXPECT_EQ(Shown(), LocalizingManagement::GetLocalizingTex(TutorialManagement::LeftKey));
    EXPECT_TRUE(T().TouchLeftButtonObj->ActiveSelf());
    EXPECT_FALSE(T().TutorialExplainObj->ActiveSelf());

    Press(DIRECT::LEFT, 4);
    Press(DIRECT::RIGHT);  // the character moves, the press does not count
    EXPECT_EQ(T().TouchNum, 4);
    EXPECT_TRUE(T().TouchLeftButtonObj->ActiveSelf());
    Press(DIRECT::LEFT);
    EXPECT_EQ(T().TouchNum, 5);
    EXPECT_EQ(Shown(), LocalizingManagement::GetLocalizingTex(TutorialManagement::RightKey));
    EXPECT_FALSE(T().TouchLeftButtonObj->ActiveSelf());
    EXPECT_TRUE(T().TouchRightButtonObj->ActiveSelf());

    // These two presses are ignored because the right button is asked for: 5 left and 5 right make
    // 10, not 12.
    Press(DIRECT::DOWN, 2);
    Press(DIRECT::RIGHT, 5);
    EXPECT_EQ(T().TouchNum, 10);
    EXPECT_EQ(Shown(), LocalizingManagement::GetLocalizingTex(TutorialManagement::DownKey));
    EXPECT_TRUE(T().TouchDownButtonObj->ActiveSelf());
    EXPECT_FALSE(T().TouchRightButtonObj->ActiveSelf());
    // The darkness waits through the whole tutorial.
    const float darkness = M()._Darker->Position().y;
    h.Seconds(2.0f);
    EXPECT_FLOAT_EQ(M()._Darker->Position().y, darkness);
}

TEST_F(TutorialTest, TheFifteenthPressReloadsIntoTheFirstDungeonWithThePages) {
    Press(DIRECT::LEFT, 5);
    Press(DIRECT::RIGHT, 5);
    Press(DIRECT::DOWN, 4);
    // Fourteen presses are not enough, so this is still the tutorial's run. Its address is kept
    // for comparing and is not followed after the reload.
    const GameManager* tutorialRun = &M();
    Press(DIRECT::DOWN);
    h.Frames(2);
    ASSERT_NE(&M(), tutorialRun);  // a new run scene
    EXPECT_EQ(checker->TutorialProgress, 1);
    EXPECT_EQ(GeneralManager::Instance()->Dungeonindex, 0);
    EXPECT_EQ(M()._PlayedDungeonScObj, h.content->run.Dungeons[0]);
    ASSERT_TRUE(T().IsExplaining());
    EXPECT_EQ(T().ShownExplainIndex(), 0);
    EXPECT_FALSE(T().TutorialTex->ActiveSelf());
    EXPECT_FALSE(T().TouchDownButtonObj->ActiveSelf());
    const float darkness = M()._Darker->Position().y;
    h.Seconds(3.0f);
    EXPECT_FLOAT_EQ(M()._Darker->Position().y, darkness);
    // Unfinished pages leave the stored flag at 0: a player who quits here gets the tutorial from
    // the beginning at the next start.
    EXPECT_EQ(Services::Get().preferences->GetInt(TutorialChecker::TUTORIALKEY, 0), 0);
}

TEST_F(TutorialTest, TheBackKeyTurnsThePagesAndTheLastOneFinishesTheTutorial) {
    checker->TutorialProgress = 1;
    GeneralManager::Instance()->GameStart(0);
    h.Frames(2);
    ASSERT_TRUE(T().IsExplaining());
    M().BackKey();
    EXPECT_EQ(T().ShownExplainIndex(), 1);
    EXPECT_FALSE(IsOpen(GAMEPOPUPTYPE::PAUSE));
    T().TapToNext_ExplainObj(1);
    EXPECT_EQ(T().ShownExplainIndex(), 2);
    // Page 2 is shown now, and each tap passes the number of the shown page. The last tap is for
    // page kExplainPages - 2, which leaves the final page open for the back key.
    for (int page = 2; page < TutorialManagement::kExplainPages - 1; ++page) {
        T().TapToNext_ExplainObj(page);
    }
    EXPECT_EQ(T().ShownExplainIndex(), TutorialManagement::kExplainPages - 1);
    EXPECT_EQ(checker->TutorialProgress, 1);
    M().BackKey();
    EXPECT_EQ(checker->TutorialProgress, 2);
    EXPECT_FALSE(T().ActiveSelf());
    EXPECT_EQ(Services::Get().preferences->GetInt(TutorialChecker::TUTORIALKEY, 0), 1);
    // The darkness is free to come now, and the back key pauses again.
    const float darkness = M()._Darker->Position().y;
    h.Seconds(1.0f);
    EXPECT_LT(M()._Darker->Position().y, darkness);
    M().BackKey();
    EXPECT_TRUE(IsOpen(GAMEPOPUPTYPE::PAUSE));
    // The next start goes to the menu.
    TutorialChecker next;
    next.SetFromStoredFlag();
    EXPECT_EQ(next.TutorialProgress, 2);
}

TEST(TutorialCheckerTest, WithoutTheStoredFlagTheTutorialStartsOver) {
    RunFixtures::Harness h;
    // This checker is a plain local, so Progress() below does not find it and answers 2 even while
    // this one stands at 0.
    TutorialChecker checker;
    EXPECT_EQ(checker.TutorialProgress, 2);
    Services::Get().preferences->DeleteKey(TutorialChecker::TUTORIALKEY);
    checker.SetFromStoredFlag();
    EXPECT_EQ(checker.TutorialProgress, 0);
    // No checker at all (a run started without the title): finished.
    EXPECT_EQ(TutorialChecker::Progress(), 2);
}

}  // namespace
}  // namespace Vostrel
