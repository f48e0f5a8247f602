#pragma once

// A headless run on the fixture dungeon with helpers to put chosen cubes on chosen cells.

#include <memory>
#include <span>
#include <vector>

#include "board/Cube.h"
#include "board/CubeExtension.h"
#include "board/CubePulling.h"
#include "board/CubePullingUtil.h"
#include "combat/Player.h"
#include "run/GameManager.h"
#include "run/HeadlessRun.h"
#include "run/RunFixture.h"

namespace Vostrel::RunFixtures {

struct Harness {
    std::unique_ptr<Content> content;
    std::unique_ptr<HeadlessRun> run;

    // Only dirt unless other weights are given.
    explicit Harness(std::vector<float> weights = {100}, std::uint64_t seed = 1, int routine = 2000,
                     HeadlessRun::Options options = {})
        : content(std::make_unique<Content>(std::move(weights), routine)) {
        options.seed = seed;
        // These tests look at the run as a player sees it, effects included.
        options.shown = true;
        run = std::make_unique<HeadlessRun>(content->run, options);
        run->Start();
    }
    ~Harness() { run.reset(); }

    GameManager& Manager() { return *run->Manager(); }
    Player& Character() { return *run->Character(); }
    CubePullingUtil& Util() { return *Manager()._CubePullingUtil; }
    Cube* At(CubeLocation cell) { return Util().GetCubeByLocation(cell); }

    // Clears the cells (switching off whatever covers them) and places a cube of `kind`.
    Cube* Place(const CubeScriptableObj& kind, CubeLocation anchor) {
        const auto cells = CubeExtension::GetBlockLocations(anchor, kind.size);
        for (const CubeLocation& cell : cells) {
            while (Cube* there = At(cell)) {
                there->SetActive(false);
            }
        }
        return Manager()._CubePulling->MakeCubePulling(cells, kind, nullptr);
    }
    // Empties a cell.
    void Clear(CubeLocation cell) {
        while (Cube* there = At(cell)) {
            there->SetActive(false);
        }
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            run->Frame();
        }
    }
    // Runs frames for `seconds` of game time at normal speed.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
};

}  // namespace Vostrel::RunFixtures
