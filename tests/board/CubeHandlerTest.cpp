/*
 * Drives the window of cubes around the character on a real board and checks what each move leaves
 * behind: filled cells, remembered cubes, dug cells and the order of notifications. Every test
 * builds a Mixed content set and asks it for a RealBoard; those that need a filled window call
 * MakeFirstCube before they step or look up cells. The character starts at (0, 0), above the first
 * row at y = -1, and every Step moves the window with it. Cells are compared through the slug
 * found there, with an empty string for a cell without a cube.
 */
#include <gtest/gtest.h>

#include <map>

#include "BoardHarness.h"
#include "board/CubeExtension.h"
#include "platform/Log.h"

namespace Vostrel {
namespace {

using namespace Fixtures;

// Single-cell kinds only, drawn at random, so that every cell's kind tells cubes apart.
struct Mixed {
    // Must stay the first member: the initializers below call into it, and members are initialized
    // in the order they are declared.
    Content content;
    const CubeScriptableObj* dirt = content.Kind("None", 1);
    const CubeScriptableObj* gold = content.Kind("Gold", 1);
    const CubeScriptableObj* rest = content.Kind("Rest", 1);
    const CubeScriptableObj* boss = content.Kind("Boss", 3);
    const CubeScriptableObj* far = content.Kind("Far", 1, 20);
    const CubeScriptableObj* save = content.Kind("Save", 1);
    DungeonCubeScriptableObject& table = content.tables.emplace_back();

