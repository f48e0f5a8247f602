#include <gtest/gtest.h>

#include <algorithm>

#include "board/DungeonData.h"
#include "platform/Preferences.h"
#include "progress/GameDataManager.h"
#include "run/GameManager.h"
#include "run/Game_LevelUpPopUp.h"
#include "run/Game_PopUpManagement.h"
#include "run/TutorialChecker.h"
#include "run/TutorialManagement.h"
#include "shell/AppHarness.h"
#include "shell/menu/MainManager.h"

namespace Vostrel {
namespace {

using Testing::AppHarness;

// What a new player does with the keys alone: the tutorial's presses, its pages, a run of the
// first dungeon dug straight down until it ends, and the back key through the run's end.
TEST(NewPlayerJourney, TutorialThenARunOfTheFirstDungeonThenTheMenu) {
    AppHarness game;
    ASSERT_NE(game.app, nullptr) << game.error;
    GameApplication& app = *game.app;
    auto started = [&] { return app.InRun() && GameManager::Instance()->HasStarted(); };
    ASSERT_TRUE(game.RunUntil(started, 8.0f));
    game.Run(1.0f);

    // The button part: five presses of each, in the order the tutorial asks.
    for (DIRECT direct : {DIRECT::LEFT, DIRECT::RIGHT, DIRECT::DOWN}) {
        for (int i = 0; i < TutorialManagement::kPressesPerButton; ++i) {
            app.MoveKey(direct);
            game.Run(0.25f);
        }
    }
    // Then a real run of the first dungeon, with the explanation pages first.
    ASSERT_TRUE(game.RunUntil([&] { return started() && TutorialChecker::Progress() == 1; }, 8.0f))
        << "the tutorial did not go on to its run";
    game.Run(1.0f);
    ASSERT_NE(GameManager::Instance()->_PlayedDungeonScObj, nullptr);
    EXPECT_EQ(GameManager::Instance()->_PlayedDungeonScObj->DungeonName, "Dungeon_DarkCave");
    for (int page = 0; page < TutorialManagement::kExplainPages && GameManager::Instance() &&
                       GameManager::Instance()->_TutorialManagement->IsExplaining();
         ++page) {
        app.Confirm();
        game.Run(0.3f);
    }
    EXPECT_FALSE(GameManager::Instance()->_TutorialManagement->IsExplaining());
    EXPECT_EQ(TutorialChecker::Progress(), 2);
    EXPECT_EQ(app.Preferences().GetInt("TUTORIAL"), 1);

    // Dig until the run ends, then the back key through its end to the menu.
    int deepest = 0;
    int frame = 0;
    const bool reachedMenu = game.RunUntil(
        [&] {
            if (app.SceneName() == "Main") {
                return true;
            }
            GameManager* run = GameManager::Instance();
            if (run == nullptr || !run->HasStarted()) {
                return false;
            }
            deepest = std::max(deepest, run->Floor);
            if (++frame % 12 != 0) {
                return false;
            }
            game.HurriedKey(run->IsGameOvered,
                            Game_PopUpManagement::Instance()->OpenPopUpNumber() > 0);
            return false;
        },
        900.0f);
    ASSERT_TRUE(reachedMenu) << "stuck at floor " << deepest << " in scene " << app.SceneName();
    EXPECT_GT(deepest, 10);
    game.Run(1.0f);
    ASSERT_NE(MainManager::Instance(), nullptr);
    const auto& best = GameDataManager::Instance()->GameDataHelper._StatisticsData.BestFloorDic;
    EXPECT_GT(best.at(DUNGEONTYPE::FIRSTDUNGEON_DARKCAVE), 0) << "the run was recorded";
}

}  // namespace
}  // namespace Vostrel
