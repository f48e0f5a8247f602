// The headless game as the bot plays it, on one core.
//
// BM_SimThroughput: a fixed set of seeded bot runs, each built, started and played to its end
// as cubedive-sim plays them; the counter gameSecondsPerSecond is the game time played over the
// CPU time spent. Target on dungeon 0: at least 10,000.
//
// BM_FrameAtFloor: one frame of a run (the bot deciding, then the frame, or the frame alone) once
// the character is that deep. The character is kept alive on the way down (hit points topped up,
// the darkness held at its leash), so a run reaches any depth, with every pooled object that depth
// has gathered. Target: the frame at floor 5,000 costs at most 1.1 times the frame at floor 100
// (BM_FrameDepthRatio measures the two in the same iterations and gives the ratio).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>

#include "combat/Player.h"
#include "platform/Log.h"
#include "run/BotPlayer.h"
#include "run/GameContent.h"
#include "run/HeadlessRun.h"
#include "run/TheDarker.h"

namespace {

using namespace Vostrel;

const GameContent& Content() {
    static const GameContentLoad load = [] {
        Log::SetStderrLevel(LogLevel::Error);
        Log::SetSink([](LogLevel, std::string_view) {});
        return LoadGameContent(CUBEDIVE_CONTENT_DIR);
    }();
    if (!load.Ok()) {
        Log::Error(load.error);
        std::abort();
    }
    return *load.content;
}

// Dungeon, first seed, how many runs.
void BM_SimThroughput(benchmark::State& state) {
    const int dungeon = static_cast<int>(state.range(0));
    const auto firstSeed = static_cast<std::uint64_t>(state.range(1));
    const int runs = static_cast<int>(state.range(2));
    const GameContent& content = Content();
    double gameSeconds = 0.0;
    std::uint64_t frames = 0;
    for (auto _ : state) {
        for (int i = 0; i < runs; ++i) {
            HeadlessRun::Options options;
            options.seed = firstSeed + static_cast<std::uint64_t>(i);
            options.dungeon = dungeon;
            HeadlessRun run(content.Run, options);
            if (!run.Start()) {
                state.SkipWithError("the run did not start");
                return;
            }
            BotPlayer bot(options.seed);
            const RunResult result = PlayRun(run, &bot, nullptr, nullptr);
            gameSeconds += result.gameSeconds;
            frames += result.frames;
        }
    }
    state.counters["gameSecondsPerSecond"] =
        benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["framesPerSecond"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SimThroughput)
    ->ArgNames({"dungeon", "seed", "runs"})
    ->Args({0, 1, 8})
    ->Args({7, 1, 20})
    ->Unit(benchmark::kMillisecond);

// A run whose character cannot lose: played by the bot, one frame a step.
class EndlessRun {
public:
    explicit EndlessRun(std::uint64_t seed) {
        HeadlessRun::Options options;
        options.seed = seed;
        run_ = std::make_unique<HeadlessRun>(Content().Run, options);
        bot_ = std::make_unique<BotPlayer>(seed);
        ok_ = run_->Start();
    }
    bool Ok() const { return ok_ && !run_->Ended(); }
    int Floor() const { return run_->Manager() != nullptr ? run_->Manager()->Floor : 0; }

    // One frame; the bot decides first unless `idle`.
    void Step(bool idle = false) {
        if (Player* character = run_->Character()) {
            // Past any one hit of the deepest floors.
            character->Hp = CustomStat::kMaxValue;
            if (TheDarker* darker = run_->Scene().Darker) {
                const Vector3 at = character->Position();
                darker->SetPosition({at.x, at.y + TheDarker::kLeash, at.z});
            }
        }
        if (!idle) {
            if (std::optional<RunInput> input = bot_->Decide(*run_)) {
                run_->Apply(*input);
            }
        }
        run_->Frame();
    }

    // Plays until the character is `floor` deep; false when it never gets there.
    bool Reach(int floor) {
        // Ten seconds of game time a floor: some thirty times what the bot takes.
        const std::uint64_t limit = run_->FrameCount() + static_cast<std::uint64_t>(floor) * 600;
        while (Ok() && Floor() < floor && run_->FrameCount() < limit) {
            Step();
        }
        return Ok() && Floor() >= floor;
    }

private:
    std::unique_ptr<HeadlessRun> run_;
    std::unique_ptr<BotPlayer> bot_;
    bool ok_ = false;
};

// Floor, and whether the bot plays on (1) or the run stands still at that depth (0): a frame
// of play does the more work the faster the bot goes down, a frame standing still shows what
// the depth alone costs (pools grown, records kept).
// Out of line, so a profiler can be told to count the measured frames and not the way down
// (callgrind --toggle-collect='*TimedStep*').
[[gnu::noinline]] void TimedStep(EndlessRun& run, bool idle) {
    run.Step(idle);
}
void BM_FrameAtFloor(benchmark::State& state) {
    const int floor = static_cast<int>(state.range(0));
    const bool playing = state.range(1) != 0;
    EndlessRun run(5);
    if (!run.Reach(floor)) {
        state.SkipWithError("the run did not reach its floor");
        return;
    }
    const int from = run.Floor();
    for (auto _ : state) {
        TimedStep(run, !playing);
    }
    state.counters["floorFrom"] = from;
    state.counters["floorTo"] = run.Floor();
}
// A fixed number of frames (half a minute of game time), so both depths play about as far.
BENCHMARK(BM_FrameAtFloor)
    ->ArgNames({"floor", "playing"})
    ->ArgsProduct({{100, 5000}, {1, 0}})
    ->Iterations(1800)
    ->Unit(benchmark::kMicrosecond);

// Kept a function of its own, so a profiler can be told to look at these frames only.
[[gnu::noinline]] void PlayFrames(EndlessRun& run, int frames) {
    for (int i = 0; i < frames; ++i) {
        run.Step();
    }
}

struct PlayedStretch {
    double seconds = -1.0;  // CPU seconds; negative when the run did not reach its floor
    int floors = 0;         // floors the bot went down meanwhile
};

// `frames` frames of play once a run is `floor` deep (the way down not counted).
PlayedStretch PlayedFramesAt(int floor, int frames) {
    EndlessRun run(5);
    if (!run.Reach(floor)) {
        return {};
    }
    const int startFloor = run.Floor();
    const std::clock_t from = std::clock();
    PlayFrames(run, frames);
    return {static_cast<double>(std::clock() - from) / CLOCKS_PER_SEC, run.Floor() - startFloor};
}

// The two depths of BM_FrameAtFloor with the bot playing, one right after the other in each
// iteration, so the machine's load weighs on both alike; the counter deepOverShallow is the
// frame at floor 5,000 over the frame at floor 100 (target: at most 1.1). The iteration time is
// the two timed stretches together.
//
// The bot does not play alike at both depths: it goes down several times as many floors in the
// same frames at floor 5,000 (each floor a move and a row of cubes placed), which the counters
// floorsAt100 and floorsAt5000 show, and deepOverShallowPerFloor weighs the two stretches by.
void BM_FrameDepthRatio(benchmark::State& state) {
    constexpr int kFrames = 6000;
    double shallow = 0.0;
    double deep = 0.0;
    int shallowFloors = 0;
    int deepFloors = 0;
    for (auto _ : state) {
        const PlayedStretch atShallow = PlayedFramesAt(100, kFrames);
        const PlayedStretch atDeep = PlayedFramesAt(5000, kFrames);
        if (atShallow.seconds < 0.0 || atDeep.seconds < 0.0) {
            state.SkipWithError("a run did not reach its floor");
            return;
        }
        shallow += atShallow.seconds;
        deep += atDeep.seconds;
        shallowFloors += atShallow.floors;
        deepFloors += atDeep.floors;
        state.SetIterationTime(atShallow.seconds + atDeep.seconds);
    }
    state.counters["deepOverShallow"] = shallow > 0.0 ? deep / shallow : 0.0;
    state.counters["usPerFrameAt100"] = 1e6 * shallow / (kFrames * state.iterations());
    state.counters["usPerFrameAt5000"] = 1e6 * deep / (kFrames * state.iterations());
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["floorsAt100"] = shallowFloors / iterations;
    state.counters["floorsAt5000"] = deepFloors / iterations;
    if (shallow > 0.0 && shallowFloors > 0 && deepFloors > 0) {
        state.counters["deepOverShallowPerFloor"] = (deep / deepFloors) / (shallow / shallowFloors);
    }
}
BENCHMARK(BM_FrameDepthRatio)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
