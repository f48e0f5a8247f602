/*
 * Works out the floor within the cycle from a row's depth, the weight of a choice from that floor,
 * and the kinds an option can yield.
 */
#include "board/DungeonData.h"

#include <cstdlib>

namespace Vostrel {

float Percentage::Get(std::int32_t floor) const {
    if (FixedTrueFlexibleFalse) {
        return FixedPercentage;
    }
    const auto& points = _FloorWithPercentageLists;
    // Below the first point the weight is zero, not that point's value; from the last point on it
    // stays level.
    if (points.empty() || floor < points.front().Floor) {
        return 0.0f;
    }
    if (floor >= points.back().Floor) {
        return points.back().Percentage;
    }
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const FloorWithPercentage& from = points[i];
        const FloorWithPercentage& to = points[i + 1];
        if (from.Floor <= floor && floor < to.Floor) {
            // With 20 at floor 10 and 60 at floor 30, floor 15 gives t = 5 / 20 = 0.25 and a
            // weight of 30. The 64-bit differences cannot overflow.
            const float t = static_cast<float>(static_cast<std::int64_t>(floor) - from.Floor) /
                            static_cast<float>(static_cast<std::int64_t>(to.Floor) - from.Floor);
            return Lerp(from.Percentage, to.Percentage, t);
        }
    }
    // Points out of order match no pair; the loader refuses such lists, this keeps a
    // hand-built table from reading garbage.
    return FixedPercentage;
}

std::vector<const CubeScriptableObj*> DungeonOption::GetAllCubeSc() const {
    if (OneTrueListFalse) {
        return {_Obj};
    }
    std::vector<const CubeScriptableObj*> all;
    all.reserve(_ObjWithPercentLists.size());
    for (const auto& entry : _ObjWithPercentLists) {
        all.push_back(entry._Obj);
    }
    return all;
}

const CubeScriptableObj* DungeonOption::RepresentativeCube() const {
    if (OneTrueListFalse) {
        return _Obj;
    }
    return _ObjWithPercentLists.empty() ? nullptr : _ObjWithPercentLists.front()._Obj;
}

std::int32_t DungeonCubeScriptableObject::GetRoutineFloor(std::int32_t y) const {
    // Widened first, as the absolute value of INT32_MIN does not fit in 32 bits. With a cycle of
    // 1000, y = -2350 gives floor 350.
    const std::int64_t depth = std::llabs(static_cast<std::int64_t>(y));
    if (Routine == 0) {
        return static_cast<std::int32_t>(depth > INT32_MAX ? INT32_MAX : depth);
    }
    return static_cast<std::int32_t>(depth % Routine);
}

}  // namespace Vostrel
