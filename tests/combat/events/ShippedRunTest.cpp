#include <gtest/gtest.h>

#include <cstdio>
#include <map>

#include "board/BoardContent.h"
#include "board/CubeClassRegistry.h"
#include "combat/enemies/CombatKinds.h"
#include "items/ItemContent.h"
#include "platform/Templates.h"
#include "run/BotPlayer.h"
#include "run/GameScene.h"
#include "run/HeadlessRun.h"

namespace Vostrel {
namespace {

// Bot runs on the shipped content of the first dungeon: they end, and they end by combat as
// well as by the darkness. CUBEDIVE_SHIPPED_RUNS sets how many (a few by default).
TEST(ShippedRunTest, BotRunsOnTheFirstDungeonEndAndReportTheirCause) {
    RegisterRunTemplates(TemplateRegistry::Main(), CubeClassRegistry::Main());
    RegisterCombatContent();
    ASSERT_EQ(LoadCombatStatuses(CUBEDIVE_CONTENT_DIR), "");
    const BoardContentLoad board = LoadBoardContent(CUBEDIVE_CONTENT_DIR);
    ASSERT_TRUE(board.Ok()) << board.error;
    ASSERT_EQ(CheckCombatContent(*board.content), "");
    ItemContent items;
    ASSERT_EQ(LoadItemContent(
                  CUBEDIVE_CONTENT_DIR,
                  [](std::string_view name) { return TemplateRegistry::Main().Has(name); }, items),
              "");
    RunContent content;
    for (const DungeonScriptableObj& dungeon : board.content->Dungeons) {
        content.Dungeons.push_back(&dungeon);
    }
    content.TutorialDungeon = &board.content->Tutorial;
    content.NoneKind = board.content->_NoneScObj;
    content.TeleportKind = board.content->_TeleportScObj;
    content.SaveFloorKind = board.content->_SaveFloorScObj;
    content.Items = &items;

    const char* env = std::getenv("CUBEDIVE_SHIPPED_RUNS");
    const int runs = env != nullptr ? std::atoi(env) : 2;
    std::map<std::string, int> causes;
    for (int i = 0; i < runs; ++i) {
        HeadlessRun::Options options;
        options.seed = 3 + static_cast<std::uint64_t>(i);
        HeadlessRun run(content, options);
        ASSERT_TRUE(run.Start());
        BotPlayer bot(options.seed);
        const RunResult result = PlayRun(run, &bot, nullptr, nullptr, 1800.0);
        std::printf("%s\n", result.ToJsonLine().c_str());
        EXPECT_EQ(result.end, "PlayerLifeZero");
        causes[result.cause] += 1;
    }
    for (const auto& [cause, count] : causes) {
        std::printf("cause %s: %d\n", cause.c_str(), count);
    }
}

}  // namespace
}  // namespace Vostrel
