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
    int damageTaken = 0;

    CubeLocation GetBoardLocation() const override { return location; }
    IDamageable& GetBoardDamageable() override { return *this; }
    void GetDamaged(int Damage, DAMAGETYPE) override { damageTaken += Damage; }
};

// A cube that notes where it was placed, so two windows can be compared placement by placement.
class LoggedCube : public Cube {
public:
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
    Random random;

    RealBoard(const RichDungeon& d, std::uint64_t seed, bool teleport, int reachX, int reachY)
        : random(seed) {
        scene = std::make_unique<Scene>("Board", clock);
        pools = &scene->Add<CubePulling>();
        classes.RegisterType<LoggedCube>("Logged");
        gen.SetRandom(random);
        gen._TeleportScObj = d.portal;
        gen._SaveFloorScObj = d.save;
        gen.Set(d.content.dungeon, teleport);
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
    ~RealBoard() {
        // The cubes go before the handler and index they talk to.
        scene.reset();
    }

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
    Random random;

    ReferenceBoard(const RichDungeon& d, std::uint64_t seed, bool teleport, int reachX, int reachY)
        : random(seed) {
        gen.SetRandom(random);
        gen._TeleportScObj = d.portal;
        gen._SaveFloorScObj = d.save;
        gen.Set(d.content.dungeon, teleport);
        window.gen = &gen;
        window.XPulling = reachX;
        window.YPulling = reachY;
    }

    std::vector<Reference::Placement> LiveCubes() const {
        std::vector<Reference::Placement> out;
        for (const auto& pool : window.pools) {
            for (const auto& cube : pool.second) {
                if (cube->active) {
                    out.push_back({cube->data.cubeslug, cube->data.CubeLocationLists});
                }
            }
        }
        return out;
    }
};

}  // namespace Vostrel::Fixtures
