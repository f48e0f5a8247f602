/*
 * Plays whole runs without a screen on the content that ships with the game, using bots as
 * players. The content is loaded and checked on first use, then shared by the run tests. One test
 * hands a run and a bot to PlayRun and reads the result, while the other drives the frame loop
 * itself so that it can look at the bot's decisions before they are applied. A last test checks
 * that policy names can be parsed back.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <optional>

#include "board/BoardContent.h"
#include "board/CubeClassRegistry.h"
#include "combat/Player.h"
#include "combat/enemies/CombatKinds.h"
#include "items/ItemContent.h"
#include "platform/Templates.h"
#include "run/BotPlayer.h"
#include "run/GameScene.h"
#include "run/HeadlessRun.h"

namespace Vostrel {
namespace {

// The shipped content, loaded once for the tests of this file.
struct ShippedContent {
    // The run content below points into the board and the items, so the three are kept together
    // and must live equally long.
    BoardContentLoad board;
    ItemContent items;
    RunContent content;
};

const RunContent& Shipped() {
    // A static local is filled on the first call only. It sits on the heap and is never moved
    // afterwards, so the pointers taken into it stay good for later tests.
    static const std::unique_ptr<ShippedContent> shipped = [] {
        auto out = std::make_unique<ShippedContent>();
        // Templates are registered before the items are loaded, because the item loader is handed
        // a check that asks the registry whether a name exists.
        RegisterRunTemplates(TemplateRegistry::Main(), CubeClassRegistry::Main());
        RegisterCombatContent();
        EXPECT_EQ(LoadCombatStatuses(CUBEDIVE_CONTENT_DIR), "");
        out->board = LoadBoardContent(CUBEDIVE_CONTENT_DIR);
        EXPECT_TRUE(out->board.Ok()) << out->board.error;
        EXPECT_EQ(CheckCombatContent(*out->board.content), "");
        EXPECT_EQ(LoadItemContent(
                      CUBEDIVE_CONTENT_DIR,
                      [](std::string_view name) { return TemplateRegistry::Main().Has(name); },
                      out->items),
                  "");
        RunContent& content = out->content;
        for (const DungeonScriptableObj& dungeon : out->board.content->Dungeons) {
            content.Dungeons.push_back(&dungeon);
        }
        content.TutorialDungeon = &out->board.content->Tutorial;
        content.NoneKind = out->board.content->_NoneScObj;
        content.TeleportKind = out->board.content->_TeleportScObj;
        content.SaveFloorKind = out->board.content->_SaveFloorScObj;
        content.Items = &out->items;
        return out;
    }();
    return shipped->content;
}

// Bot runs on the shipped content of the first dungeon: they end, and they end by combat as
// well as by the darkness. CUBEDIVE_SHIPPED_RUNS sets how many (a few by default).
TEST(ShippedRunTest, BotRunsOnTheFirstDungeonEndAndReportTheirCause) {
    const RunContent& content = Shipped();
    const char* env = std::getenv("CUBEDIVE_SHIPPED_RUNS");
    const int runs = env != nullptr ? std::atoi(env) : 2;
    std::map<std::string, int> causes;
    for (int i = 0; i < runs; ++i) {
        HeadlessRun::Options options;
        // Run and bot share a seed, starting at 3 and rising by one, so a failing run can be
        // played again.
        options.seed = 3 + static_cast<std::uint64_t>(i);
        HeadlessRun run(content, options);
        ASSERT_TRUE(run.Start());
        BotPlayer bot(options.seed);
        const RunResult result = PlayRun(run, &bot, nullptr, nullptr, 1800.0);
        std::printf("%s\n", result.ToJsonLine().c_str());
        // A run cut off by the limit of 1800 game seconds is not enough: it has to end with the
        // character's life at zero.
        EXPECT_EQ(result.end, "PlayerLifeZero");
        causes[result.cause] += 1;
    }
    for (const auto& [cause, count] : causes) {
        std::printf("cause %s: %d\n", cause.c_str(), count);
    }
}

// The straight player digs down and nothing else: a press to the side only ever answers a web.
TEST(ShippedRunTest, TheStraightPolicyStepsAsideOnlyWhileHeld) {
    const RunContent& content = Shipped();
    for (std::uint64_t seed : {3u, 4u}) {
        HeadlessRun::Options options;
        options.seed = seed;
        HeadlessRun run(content, options);
        ASSERT_TRUE(run.Start());
        BotPlayer bot(seed, BotPolicy::STRAIGHT);
        int downs = 0;
        // The time limit keeps a bot that never dies from looping for ever; the check after the
        // loop then reports that the run did not end.
        while (!run.Ended() && run.GameSeconds() < 1800.0) {
            if (std::optional<RunInput> input = bot.Decide(run)) {
                const bool sideways =
                    input->kind == RunInput::Kind::LEFT || input->kind == RunInput::Kind::RIGHT;
                if (sideways) {
                    // The hold is looked at before the input is applied, since the press itself
                    // may be the one that frees the character.
                    const Player* character = run.BotView().Character();
                    ASSERT_NE(character, nullptr);
                    EXPECT_FALSE(character->CantMoveEList.empty())
                        << "seed " << seed << " stepped aside at " << run.GameSeconds() << " s";
                }
                downs += input->kind == RunInput::Kind::DOWN ? 1 : 0;
                run.Apply(*input);
            }
            // An input can end the run, so the end is tested again before another frame is played.
            if (!run.Ended()) {
                run.Frame();
            }
        }
        EXPECT_TRUE(run.Ended()) << "seed " << seed;
        // A bot that merely stood still until the darkness came would pass the sideways check, so
        // a number of downward presses is asked for as well.
        EXPECT_GT(downs, 20) << "seed " << seed;
    }
}

TEST(BotPolicyTest, NamesReadBack) {
    for (const BotPolicy policy : {BotPolicy::BASELINE, BotPolicy::STRAIGHT, BotPolicy::CAREFUL}) {
        EXPECT_EQ(ParseBotPolicy(BotPolicyName(policy)), policy);
    }
    // Unknown and empty names give no policy rather than falling back to a default one.
    EXPECT_EQ(ParseBotPolicy("reckless"), std::nullopt);
    EXPECT_EQ(ParseBotPolicy(""), std::nullopt);
}

}  // namespace
}  // namespace Vostrel
