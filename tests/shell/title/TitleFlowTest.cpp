/*
 * Follows the app from launch through the title to the scene that comes next. Saved preferences
 * decide the path: a new player goes to the tutorial run, one past the tutorial goes to the menu,
 * and a Korean player must first give consent. Each test prepares the preferences through the
 * harness, runs frames until a state is reached or a time limit ends, and checks that the title
 * holds the next scene back until its own conditions are met.
 */
#include <gtest/gtest.h>

#include "board/DungeonData.h"
#include "framework/LocalLanguageEnum.h"
#include "framework/SceneManagement.h"
#include "platform/Animator.h"
#include "platform/Preferences.h"
#include "run/GameManager.h"
#include "run/TutorialChecker.h"
#include "shell/AppHarness.h"
#include "shell/title/TitleManager.h"
#include "shell/title/Title_KrAgreePopUp.h"

namespace Vostrel {
namespace {

using Testing::AppHarness;

TEST(TitleFlow, ANewPlayerGoesFromTheTitleStraightIntoTheTutorialRun) {
    // No preferences are prepared, which is what makes this a new player with a tutorial progress
    // of 0.
    AppHarness game;
    ASSERT_NE(game.app, nullptr) << game.error;
    ASSERT_TRUE(game.RunUntilScene("Title", 1.0f));
    TitleManager* title = TitleManager::Instance();
    ASSERT_NE(title, nullptr);
    ASSERT_TRUE(game.RunUntil([&] { return title->IsLoading(); }, 2.0f));
    EXPECT_EQ(title->TargetScene(), "Game");
    EXPECT_EQ(TutorialChecker::Progress(), 0);
    ASSERT_TRUE(game.RunUntilScene("Game", 5.0f));
    // The manager may not exist yet in the first frames of the scene, so it is tested for null
    // before it is asked whether it has started.
    ASSERT_TRUE(game.RunUntil([] {
        return GameManager::Instance() != nullptr && GameManager::Instance()->HasStarted();
    }));
    EXPECT_NE(GameManager::Instance()->_PlayedDungeonScObj, nullptr);
    EXPECT_EQ(GameManager::Instance()->_PlayedDungeonScObj->DungeonName, "Dungeon_Tutorial");
}

TEST(TitleFlow, APlayerPastTheTutorialGoesToTheMenu) {
    AppHarness game(AppHarness::PastTutorial);
    ASSERT_NE(game.app, nullptr) << game.error;
    ASSERT_TRUE(game.RunUntilScene("Main", 6.0f));
    EXPECT_EQ(TutorialChecker::Progress(), 2);
}

TEST(TitleFlow, TheLoadingBarCountsAndTheSceneWaitsForTheTitleToLeave) {
    AppHarness game(AppHarness::PastTutorial);
    ASSERT_NE(game.app, nullptr) << game.error;
    game.Frame();
    TitleManager* title = TitleManager::Instance();
    ASSERT_NE(title, nullptr);
    ASSERT_TRUE(game.RunUntil([&] { return title->IsLoading(); }, 2.0f));
    // The load itself is quick; the bar holds at the load's progress while the title plays.
    game.Run(0.3f);
    ASSERT_FALSE(title->LoadingFinished());
    // The text and the bar show the same progress, 0.9, in two forms. They reach 100% only when
    // the loading counts as finished.
    EXPECT_EQ(title->LoadingTex->GetText()->Value, "90%");
    EXPECT_FLOAT_EQ(title->LoadingBarFill->GetImage()->FillAmount, 0.9f);
    ASSERT_TRUE(game.RunUntil([&] { return title->LoadingFinished(); }, 3.0f));
    EXPECT_EQ(title->LoadingTex->GetText()->Value, "100%");
    EXPECT_TRUE(title->_Animator->IsInState(TitleManager::kTitleDownState));
    // "TitleDown" must run past 1.2 of its length before the menu may come in.
    while (title->_Animator->NormalizedTime() <= TitleManager::kActivateAfter) {
        EXPECT_FALSE(title->Load()->allowSceneActivation);
        EXPECT_EQ(game.app->SceneName(), "Title");
        game.Frame();
    }
    ASSERT_TRUE(game.RunUntilScene("Main", 1.0f));
}

TEST(TitleFlow, TheKoreanConsentHoldsTheStartUntilItIsGiven) {
    // The language is Korean and the tutorial is past, but no consent is stored, so the consent
    // alone can hold the start back.
    AppHarness game([](IPreferences& prefs) {
        prefs.SetInt("LocalizationSave", static_cast<int>(LocalLanguageEnum::KR));
        prefs.SetInt("TUTORIAL", 1);
    });
    ASSERT_NE(game.app, nullptr) << game.error;
    game.Frame();
    TitleManager* title = TitleManager::Instance();
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(TitleManager::NeedsKrAgree());
    game.Run(1.0f);
    ASSERT_TRUE(title->_KrAgreePopUp->ActiveSelf());
    // Four seconds in all have now gone by without loading, while the tests above expect it to
    // begin within two.
    game.Run(3.0f);
    EXPECT_FALSE(title->IsLoading());
    EXPECT_EQ(game.app->SceneName(), "Title");

    // The click closes the pop-up, stores the consent as 1 and lets the start go on.
    title->_KrAgreePopUp->ConfirmButton->GetButton()->Click();
    EXPECT_FALSE(title->_KrAgreePopUp->ActiveSelf());
    EXPECT_EQ(game.app->Preferences().GetInt(TitleManager::KRAGREEKEY), 1);
    EXPECT_FALSE(TitleManager::NeedsKrAgree());
    ASSERT_TRUE(game.RunUntilScene("Main", 6.0f));
}

TEST(TitleFlow, TheConsentIsAskedOnlyOnce) {
    AppHarness game([](IPreferences& prefs) {
        prefs.SetInt("LocalizationSave", static_cast<int>(LocalLanguageEnum::KR));
        // The consent is already stored, so the pop-up stays hidden and loading begins within the
        // first second.
        prefs.SetInt("KRAGREE", 1);
        prefs.SetInt("TUTORIAL", 1);
    });
    ASSERT_NE(game.app, nullptr) << game.error;
    game.Run(1.0f);
    ASSERT_NE(TitleManager::Instance(), nullptr);
    EXPECT_FALSE(TitleManager::Instance()->_KrAgreePopUp->ActiveSelf());
    EXPECT_TRUE(TitleManager::Instance()->IsLoading());
}

}  // namespace
}  // namespace Vostrel
