#pragma once

#include <vector>

#include "board/CubeLocation.h"

namespace Vostrel {

class Cube;
class CubePulling;
class IBoardCharacter;
class IDamageable;

// Look-ups on the live board.
class CubePullingUtil {
public:
    CubePulling* _CubePulling = nullptr;
    IBoardCharacter* _Player = nullptr;

    void Configure(CubePulling& pools, IBoardCharacter* player) {
        _CubePulling = &pools;
        _Player = player;
    }

    // The live cube covering the cell (the first in pool order when several do); null if none.
    Cube* GetCubeByLocation(const CubeLocation& cell) const;
    // The live cube on the cell, else the character when it stands there, else null.
    IDamageable* GetDamabableByLocation(const CubeLocation& cell) const;
    // Every live cube with a cell within `range` of `centre` on both axes, once each, in pool
    // order.
    std::vector<Cube*> GetAroundCube(int range, const CubeLocation& centre) const;
    // The same, only the cubes `keep` holds to (asked once or more of each).
    std::vector<Cube*> GetAroundCube(int range, const CubeLocation& centre,
                                     bool (*keep)(const Cube&)) const;
};

}  // namespace Vostrel
