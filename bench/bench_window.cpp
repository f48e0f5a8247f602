// One move down with its refill, on the real window and on the plain list-walking reference
// (the oracle of the board tests), at the smallest and the largest window reach. Each move is
// timed on its own; the "median_us" counter is the median of those times.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "../tests/board/BoardHarness.h"

namespace Vostrel {
namespace {

using Clock = std::chrono::steady_clock;

void ReportMedian(benchmark::State& state, std::vector<double>& micros) {
    if (micros.empty()) {
        return;
    }
    std::nth_element(micros.begin(),
                     micros.begin() + static_cast<std::ptrdiff_t>(micros.size() / 2), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
}

// Dig the cube below, step into its cell, refill: what a tap on the down button does to the
// board.
void BM_DownMove_Ours(benchmark::State& state) {
    const int reachX = static_cast<int>(state.range(0));
    const int reachY = static_cast<int>(state.range(1));
    Fixtures::RichDungeon dungeon;
    Fixtures::RealBoard board(dungeon, 42, false, reachX, reachY);
    board.handler.MakeFirstCube();
    std::vector<double> micros;
    micros.reserve(1 << 16);
    for (auto _ : state) {
        const auto start = Clock::now();
        const CubeLocation target = board.player.location.Moved(DIRECT::DOWN);
        Cube* struck = board.util.GetCubeByLocation(target);
        if (struck != nullptr) {
            board.handler.DestroyCube(*struck);
        }
        board.player.location = target;
        board.handler.MakeCubeByPlayerPosition();
        if (struck != nullptr) {
            board.handler.MoveCube(target);
        }
        const auto end = Clock::now();
        const double seconds = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(seconds);
        micros.push_back(seconds * 1e6);
    }
    ReportMedian(state, micros);
}

void BM_DownMove_Reference(benchmark::State& state) {
    const int reachX = static_cast<int>(state.range(0));
    const int reachY = static_cast<int>(state.range(1));
    Fixtures::RichDungeon dungeon;
    Fixtures::ReferenceBoard board(dungeon, 42, false, reachX, reachY);
    board.window.MakeCubeByPlayerPosition();
    std::vector<double> micros;
    for (auto _ : state) {
        const auto start = Clock::now();
        const CubeLocation target = board.window.player.Moved(DIRECT::DOWN);
        Reference::RefCube* struck = board.window.GetCubeByLocation(target);
        if (struck != nullptr) {
            board.window.DestroyCube(*struck);
        }
        board.window.player = target;
        board.window.MakeCubeByPlayerPosition();
        if (struck != nullptr) {
            board.window.MoveCube(target);
        }
        const auto end = Clock::now();
        const double seconds = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(seconds);
        micros.push_back(seconds * 1e6);
    }
    ReportMedian(state, micros);
}

// The per-move call to every live cube that comes before the refill.
void BM_PlayerPosChange_Ours(benchmark::State& state) {
    Fixtures::RichDungeon dungeon;
    Fixtures::RealBoard board(dungeon, 42, false, static_cast<int>(state.range(0)),
                              static_cast<int>(state.range(1)));
    board.handler.MakeFirstCube();
    for (auto _ : state) {
        board.handler.PlayerPosChange();
    }
}

BENCHMARK(BM_DownMove_Ours)
    ->Args({5, 7})
    ->Args({12, 16})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DownMove_Reference)
    ->Args({5, 7})
    ->Args({12, 16})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayerPosChange_Ours)->Args({5, 7})->Args({12, 16})->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Vostrel
