// The window is presentation: the same seed and the same presses play the same run on a
// portrait phone, a tall phone, the tallest screen and a landscape monitor.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Log.h"
#include "run/BotPlayer.h"
#include "run/GameContent.h"
#include "run/HeadlessRun.h"

namespace Vostrel {
namespace {

TEST(WindowSizeRunTest, TheSamePressesPlayTheSameRunAtEveryWindowSize) {
    LogCapture quiet;
    GameContentLoad load = LoadGameContent(CUBEDIVE_CONTENT_DIR);
    ASSERT_TRUE(load.Ok()) << load.error;
    const ScreenSize others[] = {{540, 1170}, {1080, 3000}, {1920, 1080}};
    for (const std::uint64_t seed : {4u}) {
        HeadlessRun::Options options;
        options.seed = seed;
        options.screen = {1080, 1920};
        std::vector<RunInput> presses;
        std::string played;
        {
            HeadlessRun run(load.content->Run, options);
            ASSERT_TRUE(run.Start());
            BotPlayer bot(seed);
            played = PlayRun(run, &bot, nullptr, &presses, 180.0).ToJsonLine();
        }
        ASSERT_GT(presses.size(), 20u) << "seed " << seed;
        for (const ScreenSize screen : others) {
            options.screen = screen;
            HeadlessRun run(load.content->Run, options);
            ASSERT_TRUE(run.Start());
            EXPECT_EQ(PlayRun(run, nullptr, &presses, nullptr, 180.0).ToJsonLine(), played)
                << "seed " << seed << " on " << screen.width << " x " << screen.height;
        }
    }
}

}  // namespace
}  // namespace Vostrel
