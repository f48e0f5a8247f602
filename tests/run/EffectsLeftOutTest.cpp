// A run nobody draws leaves out the effects that only show; the run must play exactly as one
// that shows them, or an effect has come to feed the play.

#include <gtest/gtest.h>

#include <string>

#include "platform/Log.h"
#include "run/BotPlayer.h"
#include "run/GameContent.h"
#include "run/HeadlessRun.h"
#include "run/MoveEffectPulling.h"

namespace Vostrel {
namespace {

struct Played {
    std::string line;
    std::size_t puffs = 0;
};

Played Play(const RunContent& content, bool shown) {
    HeadlessRun::Options options;
    options.seed = 4;
    options.shown = shown;
    HeadlessRun run(content, options);
    EXPECT_TRUE(run.Start());
    BotPlayer bot(options.seed);
    Played played;
    played.line = PlayRun(run, &bot, nullptr, nullptr, 90.0).ToJsonLine();
    if (run.Manager() != nullptr && run.Manager()->_MoveEffectPulling != nullptr) {
        played.puffs = run.Manager()->_MoveEffectPulling->MoveEffectList.size();
    }
    return played;
}

TEST(EffectsLeftOutTest, ARunNobodyDrawsPlaysAsOneThatShowsItsEffects) {
    LogCapture quiet;
    GameContentLoad load = LoadGameContent(CUBEDIVE_CONTENT_DIR);
    ASSERT_TRUE(load.Ok()) << load.error;
    const Played drawn = Play(load.content->Run, true);
    const Played bare = Play(load.content->Run, false);
    EXPECT_EQ(bare.line, drawn.line);
    // The comparison means something only when the drawn run made its effects.
    EXPECT_GT(drawn.puffs, 0u);
    EXPECT_EQ(bare.puffs, 0u);
}

}  // namespace
}  // namespace Vostrel
