// The JSON lines of a few fixed-seed bot runs on the shipped content. A change that alters
// gameplay changes these lines; update them on purpose, in a commit of their own, with
//   CUBEDIVE_UPDATE_GOLDEN=1 ./tests_golden

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "run/BotPlayer.h"
#include "run/GameContent.h"
#include "run/HeadlessRun.h"

namespace Vostrel {
namespace {

const std::string kGoldenFile = std::string(CUBEDIVE_TEST_FIXTURES) + "/../golden/bot_runs.jsonl";
constexpr std::uint64_t kSeeds[] = {1, 2, 3};

std::vector<std::string> ReadLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) {
            lines.push_back(line);
        }
    }
    return lines;
}

TEST(GoldenRunsTest, FixedSeedBotRunsPlayAsRecorded) {
    LogCapture quiet;
    GameContentLoad load = LoadGameContent(CUBEDIVE_CONTENT_DIR);
    ASSERT_TRUE(load.Ok()) << load.error;
    std::vector<std::string> lines;
    for (const std::uint64_t seed : kSeeds) {
        HeadlessRun::Options options;
        options.seed = seed;
        HeadlessRun run(load.content->Run, options);
        ASSERT_TRUE(run.Start());
        BotPlayer bot(seed);
        lines.push_back(PlayRun(run, &bot, nullptr, nullptr).ToJsonLine());
    }
    const char* update = std::getenv("CUBEDIVE_UPDATE_GOLDEN");
    if (update != nullptr && std::string(update) == "1") {
        std::ofstream out(kGoldenFile, std::ios::trunc);
        for (const std::string& line : lines) {
            out << line << "\n";
        }
        GTEST_SKIP() << "golden lines written to " << kGoldenFile;
    }
    const std::vector<std::string> golden = ReadLines(kGoldenFile);
    ASSERT_EQ(golden.size(), lines.size()) << "golden file: " << kGoldenFile;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i], golden[i]) << "seed " << kSeeds[i];
    }
}

}  // namespace
}  // namespace Vostrel