    // The weights 5, 3 and 2 add up to 10, so a one-cell place gets dirt in half of the draws,
    // gold in three of ten and rest in two of ten. The other kinds are in no option list and
    // appear only when a test asks for them or, for the boss, when bossRow is set.
    explicit Mixed(bool bossRow = false) {
        table.DefaultObj = dirt;
        table.DungeonOptionLists.push_back(Single(dirt, Fixed(5)));
        table.DungeonOptionLists.push_back(Single(gold, Fixed(3)));
        table.DungeonOptionLists.push_back(Single(rest, Fixed(2)));
        if (bossRow) {
            // Floor 7 is y = -7, the bottom row of the starting window when the board is made with
            // y = 7.
            table._StaticCubeObjWithPercentLists.push_back(Row(7, false, {{boss, false, 100}}));
        }
        content.dungeon._DungeonCubeScriptableObj = &table;
    }
    // x and y are reaches to either side of the character, so the defaults give 11 columns and 15
    // rows, of which only those at y = -1 and below hold cubes.
    std::unique_ptr<RealBoard> Board(int x = 5, int y = 7) {
        return std::make_unique<RealBoard>(content.dungeon, nullptr, save, 3, false, x, y);
    }
};

// Both ends of each range are included. Empty cells are stored too, with an empty slug, so
// comparing two of these maps also notices a cube that is missing.
std::map<std::pair<int, int>, std::string> Kinds(const RealBoard& board, int x0, int x1, int y0,
                                                 int y1) {
    std::map<std::pair<int, int>, std::string> kinds;
    for (int x = x0; x <= x1; ++x) {
        for (int y = y0; y <= y1; ++y) {
            kinds[{x, y}] = board.SlugAt({x, y});
        }
    }
    return kinds;
}

TEST(CubeHandler, FirstFillCoversTheRowsBelowTheStart) {
    Mixed m;
    auto board = m.Board();
    board->handler.MakeFirstCube();
    // 11 columns from -5 to 5 times 7 rows from -1 to -7, each cell with a cube of its own.
    EXPECT_EQ(board->pools->LiveCount(), 77u);
    for (int x = -5; x <= 5; ++x) {
        EXPECT_EQ(board->SlugAt({x, 0}), "");
        EXPECT_EQ(board->SlugAt({x, -8}), "");
        for (int y = -7; y <= -1; ++y) {
            EXPECT_NE(board->SlugAt({x, y}), "") << x << "," << y;
        }
    }
    EXPECT_EQ(board->SlugAt({6, -1}), "");
}

TEST(CubeHandler, CubesThatLeaveComeBackAsTheSameKinds) {
    Mixed m;
    auto board = m.Board();
    board->handler.MakeFirstCube();
    board->Step(DIRECT::DOWN);  // so the row above the character can be walked
    // After the step down the window reaches from x = -5 to 5 and down to y = -8. The step right
    // moves its left edge to -4, so column -5 is exactly what drops out.
    const auto before = Kinds(*board, -5, -5, -8, -2);
    board->Step(DIRECT::RIGHT);
    for (int y = -8; y <= -2; ++y) {
        EXPECT_EQ(board->SlugAt({-5, y}), "") << y;  // switched off, remembered
        EXPECT_TRUE(board->handler.CubeDataByLocDic.Find(CubeLocation(-5, y)).has_value()) << y;
    }
    EXPECT_TRUE(board->handler.CubeDataByLocDic.Find(std::string_view("-5,-3")).has_value());
    board->Step(DIRECT::LEFT);
    // Seven fresh draws would repeat the same kinds only about once in 870 times (0.38 to the
    // seventh), so equality shows that the cubes were remembered and not drawn again.
    EXPECT_EQ(Kinds(*board, -5, -5, -8, -2), before);  // both of adjacent cells too
}

TEST(CubeHandler, RememberedRecordsOnlyNearTheCharacter) {
    Mixed m;
    auto board = m.Board();
    board->handler.MakeFirstCube();
    // Far enough that the first rows end up more than 100 cells away and their records have to go.
    for (int i = 0; i < 130; ++i) {
        board->Step(DIRECT::DOWN);
    }
    const CubeLocation p = board->player.location;
    for (const auto& [anchor, record] : board->handler.CubeDataByLocDic.Sorted()) {
        EXPECT_LE(CubeExtension::GetLocationDistance(anchor, p), 100) << anchor.GetString();
    }
    // Guards against dropping too much. Ten of the eleven columns survive the walk, and about
    // ninety rows above the window are still in range, which makes roughly 900 records.
    EXPECT_GT(board->handler.CubeDataByLocDic.Size(), 800u);
}

TEST(CubeHandler, DugCellsStayEmptyWhileAmongTheLastHundred) {
    Mixed m;
    auto board = m.Board(5, 7);
    board->handler.MakeFirstCube();
    board->Step(DIRECT::DOWN);
    board->Step(DIRECT::DOWN);
    board->Step(DIRECT::LEFT);  // (-1, -2): the column above it was dug
    EXPECT_EQ(board->SlugAt({0, -1}), "");
    EXPECT_EQ(board->SlugAt({0, -2}), "");
    const auto& destroyed = board->handler.DestroyedLocatedLists;
    // The list runs from the oldest entry to the newest, so the first cell dug is also the first
    // to be forgotten.
    EXPECT_EQ(destroyed[0], CubeLocation(0, -1));
    // A hundred other cells later the first one is forgotten and filled again.
    for (int i = 0; i < 100; ++i) {
        // These cells lie far outside the window, so they fill the list without changing what the
        // character sees.
        board->handler.DestroyAdd({100 + i, -50});
        board->handler.DestroyAdd({100 + i, -50});  // listed once
    }
    EXPECT_EQ(destroyed.Size(), 100u);
    EXPECT_FALSE(destroyed.Contains({0, -1}));
    board->Step(DIRECT::RIGHT);  // back to (0, -2), then look up
    board->Step(DIRECT::LEFT);
    EXPECT_NE(board->SlugAt({0, -1}), "");
}

TEST(CubeHandler, BossRowIsTiledFromTheLeftEdge) {
    Mixed m(true);
    auto board = m.Board(5, 7);
    board->handler.MakeFirstCube();
    // The row is scanned by the right column of each block: x = -5 with a size of 3 gives the
    // anchor -5 - 3 + 1 = -7, two columns outside the window.
    const Cube* first = board->util.GetCubeByLocation({-5, -7});
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->_CubeTool._CubeData.cubeslug, "Boss");
    EXPECT_EQ(first->Cells().front(), CubeLocation(-7, -7));  // its right column is x0 = -5
    // The next two columns, -4 and -3, would need anchors -6 and -5, which the first boss covers.
    // Column -2 gives the anchor -4, so the second boss joins the first without a gap.
    const Cube* second = board->util.GetCubeByLocation({-4, -7});
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Cells().front(), CubeLocation(-4, -7));
}

TEST(CubeHandler, MinimalDestroyRangeKeepsACubeLiveNearby) {
    Mixed m;
    auto board = m.Board();
    board->handler.MakeFirstCube();
    const CubeLocation cell(-5, -1);
    Cube* old = board->util.GetCubeByLocation(cell);
    // Frees the cell for the cube placed next, and lists it as dug so that the window does not
    // fill it by itself.
    board->handler.DestroyCube(*old);
    const CubeLocation one[] = {cell};
    Cube* sticky = board->pools->MakeCubePulling(one, *m.far, nullptr);
    ASSERT_NE(sticky, nullptr);
    // Walk right along row -1, digging; the cube is outside the window from the first step.
    board->Step(DIRECT::DOWN);
    // The range of Far is 20 and a cube leaves only beyond it: from x = -5 the distance is 20 at x
    // = 15, where it stays, and 21 at x = 16, where it goes.
    while (board->player.location.x < 15) {  // at x = 15 it is 20 cells away
        board->Step(DIRECT::RIGHT);
        EXPECT_TRUE(sticky->IsLive()) << board->player.location.x;
    }
    EXPECT_EQ(CubeExtension::GetLocationDistance(sticky->Cells(), board->player.location), 20);
    board->Step(DIRECT::RIGHT);
    EXPECT_FALSE(sticky->IsLive());
    EXPECT_EQ(board->handler.CubeDataByLocDic.Find(cell)->CubeSlug, "Far");
}

