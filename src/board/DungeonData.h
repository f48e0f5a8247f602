#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board/CubeData.h"
#include "framework/AchieveType.h"
#include "framework/GameEnums.h"
#include "platform/Math.h"

namespace Vostrel {

// One point of a depth curve: from this routine floor on the weight heads for `Percentage`.
struct FloorWithPercentage {
    std::int32_t Floor = 0;
    float Percentage = 0.0f;
};

// A weight that is either fixed or follows the depth (routine floor) along a point list.
struct Percentage {
    float FixedPercentage = 0.0f;
    std::vector<FloorWithPercentage> _FloorWithPercentageLists;
    bool FixedTrueFlexibleFalse = true;

    float Get(std::int32_t floor) const;
};

// One entry of an option's sub-list.
struct CubeScObjWithPercent {
    const CubeScriptableObj* _Obj = nullptr;
    Percentage _Percentage;
};

// One option of the weighted draw for ordinary cells: a single kind, or a sub-list drawn from
// in a second pick.
struct DungeonOption {
    std::string Name;  // a label for whoever edits the table
    bool OneTrueListFalse = true;
    const CubeScriptableObj* _Obj = nullptr;
    std::vector<CubeScObjWithPercent> _ObjWithPercentLists;
    Percentage _Percentage;

    std::vector<const CubeScriptableObj*> GetAllCubeSc() const;
    // The kind that decides whether the option fits a cell: the single kind, or the first
    // entry of the sub-list (null for an empty sub-list).
    const CubeScriptableObj* RepresentativeCube() const;
};

// One candidate of a fixed row.
struct CubeScObjOrRegularWithPercent {
    const CubeScriptableObj* _Obj = nullptr;
    bool Regular = false;  // picked: the cell is generated as an ordinary cell instead
    std::int32_t Percent = 100;
};

// A fixed row: at this routine floor every cell comes from the candidates.
struct StaticCubeObjWithPercent {
    std::int32_t Floor = 0;
    bool RegularRepeat = false;  // candidates repeat across the columns instead of being drawn
    std::vector<CubeScObjOrRegularWithPercent> CubeScObjOrRegularWithPercLists;
};

// The generation tables of a dungeon.
struct DungeonCubeScriptableObject {
    std::string Name;          // the table's name in the content (its file name)
    std::int32_t Routine = 0;  // cycle length in floors; 0: the pattern never repeats
    const CubeScriptableObj* DefaultObj = nullptr;
    std::vector<DungeonOption> DungeonOptionLists;
    // A shared table set whose options and fixed rows follow this table's own.
    const DungeonCubeScriptableObject* GeneralDungeonOption = nullptr;
    std::vector<StaticCubeObjWithPercent> _StaticCubeObjWithPercentLists;

    // |y| modulo the cycle, never negative; |y| itself when there is no cycle.
    std::int32_t GetRoutineFloor(std::int32_t y) const;
};

struct EQUIPMENTRAREWITHPERCENT {
    EQUIPMENTRARE _EQUIPMENTRARE = EQUIPMENTRARE::NORMAL;
    std::int32_t PERCENT = 0;  // a weight
};

// What small chests hold and the pick-ups they turn into.
struct Chest_EtcContents {
    std::int32_t MinGameItemNum = 1;
    std::int32_t MaxGameItmeNum = 2;  // exclusive
    bool ScrollAppear = true;
    std::int32_t MinScrollNum = 1;
    std::int32_t MaxScrollNum = 2;  // exclusive
    bool EquipmentAppear = true;
    std::vector<EQUIPMENTRAREWITHPERCENT> EquipmentRareWithPerentLists;
};

// One dungeon: how it looks, how it pays, how hard it is, how it is unlocked, and its tables.
struct DungeonScriptableObj {
    std::string DungeonName = "DungeonName";  // a localization key
    std::string Sprite;                       // picture key for the dungeon selection
    AchieveWithVl _AchieveWithVl;
    Color BackGroundColor = Color::Black();
    std::int32_t GoldBonus_Plus = 0;
    float Gold_Mul = 1.0f;
    float Exp_Mul = 1.0f;
    float MonsterHpMul = 1.0f;
    float MonsterDamageMul = 1.0f;
    float TrapDamageMul = 1.0f;
    Chest_EtcContents _Chest_EtcContents;
    std::vector<const CubeScriptableObj*> UnknwonEnemyCubeLists;
    const DungeonCubeScriptableObject* _DungeonCubeScriptableObj = nullptr;
};

}  // namespace Vostrel
