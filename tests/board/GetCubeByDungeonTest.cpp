/*
 * Checks which kind the generator picks for a cell, given the floor and the room left there. A
 * pick goes through the fixed floors first, such as save floors, the teleport row and the rows of
 * the tables, and reaches the weighted options only when none of them decides. The default kind
 * stands in when nothing fits. Every test calls Set before it asks, and the tests on weights copy
 * the random stream beforehand to predict each pick exactly.
 */
#include <gtest/gtest.h>

#include "BoardFixtures.h"
#include "board/GetCubeByDungeon.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace Vostrel {
namespace {

using namespace Fixtures;

// A dungeon with a cycle of 2000 floors, a fixed row at routine floor 137 and a boss row.
struct Generator {
    // Declared first because the kinds and tables below are created in it.
    Content content;
    const CubeScriptableObj* dirt = content.Kind("None", 1);
    const CubeScriptableObj* gold = content.Kind("Gold", 1);
    const CubeScriptableObj* big2 = content.Kind("Big2", 2);
    const CubeScriptableObj* boss = content.Kind("Boss", 3);
    const CubeScriptableObj* portal = content.Kind("Portal", 1);
    const CubeScriptableObj* save = content.Kind("Save", 1);
    const CubeScriptableObj* rowOnly = content.Kind("RowOnly", 1);
    DungeonCubeScriptableObject& shared = content.tables.emplace_back();
    DungeonCubeScriptableObject& table = content.tables.emplace_back();
    // A fixed seed makes the draws the same in every run.
    Random stream{7};
    GetCubeByDungeon gen;

