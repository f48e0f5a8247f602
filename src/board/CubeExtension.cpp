/*
 * Turns an anchor and a size into the cells of a block, measures distances between cells, and
 * converts cells to world positions. The parts are tied together by the block order: the position
 * of a whole cube picks cells by their index in the list, so reordering the cells in either block
 * function would shift where cubes are drawn.
 */
#include "board/CubeExtension.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace Vostrel::CubeExtension {

std::vector<CubeLocation> GetBlockLocations(const CubeLocation& anchor, std::int32_t size) {
    const std::int32_t x = anchor.x;
    const std::int32_t y = anchor.y;
    switch (size) {
        case 1:
            return {{x, y}};
        case 2:
            // The block grows right and down from the anchor: (3, -12) gives (3, -12), (3, -13),
            // (4, -12), (4, -13). The last is diagonal to the first.
            return {{x, y}, {x, y - 1}, {x + 1, y}, {x + 1, y - 1}};
        // The first four cells are those of the 2 x 2 block; the fifth is the bottom-left corner.
        case 3:
            return {{x, y},         {x, y - 1}, {x + 1, y},     {x + 1, y - 1}, {x, y - 2},
                    {x + 1, y - 2}, {x + 2, y}, {x + 2, y - 1}, {x + 2, y - 2}};
        default:
            return {};
    }
}

// Has to list the cells in the same order as GetBlockLocations. Sizes outside 1 to 3 leave `out`
// untouched.
int FillBlockLocations(const CubeLocation& anchor, std::int32_t size, CubeLocation* out) {
    const std::int32_t x = anchor.x;
    const std::int32_t y = anchor.y;
    switch (size) {
        case 1:
            out[0] = {x, y};
            return 1;
        case 2:
            out[0] = {x, y};
            out[1] = {x, y - 1};
            out[2] = {x + 1, y};
            out[3] = {x + 1, y - 1};
            return 4;
        case 3:
            out[0] = {x, y};
            out[1] = {x, y - 1};
            out[2] = {x + 1, y};
            out[3] = {x + 1, y - 1};
            out[4] = {x, y - 2};
            out[5] = {x + 1, y - 2};
            out[6] = {x + 2, y};
            out[7] = {x + 2, y - 1};
            out[8] = {x + 2, y - 2};
            return 9;
        default:
            return 0;
    }
}

std::int32_t GetLocationDistance(const CubeLocation& a, const CubeLocation& b) {
    return std::abs(a.x - b.x) + std::abs(a.y - b.y);
}

std::int32_t GetLocationDistance(std::span<const CubeLocation> cells, const CubeLocation& b) {
    // Starting at the largest int makes any real distance win, and is what an empty list returns.
    std::int32_t best = std::numeric_limits<std::int32_t>::max();
    for (const auto& cell : cells) {
        best = std::min(best, GetLocationDistance(cell, b));
    }
    return best;
}

Vector3 GetCubePositionByLocation(const CubeLocation& location, float z,
                                  const CubeGridSettings& grid) {
    return {grid._FirstPosition.x + static_cast<float>(location.x) * grid.Distance_x,
            grid._FirstPosition.y + static_cast<float>(location.y) * grid.Distance_y, z};
}

std::optional<Vector3> GetCubePositionByLocations(std::span<const CubeLocation> cells, float z,
                                                  const CubeGridSettings& grid) {
    switch (cells.size()) {
        case 1:
            return GetCubePositionByLocation(cells[0], z, grid);
        // Averaging two opposite corners gives the middle of the block: cells (3, -12) and (4,
        // -13) meet at 3.5, -12.5 in grid steps.
        case 4: {
            const Vector3 a = GetCubePositionByLocation(cells[0], z, grid);
            const Vector3 b = GetCubePositionByLocation(cells[3], z, grid);
            return Vector3((a.x + b.x) / 2.0f, (a.y + b.y) / 2.0f, z);
        }
        case 9: {
            // The fifth cell of a 3 x 3 block is its bottom-left; one step right and up from
            // it is the centre.
            const CubeLocation centre(cells[4].x + 1, cells[4].y + 1);
            // With anchor (3, -12) the fifth cell is (3, -14), so the centre is (4, -13).
            return GetCubePositionByLocation(centre, z, grid);
        }
        // Only the count is checked, never the shape; an empty list, as a cube off the board has,
        // ends here too.
        default:
            return std::nullopt;
    }
}

}  // namespace Vostrel::CubeExtension
