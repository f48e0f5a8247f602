/*
 * Gives tests a dungeon made in code instead of loaded from JSON. The free functions fill single
 * records: weights, options and fixed rows. Content owns the kinds and tables that those records
 * point to, and RichDungeon uses both to build one dungeon with two tables, the second falling
 * back on the first. The objects are linked by plain pointers, so a Content has to outlive
 * whatever uses its dungeon.
 */
#pragma once

// Small dungeons built in code for the board's tests and benches.

#include <deque>
#include <string>

#include "board/CubeData.h"
#include "board/DungeonData.h"

namespace Vostrel::Fixtures {

// Leaves FixedTrueFlexibleFalse at its default; Curve is the one that switches it off.
inline Percentage Fixed(float weight) {
    Percentage p;
    p.FixedPercentage = weight;
    return p;
}

// Points are given in rising floor order, as in {{0, 5}, {40, 20}}: weight 5 at floor 0 and 20 at
// floor 40.
inline Percentage Curve(std::vector<FloorWithPercentage> points) {
    Percentage p;
    p.FixedTrueFlexibleFalse = false;
    p._FloorWithPercentageLists = std::move(points);
    return p;
}

// The cube must not be null, since its slug becomes the option's name. Only the pointer is kept.
inline DungeonOption Single(const CubeScriptableObj* cube, Percentage weight) {
    DungeonOption option;
    option.Name = cube->objectslug;
    option._Obj = cube;
    option._Percentage = std::move(weight);
    return option;
}

// There are two levels of weight: `weight` belongs to the list as a whole, while the entries carry
// their own.
inline DungeonOption SubList(std::vector<CubeScObjWithPercent> entries, Percentage weight) {
    DungeonOption option;
    option.Name = "list";
    option.OneTrueListFalse = false;
    option._ObjWithPercentLists = std::move(entries);
    option._Percentage = std::move(weight);
    return option;
}

inline StaticCubeObjWithPercent Row(std::int32_t floor, bool repeat,
                                    std::vector<CubeScObjOrRegularWithPercent> candidates) {
    StaticCubeObjWithPercent row;
    row.Floor = floor;
    row.RegularRepeat = repeat;
    row.CubeScObjOrRegularWithPercLists = std::move(candidates);
    return row;
}

// Kinds and tables that own their storage, so pointers between them stay valid.
struct Content {
    // A deque does not move its elements when it grows at the end, so pointers handed out earlier
    // stay good; a vector could move them. A copied Content would still point into the one it was
    // copied from.
    std::deque<CubeScriptableObj> cubes;
    std::deque<DungeonCubeScriptableObject> tables;
    DungeonScriptableObj dungeon;

    // The pointer lasts as long as this Content. A slug used twice is not refused, and Find then
    // returns the first.
    const CubeScriptableObj* Kind(std::string slug, std::int32_t size, std::int32_t mdr = -1,
                                  std::string className = "None") {
        CubeScriptableObj& cube = cubes.emplace_back();
        cube.objectslug = std::move(slug);
        cube.size = size;
        // Read from the cube, because `slug` has been moved from by now.
        cube.Resource = cube.objectslug;
        cube.ClassName = std::move(className);
        cube.MinimalDestroyRange = mdr;
        return &cube;
    }
    const CubeScriptableObj* Find(const std::string& slug) const {
        for (const auto& cube : cubes) {
            if (cube.objectslug == slug) {
                return &cube;
            }
        }
        return nullptr;
    }
};

struct RichDungeon {
    Content content;
    const CubeScriptableObj* dirt;
    const CubeScriptableObj* gold;
    const CubeScriptableObj* rest;
    const CubeScriptableObj* big2;
    const CubeScriptableObj* big3;
    const CubeScriptableObj* boss3;
    const CubeScriptableObj* sticky;
    const CubeScriptableObj* portal;
    const CubeScriptableObj* save;

    // Every kind of trouble the window has to get right: 2 x 2 and 3 x 3 cubes, a 3 x 3 fixed
    // row, a repeating row, a Regular candidate handing over to a shared row, a 2 x 2 fixed
    // row, save floors every 60 rows, depth curves and a cube that stays live nearby.
    explicit RichDungeon(std::string className = "None") {
        dirt = content.Kind("None", 1, -1, className);
        gold = content.Kind("Cube_Gold_Small", 1, -1, className);
        rest = content.Kind("Rest", 1, -1, className);
        big2 = content.Kind("Big2", 2, -1, className);
        big3 = content.Kind("Big3", 3, -1, className);
        boss3 = content.Kind("Boss3", 3, -1, className);
        // The only kind with a MinimalDestroyRange of its own, 3 where the others have -1.
        sticky = content.Kind("Sticky", 1, 3, className);
        portal = content.Kind("Portal", 1, -1, className);
        save = content.Kind("Cube_SaveFloor", 1, -1, className);

        // Built first, because the other table takes its address.
        DungeonCubeScriptableObject& shared = content.tables.emplace_back();
        shared.Name = "shared";
        shared.DefaultObj = dirt;
        shared.DungeonOptionLists.push_back(Single(rest, Fixed(3)));
        // On floor 21 to match the row of the same floor below, whose Regular candidate hands over
        // to it.
        shared._StaticCubeObjWithPercentLists.push_back(Row(21, false, {{sticky, false, 100}}));

        DungeonCubeScriptableObject& own = content.tables.emplace_back();
        own.Name = "rich";
        own.Routine = 60;
        own.DefaultObj = dirt;
        own.GeneralDungeonOption = &shared;
        own.DungeonOptionLists.push_back(Single(dirt, Fixed(50)));
        own.DungeonOptionLists.push_back(Single(gold, Curve({{0, 5}, {40, 20}})));
        own.DungeonOptionLists.push_back(SubList({{big2, Fixed(5)}, {gold, Fixed(5)}}, Fixed(8)));
        own.DungeonOptionLists.push_back(Single(big3, Fixed(4)));
        own.DungeonOptionLists.push_back(Single(sticky, Fixed(2)));
        // Three rows high, so it takes floors 7 to 9 and ends before the next fixed row at 13.
        own._StaticCubeObjWithPercentLists.push_back(Row(7, false, {{boss3, false, 100}}));
        own._StaticCubeObjWithPercentLists.push_back(
            Row(13, true, {{gold, false, 100}, {big2, false, 100}}));
        own._StaticCubeObjWithPercentLists.push_back(
            Row(21, false, {{nullptr, true, 50}, {rest, false, 50}}));
        own._StaticCubeObjWithPercentLists.push_back(Row(33, false, {{big2, false, 100}}));

        content.dungeon._DungeonCubeScriptableObj = &own;
    }
};

}  // namespace Vostrel::Fixtures