TEST(CubeHandler, PlacementLogsWhatTheDesignQuotes) {
    Mixed m;
    auto board = m.Board();
    LogCapture log;
    const CubeScriptableObj* pickup = m.content.Kind("Pickup", 1);
    // Two cells form no square block, so the placement still yields a cube but reports the list
    // and leaves the position at zero.
    const CubeLocation two[] = {{40, -40}, {41, -40}};
    Cube* odd = board->pools->MakeCubePulling(two, *pickup, nullptr);
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->LocalPosition(), Vector3());
    EXPECT_TRUE(log.Contains("Add! Pickup"));
    EXPECT_TRUE(log.Contains("2"));
    EXPECT_TRUE(log.Contains("SomeThingError -> LocationLists"));
    // No table of this dungeon names Pickup, yet after the placement its slug can be resolved
    // through the generator.
    EXPECT_EQ(board->gen.Get(std::string_view("Pickup")), pickup);
}

class OrderCube : public Cube {
public:
    // Has to point at a vector before a notification arrives, because the override uses it
    // unchecked. The test sets it back to null since the vector is local to the test.
    static inline std::vector<std::string>* calls = nullptr;
    void PlayeMovePosChange() override { calls->push_back(Name()); }
};

struct Darkness : IPlayerPosChangeListener {
    std::vector<std::string>* calls;
    void PlayerPosChange() override { calls->push_back("darkness"); }
};

TEST(CubeHandler, PlayerPosChangeTellsTheDarknessFirstThenCubesInPoolOrder) {
    Mixed m;
    auto board = m.Board();
    // Registered before the first placement, so that kinds naming the class "Order" are built as
    // OrderCube.
    board->classes.RegisterType<OrderCube>("Order");
    const CubeScriptableObj* a = m.content.Kind("A", 1, -1, "Order");
    const CubeScriptableObj* b = m.content.Kind("B", 1, -1, "Order");
    std::vector<std::string> calls;
    OrderCube::calls = &calls;
    Darkness darkness;
    darkness.calls = &calls;
    board->handler._Darker = &darkness;
    const CubeLocation c1[] = {{0, -3}}, c2[] = {{1, -3}}, c3[] = {{2, -3}};
    board->pools->MakeCubePulling(c1, *b, nullptr);
    board->pools->MakeCubePulling(c2, *a, nullptr);
    board->pools->MakeCubePulling(c3, *b, nullptr);
    board->handler.PlayerPosChange();
    // Pools rank by when their slug was first used, not by name or by placement. B was placed
    // first, so both of its cubes come before the one of A, although A was placed second.
    EXPECT_EQ(calls, (std::vector<std::string>{"darkness", "0,-3", "2,-3", "1,-3"}));
    OrderCube::calls = nullptr;
}

TEST(CubePullingUtil, LookUpsFindCubesAndTheCharacter) {
    Mixed m;
    auto board = m.Board();
    board->handler.MakeFirstCube();
    // Written directly instead of stepping, so the window stays where the first fill left it.
    board->player.location = {30, -30};
    EXPECT_EQ(board->util.GetDamabableByLocation({30, -30}), &board->player);
    EXPECT_EQ(board->util.GetDamabableByLocation({31, -30}), nullptr);
    EXPECT_EQ(board->util.GetDamabableByLocation({0, -1}), board->util.GetCubeByLocation({0, -1}));
    const auto around = board->util.GetAroundCube(1, {0, -2});
    ASSERT_EQ(around.size(), 9u);
    for (std::size_t i = 1; i < around.size(); ++i) {
        // Strictly rising order also rules out that a cube is returned twice.
        EXPECT_LT(around[i - 1]->PoolOrder(), around[i]->PoolOrder());
    }
    EXPECT_EQ(board->util.GetAroundCube(1, {0, 5}).size(), 0u);
    // The reach of 40 covers the whole window, so the count equals the first fill of 77.
    EXPECT_EQ(board->util.GetAroundCube(40, {0, -4}).size(), 77u);
}

}  // namespace
}  // namespace Vostrel
