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
            return {{x, y}, {x, y - 1}, {x + 1, y}, {x + 1, y - 1}};
        case 3:
            return {{x, y},         {x, y - 1}, {x + 1, y},     {x + 1, y - 1}, {x, y - 2},
                    {x + 1, y - 2}, {x + 2, y}, {x + 2, y - 1}, {x + 2, y - 2}};
        default:
            return {};
    }
}

std::int32_t GetLocationDistance(const CubeLocation& a, const CubeLocation& b) {
    return std::abs(a.x - b.x) + std::abs(a.y - b.y);
}

std::int32_t GetLocationDistance(std::span<const CubeLocation> cells, const CubeLocation& b) {
    std::int32_t best = std::numeric_limits<std::int32_t>::max();
    for (const auto& cell : cells) {
        best = std::min(best, GetLocationDistance(cell, b));
    }
    return best;
}

}  // namespace Vostrel::CubeExtension
