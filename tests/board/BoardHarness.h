#pragma once

// The real window in a scene of its own, with a stand-in character, for tests and benches.

#include <memory>
#include <string>
#include <vector>

#include "BoardFixtures.h"
#include "ReferenceWindow.h"
#include "board/BoardContext.h"
#include "board/BoardScene.h"
#include "board/Cube.h"
#include "board/CubeClassRegistry.h"
#include "board/CubeHandler.h"
#include "board/CubePulling.h"
#include "board/CubePullingUtil.h"
#include "board/GetCubeByDungeon.h"
#include "platform/GameClock.h"
#include "platform/Random.h"
#include "platform/Scene.h"

namespace Vostrel::Fixtures {

class StandInCharacter : public IBoardCharacter, public IDamageable {
public:
    CubeLocation location;
    // The sum of the damage received; the damage type is not looked at.
    int damageTaken = 0;

    CubeLocation GetBoardLocation() const override { return location; }
    IDamageable& GetBoardDamageable() override { return *this; }
    void GetDamaged(int Damage, DAMAGETYPE) override { damageTaken += Damage; }
    void GetHealedByBox(int) override {}
    void MovePortal(const std::string&, int) override {}
};

// A cube that notes where it was placed, so two windows can be compared placement by placement.
class LoggedCube : public Cube {
public:
    // Shared by the whole class. Null means no logging; a test points it at its own vector and
    // must reset it before that vector goes away.
    static inline std::vector<Reference::Placement>* log = nullptr;
    void AfterSetCube() override {
        if (log != nullptr) {
            log->push_back({_CubeTool._CubeData.cubeslug, Cells()});
        }
    }
};

struct RealBoard {
    GameClock clock;
    std::unique_ptr<Scene> scene;
    CubePulling* pools = nullptr;
    GetCubeByDungeon gen;
    CubeHandler handler;
    CubePullingUtil util;
    BoardContext context;
    CubeClassRegistry classes;
    StandInCharacter player;
    Random stream;

    RealBoard(const RichDungeon& d, std::uint64_t seed, bool teleport, int reachX, int reachY)
        : RealBoard(d.content.dungeon, d.portal, d.save, seed, teleport, reachX, reachY) {}

    RealBoard(const DungeonScriptableObj& dungeon, const CubeScriptableObj* portal,
              const CubeScriptableObj* save, std::uint64_t seed, bool teleport, int reachX,
              int reachY)
        : stream(seed) {
        scene = std::make_unique<Scene>("Board", clock);
        pools = &scene->Add<CubePulling>();
        // Kinds get this class by name, so a RichDungeon built with "Logged" is one whose cubes
        // are logged.
        classes.RegisterType<LoggedCube>("Logged");
        // The generator is set up in the same order as in ReferenceBoard, so that equal seeds are
        // used alike. Change both together.
        gen.SetRandom(stream);
        gen._TeleportScObj = portal;
        gen._SaveFloorScObj = save;
        gen.Set(dungeon, teleport);
        context._CubeHandler = &handler;
        context._CubePulling = pools;
        context._CubePullingUtil = &util;
        context._GetCubeByDungeon = &gen;
        context._Player = &player;
        pools->Configure(&context, &gen, &classes);
        handler.Configure(gen, *pools, player);
        util.Configure(*pools, &player);
        handler.XPulling = reachX;
        handler.YPulling = reachY;
    }
    // Members are destroyed in reverse order of declaration, so without this the scene, declared
    // near the top, would outlive the handler and util.
    ~RealBoard() {
        // The cubes go before the handler and index they talk to.
        scene.reset();
    }

    // Moves the character as a tap does: a cube in the way is dug first.
    void Step(DIRECT direct) {
        const CubeLocation target = player.location.Moved(direct);
        // Looked up before anything changes, as the cube on the target cell is gone after the dig.
        Cube* struck = util.GetCubeByLocation(target);
        if (struck != nullptr) {
            handler.DestroyCube(*struck);
        }
        // The position has to be set before the handler is called, since it reads the character's
        // location.
        player.location = target;
        handler.PlayerPosChange();
        handler.MakeCubeByPlayerPosition();
        // Only compared with null here: the cube has been destroyed and must not be used any more.
        if (struck != nullptr) {
            handler.MoveCube(target);
        }
    }
    // The slug of the live cube on a cell, "" when none.
    std::string SlugAt(const CubeLocation& cell) const {
        const Cube* cube = util.GetCubeByLocation(cell);
        return cube == nullptr ? std::string() : cube->_CubeTool._CubeData.cubeslug;
    }

    // A cube of several cells gives one entry holding all its cells. The order is the one the
    // pools are walked in.
    std::vector<Reference::Placement> LiveCubes() const {
        std::vector<Reference::Placement> out;
        pools->ForEachLiveCube([&](Cube& cube) {
            out.push_back({cube._CubeTool._CubeData.cubeslug, cube.Cells()});
        });
        return out;
    }
};

struct ReferenceBoard {
    GetCubeByDungeon gen;
    Reference::ReferenceWindow window;
    Random stream;

    ReferenceBoard(const RichDungeon& d, std::uint64_t seed, bool teleport, int reachX, int reachY)
        : stream(seed) {
        gen.SetRandom(stream);
        gen._TeleportScObj = d.portal;
        gen._SaveFloorScObj = d.save;
        gen.Set(d.content.dungeon, teleport);
        // The window points at this board's own generator, so the board must stay where it was
        // built.
        window.gen = &gen;
        window.XPulling = reachX;
        window.YPulling = reachY;
    }

    std::vector<Reference::Placement> LiveCubes() const {
        std::vector<Reference::Placement> out;
        for (const auto& pool : window.pools) {
            for (const auto& cube : pool.second) {
                // The pools also hold cubes that are not in use, and these are left out.
                if (cube->active) {
                    out.push_back({cube->data.cubeslug, cube->data.CubeLocationLists});
                }
            }
        }
        return out;
    }
};

}  // namespace Vostrel::Fixtures
