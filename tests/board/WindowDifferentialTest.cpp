/*
 * Runs the real board window and a plain reference window side by side from the same seed and
 * demands equal state as they go. A separate generator picks what happens: a cube destroyed from
 * outside, a portal jump, or an ordinary step that may dig. Every change is applied to both boards
 * in the same order, because one extra or missing draw on either side would shift all later cubes.
 * Cubes, placement order, dug cells, remembered records and generator state are then compared, so
 * a mismatch is reported near the step that caused it.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "BoardHarness.h"
#include "platform/Log.h"

namespace Vostrel {
namespace {

using Fixtures::RealBoard;
using Fixtures::ReferenceBoard;
using Fixtures::RichDungeon;

// Used for failure messages only. A cube reads as its slug, an @, then its cells in brackets, in
// the order the list holds them.
std::string Describe(const std::vector<Reference::Placement>& cubes) {
    std::ostringstream out;
    for (const auto& cube : cubes) {
        out << cube.slug << "@";
        for (const auto& cell : cube.cells) {
            out << "(" << cell.GetString() << ")";
        }
        out << " ";
    }
    return out.str();
}

// One drive's settings. The reaches are the starting ones, as they grow halfway through, and moves
// counts loop steps, including those where the character stays put.
struct Run {
    std::uint64_t seed;
    bool teleport;
    int reachX;
    int reachY;
    int moves;
};

// Both windows take the same moves; after every one they must hold the same cubes on the same
// cells in the same pool order, have placed them in the same order, remember the same records
// and dug cells, and have drawn the same numbers from their generators.
void DriveBoth(const Run& run) {
    RichDungeon dungeon("Logged");
    std::vector<Reference::Placement> realLog;
    // Set before the first fill, because the log is compared from the very first placement onward.
    Fixtures::LoggedCube::log = &realLog;
    LogCapture capture;
    RealBoard real(dungeon, run.seed, run.teleport, run.reachX, run.reachY);
    ReferenceBoard ref(dungeon, run.seed, run.teleport, run.reachX, run.reachY);
    // Choices come from their own generator, so picking a move never advances the board streams
    // under comparison. Seed 1 gives 7932 here.
    Random moves(run.seed * 7919 + 13);

    real.handler.MakeFirstCube();
    ref.window.MakeCubeByPlayerPosition();

    for (int step = 0; step < run.moves; ++step) {
        // With 1500 moves this happens at step 750. Both sides must widen before the same fill, or
        // their draws would part.
        if (step == run.moves / 2) {
            // A taller screen widens the window from the next fill on.
            real.handler.SetXPulling(run.reachX + 1);
            real.handler.SetYPulling(run.reachY + 2);
            ref.window.XPulling = run.reachX + 1;
            ref.window.YPulling = run.reachY + 2;
        }
        // Out of 100 rolls, 0 to 7 destroy a cube, 8 and 9 take a portal and the rest are steps.
        // The pick below relies on the upper bound being exclusive.
        const int roll = moves.Range(0, 100);
        // A reference, so assigning to p moves the real character; the reference board needs its
        // own copy each time.
        CubeLocation& p = real.player.location;
        if (roll < 8) {
            // Something else destroys a live cube (splash damage, a bomb).
            const auto live = real.LiveCubes();
            if (!live.empty()) {
                const auto pick =
                    static_cast<std::size_t>(moves.Range(0, static_cast<int>(live.size())));
                std::size_t i = 0;
                Cube* target = nullptr;
                // The walk only finds the cube; destroying it waits until the walk is over, so the
                // pools don't change underneath it. The pick is a position in pool order, which
                // both sides must share.
                real.pools->ForEachLiveCube([&](Cube& cube) {
                    if (i++ == pick) {
                        target = &cube;
                    }
                });
                Reference::RefCube* refTarget = nullptr;
                i = 0;
                for (auto& pool : ref.window.pools) {
                    for (auto& cube : pool.second) {
                        // The active test comes first, so idle pooled cubes don't advance the
                        // count and the index means the same as on the real side.
                        if (cube->active && i++ == pick) {
                            refTarget = cube.get();
                        }
                    }
                }
                ASSERT_NE(target, nullptr);
                ASSERT_NE(refTarget, nullptr);
                real.handler.DestroyCube(*target);
                ref.window.DestroyCube(*refTarget);
            }
        } else if (roll < 10) {
            // A portal: fifty rows at once.
            p.y -= 50;
            ref.window.player = p;
            real.handler.PlayerPosChange();
            real.handler.MakeCubeByPlayerPosition();
            ref.window.MakeCubeByPlayerPosition();
        } else {
            const int d = moves.Range(0, 4);
            // Down has half the chance, left and right a quarter each, so the drive keeps reaching
            // new rows.
            const DIRECT direct = d < 2 ? DIRECT::DOWN : (d == 2 ? DIRECT::LEFT : DIRECT::RIGHT);
            const CubeLocation target = p.Moved(direct);
            Cube* struck = real.util.GetCubeByLocation(target);
            Reference::RefCube* refStruck = ref.window.GetCubeByLocation(target);
            // Only presence is compared here; which cube it is gets checked by the live cube
            // lists.
            ASSERT_EQ(struck == nullptr, refStruck == nullptr) << "step " << step;
            if (struck != nullptr) {
                real.handler.DestroyCube(*struck);
                ref.window.DestroyCube(*refStruck);
            }
            // A struck cube that is still there would hold the character; the dug one is gone.
            if (real.util.GetCubeByLocation(target) != nullptr) {
                // Ends the step before the refill and the comparisons; the next step that gets
                // past here compares the accumulated state.
                continue;
            }
            p = target;
            ref.window.player = p;
            real.handler.PlayerPosChange();
            real.handler.MakeCubeByPlayerPosition();
            ref.window.MakeCubeByPlayerPosition();
            if (struck != nullptr) {
                // Follows the refill, and only after a dig; both sides receive the cell just
                // entered.
                real.handler.MoveCube(target);
                ref.window.MoveCube(target);
            }
        }

        const auto realLive = real.LiveCubes();
        const auto refLive = ref.LiveCubes();
        ASSERT_EQ(realLive, refLive)
            << "step " << step << "\nreal " << Describe(realLive) << "\nref  " << Describe(refLive);
        // The whole history is compared, so two boards that look alike but were filled in a
        // different order still fail.
        ASSERT_EQ(realLog, ref.window.placements) << "step " << step;
        ASSERT_EQ(real.handler.DestroyedLocatedLists.ToVector(), ref.window.DestroyedLocatedLists)
            << "step " << step;
        const auto remembered = real.handler.CubeDataByLocDic.Sorted();
        // Equal sizes plus a successful lookup for each real record prove that both hold the same
        // set of anchors.
        ASSERT_EQ(remembered.size(), ref.window.CubeDataByLocDic.size()) << "step " << step;
        for (const auto& [anchor, record] : remembered) {
            const auto it = ref.window.CubeDataByLocDic.find(anchor.GetString());
            ASSERT_NE(it, ref.window.CubeDataByLocDic.end()) << anchor.GetString();
            ASSERT_EQ(record.CubeSlug, it->second.CubeSlug);
            ASSERT_EQ(record._CubeData, it->second._CubeData);
        }
        // Draws from copies, so the check leaves the boards' own streams where they were.
        Random realNext = real.stream;
        Random refNext = ref.stream;
        ASSERT_EQ(realNext.NextU64(), refNext.NextU64()) << "step " << step;
    }
    // The index never fell out of step with the cubes' own cells.
    for (const auto& line : capture.Lines()) {
        EXPECT_NE(line.level, LogLevel::Error) << line.text;
    }
    Fixtures::LoggedCube::log = nullptr;
}

TEST(WindowDifferential, SameBoardAsTheListWalkAtSmallReach) {
    // Even seeds run with teleport on and odd ones with it off, so both settings are covered.
    for (std::uint64_t seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        DriveBoth({seed, seed % 2 == 0, 5, 7, 1500});
        // An ASSERT inside DriveBoth leaves only that function, so the loop has to stop itself
        // before the next seed.
        if (HasFatalFailure()) {
            return;
        }
    }
}

TEST(WindowDifferential, SameBoardAsTheListWalkAtLargeReach) {
    // Wider windows hold more cubes, so fewer moves are driven; here the odd seed has teleport on.
    for (std::uint64_t seed : {11u, 12u}) {
        SCOPED_TRACE(seed);
        DriveBoth({seed, seed % 2 == 1, 12, 16, 450});
        if (HasFatalFailure()) {
            return;
        }
    }
}

}  // namespace
}  // namespace Vostrel
