// cubedive-sim: plays seeded runs with the baseline bot and prints one JSON line per run.
//
//   cubedive-sim --seed 1 --runs 20           twenty runs of dungeon 0, seeds 1 to 20
//   cubedive-sim --seed 5 --record run.json   one run, its inputs written to run.json
//   cubedive-sim --replay run.json            the recorded run again, checked against its line
//   cubedive-sim --check-content              only the content validation
//   cubedive-sim --table-mix --dungeon 3      the cube kinds one cycle of its tables deals
//   cubedive-sim --seed 7 --runs 50 --data-dir DIR
//                                             a career: each run settles into the saved
//                                             game in DIR, and a later call continues it
//   cubedive-sim --show-services [--data-dir DIR]
//                                             the game services' leaderboards and
//                                             achievements kept there
//
// Bad arguments, content or replay files stop with one message and exit status 2.

#include <CLI/CLI.hpp>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "../CliChecks.h"
#include "Career.h"
#include "TableMix.h"
#include "platform/Log.h"
#include "platform/SafeFile.h"
#include "platform/TextFormat.h"
#include "run/BotPlayer.h"
#include "run/GameContent.h"
#include "run/Game_CareerRun.h"
#include "run/HeadlessRun.h"

namespace {

constexpr int kBadInput = 2;

int Fail(const std::string& message) {
    std::cerr << "cubedive-sim: " << message << "\n";
    return kBadInput;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace Vostrel;

    CLI::App app{"cubedive-sim: seeded bot runs, recordings and replays"};
    std::string seedText = "1";
    int runs = 1;
    int dungeon = 0;
    double maxSeconds = 3600.0;
    std::string recordPath;
    std::string replayPath;
    std::string contentDir = CUBEDIVE_CONTENT_DIR;
    bool checkContent = false;
    bool tableMix = false;
    bool verbose = false;
    std::string dataDir;
    bool showServices = false;
    std::string policyName = "baseline";
    app.add_option("--seed", seedText, "seed of the first run (run i plays seed + i)")
        ->check(Vostrel::Cli::kSeed);
    app.add_option("--runs", runs, "how many runs to play")->check(CLI::Range(1, 100000));
    app.add_option("--dungeon", dungeon, "dungeon to play (0 to 7)")->check(CLI::Range(0, 7));
    app.add_option("--max-seconds", maxSeconds, "game seconds after which a run is called off")
        ->check(Vostrel::Cli::kFinitePositive);
    app.add_option("--record", recordPath, "write the run's seed and inputs to FILE");
    app.add_option("--replay", replayPath, "replay the run recorded in FILE")
        ->excludes("--seed")
        ->excludes("--runs")
        ->excludes("--dungeon")
        ->excludes("--record");
    app.add_option("--policy", policyName, "how the bot plays: baseline, straight or careful")
        ->check(CLI::IsMember({"baseline", "straight", "careful"}))
        ->excludes("--replay");
    app.add_option("--content-dir", contentDir, "folder of the authored content");
    app.add_flag("--check-content", checkContent, "only validate the content");
    app.add_flag("--table-mix", tableMix,
                 "print the share of every cube kind one cycle of the dungeon's tables deals");
    app.add_flag("--verbose", verbose, "show the game's debug log");
    app.add_option("--data-dir", dataDir,
                   "play a career on the saved game in DIR (created when missing)");
    app.add_flag("--show-services", showServices,
                 "list the game services' records of the data directory");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        return Fail(e.what());
    }
    std::uint64_t seed = 1;
    Util::ParseUInt64(seedText, seed);
    const BotPolicy policy = ParseBotPolicy(policyName).value_or(BotPolicy::BASELINE);
    if (!recordPath.empty() && runs != 1) {
        return Fail("--record writes one run; use it with --runs 1");
    }
    Log::SetStderrLevel(verbose ? LogLevel::Debug : LogLevel::Error);
    if (showServices) {
        return ShowServices(dataDir, std::cout, std::cerr);
    }
    if (!dataDir.empty() && (!replayPath.empty() || !recordPath.empty())) {
        return Fail("--data-dir plays a career; it takes neither --record nor --replay");
    }

    // A run only ever starts from content that loaded whole.
    GameContentLoad load = LoadGameContent(contentDir);
    if (!load.Ok()) {
        return Fail(load.error);
    }
    if (checkContent) {
        std::cout << "content ok\n";
        return 0;
    }
    if (tableMix) {
        PrintTableMix(load.content->Run, dungeon, seed, std::cout);
        return 0;
    }
    // The runs' own notes (a missing pop-up while the run end is not built) are not output.
    if (!verbose) {
        Log::SetStderrLevel(LogLevel::Error);
        Log::SetSink([](LogLevel, std::string_view) {});
    }

    if (!dataDir.empty()) {
        CareerOptions career;
        career.seed = seed;
        career.runs = runs;
        if (app.count("--dungeon") > 0) {
            career.dungeon = dungeon;
        }
        career.policy.MaxGameSeconds = maxSeconds;
        career.play = policy;
        return RunCareer(*load.content, dataDir, career, std::cout, std::cerr);
    }

    if (!replayPath.empty()) {
        std::string text;
        if (std::string error = SafeFile::ReadDataFile(replayPath, replayPath, text);
            !error.empty()) {
            return Fail(error);
        }
        RunRecording recording;
        if (std::string error = RunRecording::Parse(text, replayPath, recording); !error.empty()) {
            return Fail(error);
        }
        HeadlessRun::Options options;
        options.seed = recording.seed;
        options.dungeon = recording.dungeon;
        HeadlessRun run(load.content->Run, options);
        if (!run.Start()) {
            return Fail("the run did not start");
        }
        const std::string line =
            PlayRun(run, nullptr, &recording.inputs, nullptr, maxSeconds).ToJsonLine();
        std::cout << line << "\n";
        if (line == recording.result) {
            std::cerr << "replay: identical to the recorded run\n";
            return 0;
        }
        std::cerr << "replay: differs from the recorded run\n  recorded: " << recording.result
                  << "\n";
        return 1;
    }

    for (int i = 0; i < runs; ++i) {
        HeadlessRun::Options options;
        options.seed = seed + static_cast<std::uint64_t>(i);
        options.dungeon = dungeon;
        HeadlessRun run(load.content->Run, options);
        if (!run.Start()) {
            return Fail("the run did not start");
        }
        BotPlayer bot(options.seed, policy);
        RunRecording recording;
        recording.seed = options.seed;
        recording.dungeon = dungeon;
        const RunResult result = PlayRun(
            run, &bot, nullptr, recordPath.empty() ? nullptr : &recording.inputs, maxSeconds);
        recording.result = result.ToJsonLine();
        std::cout << recording.result << std::endl;
        if (!recordPath.empty()) {
            std::ofstream out(recordPath, std::ios::binary | std::ios::trunc);
            out << recording.ToJson() << "\n";
            if (!out) {
                return Fail(recordPath + ": cannot write the recording");
            }
        }
    }
    return 0;
}
