#pragma once

#include "board/CubeExtension.h"

namespace Vostrel {

class CubeHandler;
class CubePulling;
class CubePullingUtil;
class CubeFragmentPulling;
class GetCubeByDungeon;
class IBoardCharacter;
class IBoardRun;
struct DungeonScriptableObj;

// The pieces of the run's board that every cube may reach: the window, the pools, the
// generator, the debris, the dungeon and the character. The run controller fills it once per
// run; the pools hand it to every cube they make. Fields may stay null in tests.
struct BoardContext {
    CubeHandler* _CubeHandler = nullptr;
    CubePulling* _CubePulling = nullptr;
    CubePullingUtil* _CubePullingUtil = nullptr;
    CubeFragmentPulling* _CubeFragmentPulling = nullptr;
    GetCubeByDungeon* _GetCubeByDungeon = nullptr;
    const DungeonScriptableObj* _NowDungeonScObj = nullptr;
    IBoardCharacter* _Player = nullptr;
    IBoardRun* _Run = nullptr;
    CubeGridSettings _Grid;
    float CubeDepth = 0.0f;  // z of placed cubes
};

}  // namespace Vostrel
