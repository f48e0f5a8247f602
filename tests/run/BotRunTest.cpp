/*
 * Plays one bot run twice with seed 7 on the same content object and compares the result lines, so
 * a run that draws on anything besides its seed, such as state left behind in the content, makes
 * the second round fail.
 */
#include <gtest/gtest.h>

#include "RunFixture.h"
#include "run/BotPlayer.h"
#include "run/HeadlessRun.h"

namespace Vostrel {
namespace {

TEST(BotRunTest, ARunOnTheFixtureDungeonEndsAndRepeatsWithItsSeed) {
    RunFixtures::Content content;
    std::string first;
    for (int round = 0; round < 2; ++round) {
        HeadlessRun::Options options;
        options.seed = 7;
        HeadlessRun run(content.run, options);
        ASSERT_TRUE(run.Start());
        BotPlayer bot(options.seed);
        const RunResult result = PlayRun(run, &bot, nullptr, nullptr, 900.0);
        const std::string line = result.ToJsonLine();
        std::printf("%s\n", line.c_str());
        if (round == 0) {
            first = line;
        } else {
            EXPECT_EQ(line, first);
        }
    }
}

}  // namespace
}  // namespace Vostrel
