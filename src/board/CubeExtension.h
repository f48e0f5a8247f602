#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <optional>

#include "board/CubeLocation.h"
#include "platform/Math.h"

namespace Vostrel {

// Where the grid sits in the world: the position of cell (0, 0) and the size of one step.
// A setting of the run's scene, handed to whoever turns cells into positions.
struct CubeGridSettings {
    Vector2 _FirstPosition;
    float Distance_x = 1.0f;
    float Distance_y = 1.0f;
};

}  // namespace Vostrel

namespace Vostrel::CubeExtension {

// The cells of a block whose anchor (top-left cell) is `anchor`, in the fixed order that cube
// records keep and placement relies on. Sizes outside 1 to 3 yield no cells.
std::vector<CubeLocation> GetBlockLocations(const CubeLocation& anchor, std::int32_t size);
// The same cells written into `out` (room for 9); returns how many.
int FillBlockLocations(const CubeLocation& anchor, std::int32_t size, CubeLocation* out);

// Manhattan distance between two cells.
std::int32_t GetLocationDistance(const CubeLocation& a, const CubeLocation& b);
// The smallest Manhattan distance from `b` to any cell of `cells`; an empty list is infinitely
// far away (the largest int).
std::int32_t GetLocationDistance(std::span<const CubeLocation> cells, const CubeLocation& b);

// The world position of a cell at depth z.
Vector3 GetCubePositionByLocation(const CubeLocation& location, float z,
                                  const CubeGridSettings& grid);
// The world position of a whole cube from its cells in block order: the cell itself for one
// cell, the midpoint of the first and fourth cell for four, the centre cell for nine. Any other
// count has no position.
std::optional<Vector3> GetCubePositionByLocations(std::span<const CubeLocation> cells, float z,
                                                  const CubeGridSettings& grid);

}  // namespace Vostrel::CubeExtension