    Generator() {
        table.Routine = 2000;
        table.DefaultObj = dirt;
        // The second table adds its own rows for the same floors: floor 60 is present in both,
        // floor 70 only in the shared one.
        table.GeneralDungeonOption = &shared;
        table.DungeonOptionLists.push_back(Single(gold, Fixed(1)));
        table._StaticCubeObjWithPercentLists.push_back(Row(137, false, {{rowOnly, false, 100}}));
        table._StaticCubeObjWithPercentLists.push_back(Row(40, false, {{boss, false, 100}}));
        // A Regular pick hands the cell to the next row of the same floor (here the shared one).
        table._StaticCubeObjWithPercentLists.push_back(
            Row(60, false, {{nullptr, true, 100}, {gold, false, 0}}));
        shared._StaticCubeObjWithPercentLists.push_back(Row(60, false, {{big2, false, 100}}));
        // A row without entries, for the test of what happens when a fixed row has nothing to
        // choose from.
        shared._StaticCubeObjWithPercentLists.push_back(Row(70, false, {}));
        content.dungeon._DungeonCubeScriptableObj = &table;
        gen.SetRandom(stream);
        gen._TeleportScObj = portal;
        gen._SaveFloorScObj = save;
    }
};

TEST(GetCubeByDungeon, RoutineFloorRepeatsTheCycle) {
    Generator g;
    g.gen.Set(g.content.dungeon, false);
    // Depth counts without its sign and wraps at the cycle: 2137 modulo 2000 is 137, the same
    // floor as y = -137.
    EXPECT_EQ(g.gen.GetRoutineFloor(-2137), 137);
    EXPECT_EQ(g.gen.GetRoutineFloor(-137), 137);
    for (int y : {-137, -2137, -4137}) {
        int m = 0;
        EXPECT_TRUE(g.gen.IsStatic({5, y}, m)) << y;
        EXPECT_EQ(g.gen.Get(CubeLocation(5, y), 1), g.rowOnly) << y;
    }
    // Save floors: routine floor a multiple of 500, below the surface.
    for (int y : {-500, -1000, -1500, -2000, -2500}) {
        int m = 0;
        EXPECT_TRUE(g.gen.IsStatic({0, y}, m)) << y;
        EXPECT_EQ(m, 1);
        // Room for a block of 3 makes no difference: a save floor still gives its one-cell kind.
        EXPECT_EQ(g.gen.Get(CubeLocation(0, y), 3), g.save) << y;
    }
    // The size is written only when the answer is true, so callers must not read it after a false
    // one.
    int untouched = 42;
    EXPECT_FALSE(g.gen.IsStatic({0, 0}, untouched));
    EXPECT_FALSE(g.gen.IsStatic({0, -499}, untouched));
    EXPECT_EQ(untouched, 42);
}

TEST(GetCubeByDungeon, FixedRowsRespectTheRoomLeft) {
    Generator g;
    g.gen.Set(g.content.dungeon, false);
    int m = 0;
    ASSERT_TRUE(g.gen.IsStatic({0, -40}, m));
    // The reported size is the width of the boss, known before a kind is picked, so a caller can
    // work out where the block has to start.
    EXPECT_EQ(m, 3);
    EXPECT_EQ(g.gen.Get(CubeLocation(0, -40), 2), g.dirt);  // the boss does not fit
    EXPECT_EQ(g.gen.Get(CubeLocation(0, -40), 3), g.boss);
    // The row of the first table always lands on its Regular entry, as gold has 0 percent there.
    // The shared row then offers the block of 2, which fits here but not into the single cell
    // below, where the default takes over.
    EXPECT_EQ(g.gen.Get(CubeLocation(0, -60), 2), g.big2);  // handed on by the Regular pick
    EXPECT_EQ(g.gen.Get(CubeLocation(0, -60), 1), g.dirt);
}

TEST(GetCubeByDungeon, EmptyFixedRowIsReportedAndFallsThrough) {
    Generator g;
    g.gen.Set(g.content.dungeon, false);
    LogCapture log;
    // Gold is the only weighted option, so getting it shows that the pick went on past the empty
    // row.
    EXPECT_EQ(g.gen.Get(CubeLocation(0, -70), 1), g.gold);
    EXPECT_EQ(log.Count("CubeScObjOrRegularWithPer Count Is Zero!"), 1);
}

TEST(GetCubeByDungeon, TeleportRowAlternatesByColumn) {
    Generator g;
    g.gen.Set(g.content.dungeon, true);
    for (int x = -5; x <= 5; ++x) {
        // The remainder of a negative odd column is -1 in C++, so the test compares with 0 and not
        // with 1.
        EXPECT_EQ(g.gen.Get(CubeLocation(x, -10), 1), x % 2 == 0 ? g.dirt : g.portal) << x;
    }
    EXPECT_EQ(g.gen.Get(CubeLocation(1, -2010), 1), g.gold);  // absolute floor 10 only
    GetCubeByDungeon without;
    without._TeleportScObj = g.portal;
    without.Set(g.content.dungeon, false);
    int m = 0;
    EXPECT_FALSE(without.IsStatic({1, -10}, m));
}

TEST(GetCubeByDungeon, PercentageFollowsItsPoints) {
    // Weights run in a straight line between points: floor 200 is halfway from 100 to 300 and
    // gives 25, floor 250 is three quarters and gives 37.5. Beyond the last point its weight
    // holds, and a curve without points gives 0.
    const Percentage curve = Curve({{100, 0}, {300, 50}});
    const struct {
        int floor;
        float weight;
    } cases[] = {{0, 0}, {99, 0}, {100, 0}, {200, 25}, {250, 37.5f}, {300, 50}, {5000, 50}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(curve.Get(c.floor), c.weight) << c.floor;
    }
    EXPECT_FLOAT_EQ(Fixed(7).Get(123), 7.0f);
    EXPECT_FLOAT_EQ(Curve({}).Get(10), 0.0f);
}

TEST(GetCubeByDungeon, SubListIsEligibleByItsFirstEntry) {
    Generator g;
    g.table.DungeonOptionLists.clear();
    // The first entry needs room for 2. With room for 1 the whole list is out, although gold would
    // fit, and the default is returned. With room for 2 the inner weights of 1 to 1000 make gold
    // nearly certain.
    g.table.DungeonOptionLists.push_back(
        SubList({{g.big2, Fixed(1)}, {g.gold, Fixed(1000)}}, Fixed(1)));
    g.gen.Set(g.content.dungeon, false);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(g.gen.Get(CubeLocation(i, -3), 1), g.dirt);
    }
    bool sawGold = false;
    for (int i = 0; i < 50; ++i) {
        const CubeScriptableObj* kind = g.gen.Get(CubeLocation(i, -3), 2);
        EXPECT_TRUE(kind == g.gold || kind == g.big2);
        sawGold = sawGold || kind == g.gold;
    }
    EXPECT_TRUE(sawGold);
}

