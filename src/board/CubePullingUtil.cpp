/*
 * Answers what stands on or near a cell, from the pools' cell index for single cells and small
 * areas, and by a walk over the live cubes for large ones. Nothing is cached here, so an answer
 * holds only until the board next changes. Without pools the cube look-ups give null or an empty
 * list.
 */
#include "board/CubePullingUtil.h"

#include <algorithm>
#include <cstdlib>

#include "board/BoardScene.h"
#include "board/Cube.h"
#include "board/CubePulling.h"

namespace Vostrel {
namespace {

// Beyond this half-width walking the live cubes is cheaper than walking the cells.
constexpr int kCellWalkLimit = 12;

}  // namespace

Cube* CubePullingUtil::GetCubeByLocation(const CubeLocation& cell) const {
    return _CubePulling == nullptr ? nullptr : _CubePulling->Index().FirstAt(cell);
}

IDamageable* CubePullingUtil::GetDamabableByLocation(const CubeLocation& cell) const {
    if (Cube* cube = GetCubeByLocation(cell)) {
        return cube;
    }
    if (_Player != nullptr && _Player->GetBoardLocation() == cell) {
        return &_Player->GetBoardDamageable();
    }
    return nullptr;
}

std::vector<Cube*> CubePullingUtil::GetAroundCube(int range, const CubeLocation& centre) const {
    return GetAroundCube(range, centre, [](const Cube&) { return true; });
}

std::vector<Cube*> CubePullingUtil::GetAroundCube(int range, const CubeLocation& centre,
                                                  bool (*keep)(const Cube&)) const {
    std::vector<Cube*> found;
    if (_CubePulling == nullptr || range < 0) {
        return found;
    }
    // At the limit of 12 the cell walk asks for 25 x 25 = 625 cells; the count grows with the
    // square of the range.
    if (range > kCellWalkLimit) {
        _CubePulling->ForEachLiveCube([&](Cube& cube) {
            for (const CubeLocation& cell : cube.Cells()) {
                if (std::abs(cell.x - centre.x) <= range && std::abs(cell.y - centre.y) <= range) {
                    if (keep(cube)) {
                        found.push_back(&cube);
                    }
                    // One cell in range settles the cube, so leaving the loop here keeps it from
                    // being listed twice.
                    break;
                }
            }
        });
        return found;
    }
    const CubeBoardIndex& index = _CubePulling->Index();
    for (int dx = -range; dx <= range; ++dx) {
        for (int dy = -range; dy <= range; ++dy) {
            index.ForEachAt({centre.x + dx, centre.y + dy}, [&](Cube& cube) {
                if (keep(cube)) {
                    found.push_back(&cube);
                }
            });
        }
    }
    // A cube covering four cells in range was pushed four times; sorting brings the copies
    // together, as unique drops only neighbouring repeats.
    std::sort(found.begin(), found.end(),
              [](const Cube* a, const Cube* b) { return a->PoolOrder() < b->PoolOrder(); });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

}  // namespace Vostrel
