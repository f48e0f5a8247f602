#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "board/CubeLocation.h"

namespace Vostrel::CubeExtension {

// The cells of a block whose anchor (top-left cell) is `anchor`, in the fixed order that cube
// records keep and placement relies on. Sizes outside 1 to 3 yield no cells.
std::vector<CubeLocation> GetBlockLocations(const CubeLocation& anchor, std::int32_t size);

// Manhattan distance between two cells.
std::int32_t GetLocationDistance(const CubeLocation& a, const CubeLocation& b);
// The smallest Manhattan distance from `b` to any cell of `cells`; an empty list is infinitely
// far away (the largest int).
std::int32_t GetLocationDistance(std::span<const CubeLocation> cells, const CubeLocation& b);

}  // namespace Vostrel::CubeExtension