TEST(GetCubeByDungeon, WeightedPicksFollowTheWeightsAndUseOneDrawEach) {
    Generator g;
    g.table.DungeonOptionLists.clear();
    g.table.DungeonOptionLists.push_back(Single(g.dirt, Fixed(3)));
    g.table.DungeonOptionLists.push_back(Single(g.gold, Fixed(1)));
    g.gen.Set(g.content.dungeon, false);
    // Copied before the first pick, so both streams start from the same state. Each Get must use
    // exactly one draw, because one more or less would shift all later comparisons.
    Random mirror = g.stream;
    int gold = 0;
    for (int i = 0; i < 4000; ++i) {
        const float r = mirror.Range(0.0f, 4.0f);
        // The total is 3 + 1 = 4: draws below 3 give dirt and the rest gold. A draw of exactly 4
        // passes no running total and falls back to the first option.
        const CubeScriptableObj* expected = r < 3.0f ? g.dirt : (r < 4.0f ? g.gold : g.dirt);
        const CubeScriptableObj* kind = g.gen.Get(CubeLocation(i, -3), 1);
        ASSERT_EQ(kind, expected) << i;
        gold += kind == g.gold ? 1 : 0;
    }
    // A quarter of 4000 is 1000 with a standard deviation of about 27, so 120 leaves ample room
    // for chance.
    EXPECT_NEAR(gold, 1000, 120);
}

// Weights are kept per floor: floors that share a slot of that store (here 64 apart), asked in
// turn, each draw over their own total.
TEST(GetCubeByDungeon, WeightsFollowTheFloorAskedAbout) {
    Generator g;
    g.table.DungeonOptionLists.clear();
    const Percentage goldCurve = Curve({{0, 0}, {1000, 100}});
    g.table.DungeonOptionLists.push_back(Single(g.gold, goldCurve));
    g.table.DungeonOptionLists.push_back(Single(g.dirt, Fixed(5)));
    g.table.DungeonOptionLists.push_back(Single(g.big2, Fixed(20)));
    g.gen.Set(g.content.dungeon, false);
    Random mirror = g.stream;
    // 10, 74 and 138 share a slot, and returning to 10 after 74 shows whether stale weights
    // survive. The gold weight is 1 at floor 10, 7.4 at 74 and 90 at 900, so a mixed-up total soon
    // gives a different kind.
    const int floors[] = {10, 74, 10, 138, 74, 900, 10};
    for (int i = 0; i < 70; ++i) {
        const int floor = floors[i % std::size(floors)];
        // Seven floors against a step of three let every entry meet both sizes. At floor 10 the
        // total is 6 with room for 1 and 26 with room for 2, so the room has to count as well as
        // the floor.
        const int maxSize = i % 3 == 0 ? 2 : 1;
        // The first option whose running total passes the draw; the first of all at the top.
        const float weights[] = {goldCurve.Get(floor), 5.0f, maxSize >= 2 ? 20.0f : 0.0f};
        const CubeScriptableObj* kinds[] = {g.gold, g.dirt, g.big2};
        const int eligible = maxSize >= 2 ? 3 : 2;
        float total = 0.0f;
        for (int k = 0; k < eligible; ++k) {
            total += weights[k];
        }
        // Drawn over the eligible options only. An option that does not fit adds nothing to the
        // total, and no second draw replaces it.
        const float r = mirror.Range(0.0f, total);
        const CubeScriptableObj* expected = g.gold;
        float running = 0.0f;
        for (int k = 0; k < eligible; ++k) {
            running += weights[k];
            if (running > r) {
                expected = kinds[k];
                break;
            }
        }
        ASSERT_EQ(g.gen.Get(CubeLocation(i, -floor), maxSize), expected)
            << "floor " << floor << ", size " << maxSize;
    }
}

TEST(GetCubeByDungeon, EverySlugStaysResolvable) {
    Generator g;
    g.gen.Set(g.content.dungeon, false);
    EXPECT_EQ(g.gen.Get(std::string_view("RowOnly")), g.rowOnly);  // only a fixed row names it
    const CubeScriptableObj* pickup = g.content.Kind("Pickup", 1);
    g.gen.RegisterCube(pickup);
    EXPECT_EQ(g.gen.Get(std::string_view("Boss")), g.boss);
    EXPECT_EQ(g.gen.Get(std::string_view("Pickup")), pickup);  // kept through the rebuild
    LogCapture log;
    // An unknown slug gives null, and the miss does not disturb the slugs already registered.
    EXPECT_EQ(g.gen.Get(std::string_view("Nobody")), nullptr);
    EXPECT_EQ(g.gen.Get(std::string_view("Pickup")), pickup);
}

}  // namespace
}  // namespace Vostrel
