/*
 * Checks that a run is settled by its seed and its inputs, and that a recording carries both
 * without loss. PlayRun is driven either by a bot, whose inputs it can write out, or by a list of
 * earlier inputs; its result is compared as one JSON line. The remaining tests cover the limits of
 * the format and the early end of a run whose clock barely moves.
 */
#include <gtest/gtest.h>

#include "platform/TestTempDir.h"
#include "progress/GeneralTimer.h"
#include "run/BotPlayer.h"
#include "run/GameContent.h"
#include "run/HeadlessRun.h"
#include "run/RunFixture.h"
#include "run/RunRecord.h"

namespace Vostrel {
namespace {

// Bot play is recorded, sent through JSON and played again without the bot. Comparing whole result
// lines makes a difference in any printed field fail the test.
TEST(RunRecordTest, ARecordedRunReplaysToTheSameLine) {
    RunFixtures::Content content({80, 6, 3, 6, 3, 2});
    RunRecording recording;
    recording.seed = 11;
    {
        // The inner block destroys the first run and its bot before the replay is built, so the
        // two runs never exist side by side.
        HeadlessRun::Options options;
        options.seed = recording.seed;
        HeadlessRun run(content.run, options);
        ASSERT_TRUE(run.Start());
        BotPlayer bot(options.seed);
        recording.result = PlayRun(run, &bot, nullptr, &recording.inputs, 120.0).ToJsonLine();
    }
    // Guards against an empty proof: a run that ended after a few inputs would replay equally well
    // even if inputs were lost.
    ASSERT_GT(recording.inputs.size(), 100u);
    RunRecording read;
    ASSERT_EQ(RunRecording::Parse(recording.ToJson(), "run.json", read), "");
    EXPECT_EQ(read.inputs, recording.inputs);
    EXPECT_EQ(read.result, recording.result);

    HeadlessRun::Options options;
    // From here on only what was read back is used, so a seed or input damaged by the JSON shows
    // up as a different result.
    options.seed = read.seed;
    HeadlessRun run(content.run, options);
    ASSERT_TRUE(run.Start());
    EXPECT_EQ(PlayRun(run, nullptr, &read.inputs, nullptr, 120.0).ToJsonLine(), recording.result);
}

TEST(RunRecordTest, AnotherSeedPlaysAnotherRun) {
    RunFixtures::Content content({80, 6, 3, 6, 3, 2});
    std::string lines[2];
    for (int i = 0; i < 2; ++i) {
        HeadlessRun::Options options;
        options.seed = 20 + static_cast<std::uint64_t>(i);
        HeadlessRun run(content.run, options);
        ASSERT_TRUE(run.Start());
        BotPlayer bot(options.seed);
        RunResult result = PlayRun(run, &bot, nullptr, nullptr, 60.0);
        // The seed is part of the printed line, so without this the lines would differ even if
        // both runs played out the same.
        result.seed = 0;
        lines[i] = result.ToJsonLine();
    }
    EXPECT_NE(lines[0], lines[1]);
}

// A seed is an unsigned 64-bit number everywhere: the top half of the range prints as
// written and its recordings read back.
TEST(RunRecordTest, SeedsOfTheWholeUnsignedRangeRoundTrip) {
    // The values are 9223372036854775808 and 18446744073709551615. Handled as signed numbers they
    // would print as a negative number and -1.
    for (const std::uint64_t seed : {std::uint64_t{1} << 63, ~std::uint64_t{0}}) {
        RunResult result;
        result.seed = seed;
        const std::string line = result.ToJsonLine();
        EXPECT_EQ(line.rfind("{\"seed\":" + std::to_string(seed) + ",", 0), 0u) << line;
        RunRecording recording;
        recording.seed = seed;
        recording.result = line;
        RunRecording read;
        ASSERT_EQ(RunRecording::Parse(recording.ToJson(), "run.json", read), "");
        EXPECT_EQ(read.seed, seed);
    }
}

// A run whose game clock crawls (a pause reason that nothing releases, as the recording fuzzer
// once found) is called off instead of playing frames for most of an hour.
TEST(RunRecordTest, ARunWhoseClockCrawlsIsCalledOff) {
    const GameContentLoad content = LoadGameContent(CUBEDIVE_CONTENT_DIR);
    ASSERT_TRUE(content.Ok()) << content.error;
    HeadlessRun::Options options;
    options.seed = 9;
    HeadlessRun run(content.content->Run, options);
    ASSERT_TRUE(run.Start());
    GeneralTimer* timer = GeneralTimer::Instance();
    ASSERT_NE(timer, nullptr);
    // The reason is added once and never taken away, which keeps the clock slowed for the whole
    // run.
    timer->TimeScaleAdd(TimeManageE::EVENT);
    // An empty list is not the same as a null one: the run is replayed with no input at all, and
    // no bot takes part.
    const std::vector<RunInput> none;
    const RunResult result = PlayRun(run, nullptr, &none, nullptr, 3.0);
    EXPECT_EQ(result.end, "stalled");
    // The run has to end before its limit of 3 game seconds, which shows that the limit was not
    // what stopped it.
    EXPECT_LT(result.gameSeconds, 3.0);
}

// The expected texts are only beginnings of messages. For the lone bracket just the file name is
// fixed, which leaves the wording of the JSON error free.
TEST(RunRecordTest, MalformedRecordingsAreRefusedWithOneMessage) {
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"[", "run.json: "},
        {R"({"version":1,"seed":1,"dungeon":0,"result":"","inputs":[],"extra":1})",
         "run.json: $.extra: unknown key"},
        {R"({"version":2,"seed":1,"dungeon":0,"result":"","inputs":[]})",
         "run.json: $.version: this build reads recordings of version 1"},
        {R"({"version":1,"seed":1,"dungeon":9,"result":"","inputs":[]})", "run.json: $.dungeon:"},
        {R"({"version":1,"seed":1,"dungeon":0,"result":"","inputs":[{"frame":3,"input":"UP"}]})",
         "run.json: $.inputs[0].input: unknown input \"UP\""},
        {R"({"version":1,"seed":1,"dungeon":0,"result":"","inputs":[{"frame":3,"input":"CHOOSE"}]})",
         "run.json: $.inputs[0].choice:"},
        {R"({"version":1,"seed":1,"dungeon":0,"result":"","inputs":[{"frame":3,"input":"DOWN"},{"frame":2,"input":"DOWN"}]})",
         "run.json: $.inputs[1].frame: inputs must be in frame order"},
    };
    for (const Case& c : cases) {
        RunRecording out;
        const std::string error = RunRecording::Parse(c.text, "run.json", out);
        // rfind with position 0 can match only at the very start, so this is a prefix test. An
        // accepted recording gives an empty error and fails here too.
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << c.text << "\n -> " << error;
    }
}

}  // namespace
}  // namespace Vostrel
