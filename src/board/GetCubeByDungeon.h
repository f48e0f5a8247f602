#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/CubeData.h"
#include "board/CubeLocation.h"
#include "board/DungeonData.h"

namespace Vostrel {

class Random;

// Chooses the kind of every cube that enters the window, from the current dungeon's tables:
// fixed rows first, then the teleport row of a run with the teleport item, then the save-floor
// rows, then a weighted draw among the options. Depth is the routine floor, so a dungeon's
// pattern repeats every cycle.
//
// Every weighted pick draws one real r in [0, total] (both ends) from the gameplay stream and
// takes the first candidate, in list order (own entries, then the shared table's), whose running
// total exceeds r. Nothing but the slug map is kept between queries.
class GetCubeByDungeon {
public:
    // The tables of the current dungeon.
    const DungeonCubeScriptableObject* _DungeonCubeObj = nullptr;
    // Scene settings: the teleport portal kind and the save-floor kind.
    const CubeScriptableObj* _TeleportScObj = nullptr;
    const CubeScriptableObj* _SaveFloorScObj = nullptr;

    bool UseTeleportItem = false;
    // The teleport row of this run, when it uses the teleport item.
    std::optional<StaticCubeObjWithPercent> _TeleportStaticCubeObjWithPercent;

    GetCubeByDungeon();

    // The floor of the teleport row unless the teleport item's record says otherwise.
    static constexpr std::int32_t kTeleportRowFloor = 10;

    // Run start: take the dungeon's tables; with the teleport item, build the teleport row
    // (absolute floor `teleportFloor`, default and portal alternating by column).
    void Set(const DungeonScriptableObj& resource, bool useTeleportItem,
             std::int32_t teleportFloor = kTeleportRowFloor);

    // Whether the location's row is a fixed row, and the smallest block it needs (at most 3).
    // MinSize is left as it is when the row is not fixed.
    bool IsStatic(const CubeLocation& location, std::int32_t& MinSize) const;
    bool IsStaticRow(std::int32_t y) const;

    // The kind for an anchor cell whose block may be at most MaxSize wide. Every candidate fits,
    // except the default kind, the save-floor kind and the fallback first option. The tables
    // must not change between Set and the end of the run.
    const CubeScriptableObj* Get(const CubeLocation& location, std::int32_t MaxSize);

    // The kind registered under a slug; a miss rebuilds the map from the tables first. Null
    // (logged) when no table and no placement ever named the slug.
    const CubeScriptableObj* Get(std::string_view cubeslug);

    // Whether the slug map holds the slug (no rebuild).
    bool HasSlug(std::string_view cubeslug) const;
    // Registers a kind that reaches the board by reference (a chest's pick-up, a death load).
    // It stays resolvable for the rest of the run, through rebuilds too.
    void RegisterCube(const CubeScriptableObj* cube);

    const std::map<std::string, const CubeScriptableObj*, std::less<>>& CubeBySlugDic() const {
        return cubeBySlugDic_;
    }

    std::int32_t GetRoutineFloor(std::int32_t y) const;

    // The stream the picks draw from; the shared gameplay stream unless a test hands another.
    void SetRandom(Random& random) { random_ = &random; }
    Random& GetRandom() const { return *random_; }

private:
    enum class RowResult { Returned, GoOn };
    // Steps shared by the fixed rows and the teleport row. Sets `chosen` when it returns.
    RowResult PickFromRow(const StaticCubeObjWithPercent& row, const CubeLocation& location,
                          std::int32_t MaxSize, const CubeScriptableObj*& chosen);
    const CubeScriptableObj* PickOption(std::int32_t routineFloor, std::int32_t MaxSize);
    void AddSlug(const CubeScriptableObj* cube);
    void RebuildSlugMap();

    template <class F>
    void ForEachStaticRow(F&& visit) const;
    template <class F>
    void ForEachOption(F&& visit) const;

    std::map<std::string, const CubeScriptableObj*, std::less<>> cubeBySlugDic_;
    // Kinds registered by placement, in registration order, kept across rebuilds.
    std::vector<const CubeScriptableObj*> registered_;
    struct OptionWeights {
        bool valid = false;
        const DungeonCubeScriptableObject* table = nullptr;
        std::int32_t routineFloor = 0;
        std::int32_t maxSize = 0;
        float total = 0.0f;
        const DungeonOption* firstOption = nullptr;
        std::vector<std::pair<const DungeonOption*, float>> eligible;  // in list order
    };
    const OptionWeights& WeightsFor(std::int32_t routineFloor, std::int32_t MaxSize);
    struct SubListWeights {
        const DungeonOption* option = nullptr;
        std::int32_t routineFloor = 0;
        std::int32_t maxSize = 0;
        float total = 0.0f;
        std::vector<std::pair<const CubeScObjWithPercent*, float>> fitting;  // in list order
    };
    const SubListWeights& SubWeightsFor(const DungeonOption& option, std::int32_t routineFloor,
                                        std::int32_t MaxSize);
    void ForgetWeights();

    Random* random_;
    // The weights of the floors a fill asks about, one slot per floor modulo the table's size (a
    // fill spans fewer rows, and a row of cells asks the same question again and again). A slot
    // answers only for its table and floor, and Set forgets them all: the tables never change
    // during a run, so a weight worked out once stays right.
    struct FloorWeights {
        const DungeonCubeScriptableObject* table = nullptr;
        std::int32_t routineFloor = 0;
        std::array<OptionWeights, 4> bySize;      // by MaxSize 1 to 3, anything else in 0
        std::array<SubListWeights, 4> subBySize;  // the last sub-list asked for, by MaxSize
    };
    FloorWeights& FloorSlot(std::int32_t routineFloor);
    std::array<FloorWeights, 64> floorWeights_;
    const DungeonCubeScriptableObject* rowCacheTable_ = nullptr;
    std::int32_t rowCacheFloor_ = 0;
    bool rowCacheAny_ = false;  // some fixed row has the floor rowCacheFloor_
};

}  // namespace Vostrel
