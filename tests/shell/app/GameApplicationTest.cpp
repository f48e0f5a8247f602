/*
 * Opens the whole game on temporary directories and drives it through ticks, keys, focus changes
 * and quitting. Some tests cover the start, where Open gives either an app or an error text that
 * names the cause. Others cover a running game; those that need a run store the tutorial as
 * finished first, wait for the menu and then start a dungeon through GeneralManager. Scenes change
 * while frames run, so these tests wait for a condition before they touch the objects of the run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "framework/SceneManagement.h"
#include "framework/SingleTonCanvas.h"
#include "platform/Preferences.h"
#include "platform/Services.h"
#include "run/GameManager.h"
#include "run/Game_PopUpManagement.h"
#include "run/GeneralManager.h"
#include "shell/AppHarness.h"
#include "shell/app/GameApplication.h"
#include "shell/services/SoundManager.h"

namespace Vostrel {
namespace {

using Testing::AppHarness;
using Testing::TempDir;

TEST(GameApplication, StartsAtTheTitleWithEveryProcessWideObject) {
    AppHarness game;
    ASSERT_NE(game.app, nullptr) << game.error;
    game.Frame();
    EXPECT_EQ(game.app->SceneName(), "Title");
    EXPECT_NE(SingleTonCanvas::Instance(), nullptr);
    EXPECT_NE(SoundManager::Instance(), nullptr);
    ASSERT_NE(GeneralManager::Instance(), nullptr);
    EXPECT_EQ(GeneralManager::Instance()->_DungeonScriptableObjLists.size(), 8u);
    EXPECT_NE(Services::Get().gameServices, nullptr);
    EXPECT_NE(Services::Get().rewardedVideo, nullptr);
}

TEST(GameApplication, ASecondCopyOnTheSameDataDirectoryIsRefused) {
    AppHarness first;
    ASSERT_NE(first.app, nullptr) << first.error;
    GameApplicationOptions options;
    options.dataDir = first.dir.Path().string();
    // The first app is still alive here, which is what makes the directory count as in use.
    GameApplication::OpenResult second = GameApplication::Open(options);
    EXPECT_EQ(second.app, nullptr);
    EXPECT_NE(second.error.find("already in use by a running copy of the game"), std::string::npos)
        << second.error;
    // The first copy goes on untouched.
    first.Frame();
    EXPECT_EQ(first.app->SceneName(), "Title");
}

TEST(GameApplication, ContentThatDoesNotLoadStopsTheStartWithFileAndPath) {
    TempDir data;
    TempDir content;
    // The shipped content is copied whole, so the one file overwritten below is the sole reason
    // for the failure.
    std::filesystem::copy(CUBEDIVE_CONTENT_DIR, content.Path(),
                          std::filesystem::copy_options::recursive);
    {
        // The stream's life ends with this block, so the broken text is in the file before Open
        // reads it.
        std::ofstream broken(content.Path() / "relics.json", std::ios::trunc);
        broken << "{ \"Relics\": [ { \"Id\": 3 } ] }";
    }
    GameApplicationOptions options;
    options.dataDir = data.Path().string();
    options.contentDir = content.Path();
    GameApplication::OpenResult opened = GameApplication::Open(options);
    EXPECT_EQ(opened.app, nullptr);
    EXPECT_NE(opened.error.find("relics.json"), std::string::npos) << opened.error;
    EXPECT_NE(opened.error.find("$.Relics[0]"), std::string::npos) << opened.error;
}

TEST(GameApplication, ADataDirectoryThatCannotBeMadeIsNamed) {
    TempDir parent;
    // A plain file where a directory should go: no user, root included, can make it.
    const std::filesystem::path file = parent.Path() / "not-a-directory";
    // The temporary stream closes at the end of this statement, so the file exists when Open tries
    // to make a directory under it.
    std::ofstream(file) << "x";
    GameApplicationOptions options;
    options.dataDir = (file / "profile").string();
    GameApplication::OpenResult opened = GameApplication::Open(options);
    EXPECT_EQ(opened.app, nullptr);
    EXPECT_NE(opened.error.find("not-a-directory"), std::string::npos) << opened.error;
}

TEST(GameApplication, TheBackKeyOnTheTitleWaitsForTheMenuAndQuittingLeavesTheTimeStamp) {
    AppHarness game;
    ASSERT_NE(game.app, nullptr) << game.error;
    game.Run(0.2f);
    // A press during the title's few seconds does not close the game under the player.
    game.app->BackKey();
    EXPECT_FALSE(game.app->QuitRequested());
    game.Run(0.2f);
    EXPECT_EQ(game.app->SceneName(), "Title");
    game.app->Quit();
    EXPECT_TRUE(game.app->HasQuit());
    // 0 is the default for a missing key, so a non-zero value shows that the stamp has been
    // written.
    EXPECT_NE(game.app->Preferences().GetInt("TIMESTAMP", 0), 0);
    // Nothing runs once the game has quit.
    game.app->Tick(AppHarness::kFrame);
    game.app->BackKey();
}

TEST(GameApplication, LosingTheFocusPausesARunThatIsUnderWay) {
    AppHarness game(AppHarness::PastTutorial);
    ASSERT_NE(game.app, nullptr) << game.error;
    ASSERT_TRUE(game.RunUntilScene("Main"));
    game.Run(1.0f);
    GeneralManager::Instance()->GameStart(0);
    // InRun is asked first: until the run scene is there, the && keeps GameManager::Instance()
    // from being followed.
    ASSERT_TRUE(
        game.RunUntil([&] { return game.app->InRun() && GameManager::Instance()->HasStarted(); }));
    game.Run(1.0f);
    Game_PopUpManagement* popUps = Game_PopUpManagement::Instance();
    ASSERT_NE(popUps, nullptr);
    EXPECT_FALSE(popUps->PopUpIsOpened(GAMEPOPUPTYPE::PAUSE));

    // Gaining the focus must leave the run alone; losing it opens the pause.
    game.app->FocusChanged(true);
    EXPECT_FALSE(popUps->PopUpIsOpened(GAMEPOPUPTYPE::PAUSE));
    game.app->FocusChanged(false);
    EXPECT_TRUE(popUps->PopUpIsOpened(GAMEPOPUPTYPE::PAUSE));
    // Losing it again does not close the pause.
    game.app->FocusChanged(false);
    EXPECT_TRUE(popUps->PopUpIsOpened(GAMEPOPUPTYPE::PAUSE));
}

TEST(GameApplication, MoveKeysPressTheRunsButtonsOnlyWhereATapWouldReachThem) {
    AppHarness game(AppHarness::PastTutorial);
    ASSERT_NE(game.app, nullptr) << game.error;
    ASSERT_TRUE(game.RunUntilScene("Main"));
    GeneralManager::Instance()->GameStart(0);
    ASSERT_TRUE(
        game.RunUntil([&] { return game.app->InRun() && GameManager::Instance()->HasStarted(); }));
    game.Run(1.5f);
    int moves = 0;
    // The return value says whether the press reached a button. The 0.1 s after each one gives the
    // character time to move before the next press, and six true answers add up to moves == 6.
    for (int i = 0; i < 6; ++i) {
        moves += game.app->PressMoveButton(DIRECT::DOWN) ? 1 : 0;
        game.Run(0.1f);
    }
    EXPECT_EQ(moves, 6);
    EXPECT_GT(GameManager::Instance()->Floor, 0);

    // The pause window covers the buttons: the keys reach nothing.
    game.app->BackKey();
    ASSERT_TRUE(Game_PopUpManagement::Instance()->PopUpIsOpened(GAMEPOPUPTYPE::PAUSE));
    const int floor = GameManager::Instance()->Floor;
    // The refused key is checked twice: by the answer, and by the floor after 0.2 s, in case a
    // press were acted on later.
    EXPECT_FALSE(game.app->PressMoveButton(DIRECT::DOWN));
    game.Run(0.2f);
    EXPECT_EQ(GameManager::Instance()->Floor, floor);
}

}  // namespace
}  // namespace Vostrel
