#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "board/CubeData.h"
#include "board/CubeLocation.h"
#include "board/DestroyedLocations.h"
#include "board/RememberedCubes.h"

namespace Vostrel {

class Cube;
class CubePulling;
class GetCubeByDungeon;
class IBoardCharacter;
class IPlayerPosChangeListener;

// Keeps the window of live cubes around the character. After every move the window is
// refilled: cubes that left it are switched off and remembered, remembered cubes that come back
// are restored, fixed rows are placed and the remaining empty cells get new cubes from the
// generator. Dug and walked cells stay empty while they are among the last 100.
//
// The fill behaves exactly as a walk over the whole window and every pool would (same cubes,
// same cells, same order of placement, same draws from the generator), but it only looks at
// what a move can have changed: the cells that left or entered the window, the cells that were
// dug or forgotten, and the cubes that changed since the last fill.
class CubeHandler {
public:
    std::int32_t XPulling = 5;
    std::int32_t YPulling = 7;
    GetCubeByDungeon* _GetCube = nullptr;
    CubePulling* _CubePulling = nullptr;
    IBoardCharacter* _Player = nullptr;
    IPlayerPosChangeListener* _Darker = nullptr;

    // Cells that must stay empty, oldest first, at most 100.
    DestroyedLocations DestroyedLocatedLists;
    // Remembered cubes that left the window, by anchor.
    RememberedCubes CubeDataByLocDic;

    void Configure(GetCubeByDungeon& generator, CubePulling& pools, IBoardCharacter& player,
                   IPlayerPosChangeListener* darker = nullptr);

    // The first fill at run start.
    void MakeFirstCube() { MakeCubeByPlayerPosition(); }
    // The reach used from the next fill on.
    void SetXPulling(std::int32_t reach) { XPulling = reach; }
    void SetYPulling(std::int32_t reach) { YPulling = reach; }

    // Refills the window around the character's cell.
    void MakeCubeByPlayerPosition();
    // After every move, before the refill: the darkness first, then every live cube in pool
    // order.
    void PlayerPosChange();

    // The cube's cells stay empty from now on, and the cube is switched off.
    void DestroyCube(Cube& cube);
    // The character entered this cell after clearing it.
    void MoveCube(const CubeLocation& cell);
    void DestroyAdd(const CubeLocation& cell);
    // Turns a cube into single-cell cubes of another kind in place (chests, death loads,
    // events); the old cube turns away and is switched off 0.6 s later.
    void ChangeCube(Cube& cube, const CubeScriptableObj& CubeObj);

private:
    struct Window {
        std::int32_t x0 = 0, x1 = -1, y0 = 0, y1 = -1;  // y1 never above -1
        CubeLocation player;
        bool valid = false;

        bool Eligible(const CubeLocation& c) const {
            return c.x >= x0 && c.x <= x1 && c.y >= y0 && c.y <= y1 && !(c == player);
        }
    };
    struct RowInfo {
        std::uint64_t stamp = 0;  // the fill that asked
        std::int32_t y = 0;
        bool isStatic = false;
        std::int32_t minSize = 1;
    };

    static Window WindowAt(const CubeLocation& player, std::int32_t reachX, std::int32_t reachY);
    template <class F>
    static void ForEachNoLongerEligible(const Window& before, const Window& now, F&& visit);
    bool Wanted(const CubeLocation& cell, const Window& now) const {
        return now.Eligible(cell) && !DestroyedLocatedLists.Contains(cell);
    }
    const RowInfo& Row(std::int32_t y);
    bool Free(const CubeLocation& cell) const;
    std::int32_t FixedRowMaxSize(const CubeLocation& anchor) const;
    std::int32_t OrdinaryMaxSize(const CubeLocation& anchor);
    void VerifyIndex();

    Window last_;
    std::uint64_t fillStamp_ = 0;
    std::vector<Cube*> pending_;
    std::vector<Cube*> candidates_;
    std::vector<Cube*> leavers_;
    std::vector<CubeLocation> holes_;
    std::vector<char> removed_;
    std::vector<CubeLocation> pendingHoles_;
    std::array<RowInfo, 128> rows_{};
};

}  // namespace Vostrel
