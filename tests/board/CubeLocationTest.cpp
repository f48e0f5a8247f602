/*
 * Pins down the values that the rest of the board relies on: the text form of a cell, its
 * movement, the cells of a square block and distances between them. The text form serves as a
 * lookup key and the cell order of a block is compared exactly, so changes to either show up here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "board/CubeData.h"
#include "board/CubeExtension.h"
#include "board/CubeLocation.h"

namespace Vostrel {
namespace {

TEST(CubeLocation, TextFormRoundTrips) {
    const auto parsed = CubeLocation::Parse("3,-12");
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(*parsed, CubeLocation(3, -12));
    EXPECT_EQ(parsed->GetString(), "3,-12");
    EXPECT_EQ(CubeLocation().GetString(), "0,0");
    // The offsets are added after parsing: 3 + 1 = 4 and -12 - 2 = -14.
    EXPECT_EQ(CubeLocation::Parse("3,-12", 1, -2), CubeLocation(4, -14));
}

TEST(CubeLocation, MalformedTextYieldsNoCell) {
    // Covers missing parts, a wrong separator, trailing characters and a number too large for an
    // int. Each must give no value instead of a partly read cell.
    for (const char* text : {"", "3", "3,", ",4", "a,b", "3,-12x", "3;4", "99999999999,1"}) {
        EXPECT_FALSE(CubeLocation::Parse(text).has_value()) << text;
    }
}

TEST(CubeLocation, LocationMoveByDirection) {
    struct Case {
        CubeLocation start;
        DIRECT direction;
        int cells;
        CubeLocation expected;
    };
    // Down lowers y and up raises it, so 50 cells down from -7 is -57. A value outside the enum
    // leaves the cell where it was.
    const Case cases[] = {
        {{2, -7}, DIRECT::DOWN, 50, {2, -57}},       {{0, -1}, DIRECT::LEFT, 1, {-1, -1}},
        {{0, -1}, DIRECT::RIGHT, 3, {3, -1}},        {{0, -1}, DIRECT::UP, 1, {0, 0}},
        {{5, 5}, static_cast<DIRECT>(9), 4, {5, 5}},
    };
    for (const auto& c : cases) {
        CubeLocation moved = c.start;
        moved.LocationMove(c.direction, c.cells);
        EXPECT_EQ(moved, c.expected)
            << c.start.GetString() << " dir " << static_cast<int>(c.direction);
    }
}

TEST(CubeLocation, DistinctObjectsWithEqualCoordinatesAreEqualInListLookups) {
    const std::vector<CubeLocation> cells{{1, -1}, {4, -2}};
    const CubeLocation other(4, -2);
    EXPECT_NE(std::find(cells.begin(), cells.end(), other), cells.end());
    EXPECT_TRUE(cells[1].Equals(other));
}

TEST(CubeExtension, BlockCellsComeInTheFixedOrder) {
    using CubeExtension::GetBlockLocations;
    EXPECT_EQ(GetBlockLocations({4, -3}, 1), (std::vector<CubeLocation>{{4, -3}}));
    // The anchor is the top left cell, and the block grows right and down from it. The four cells
    // of size 2 are also the first four of size 3.
    EXPECT_EQ(GetBlockLocations({0, -5}, 2),
              (std::vector<CubeLocation>{{0, -5}, {0, -6}, {1, -5}, {1, -6}}));
    EXPECT_EQ(
        GetBlockLocations({0, -5}, 3),
        (std::vector<CubeLocation>{
            {0, -5}, {0, -6}, {1, -5}, {1, -6}, {0, -7}, {1, -7}, {2, -5}, {2, -6}, {2, -7}}));
    // A size without a block gives an empty list, not a guess at the nearest size.
    EXPECT_TRUE(GetBlockLocations({0, 0}, 4).empty());
}

TEST(CubeExtension, DistanceToABlockIsToItsNearestCell) {
    const auto block = CubeExtension::GetBlockLocations({0, -5}, 2);
    // The nearest cell of the block is (1, -5), two columns away. Distances add both axes, so the
    // pair below gives 3 + 4 = 7.
    EXPECT_EQ(CubeExtension::GetLocationDistance(block, CubeLocation(3, -5)), 2);
    EXPECT_EQ(CubeExtension::GetLocationDistance(CubeLocation(-1, 2), CubeLocation(2, -2)), 7);
}

TEST(SlugWighData, CopiesTheSlugAndKeepsTheRecord) {
    CubeData data;
    data.cubeslug = "Dirt";
    data._type = CUBEDATATYPE::ETC;
    data.CubeLocationLists = {{1, -2}};
    const SlugWighData remembered(data);
    EXPECT_EQ(remembered.CubeSlug, "Dirt");
    EXPECT_EQ(remembered._CubeData, data);
}

}  // namespace
}  // namespace Vostrel
