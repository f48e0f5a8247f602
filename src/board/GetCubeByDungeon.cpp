/*
 * Chooses the kind of cube for a cell. Get tries the fixed rows of the cell's routine floor, then
 * the teleport row, then the save floor, and last PickOption's weighted draw; IsStatic checks the
 * first three in the same order without drawing. Set supplies the tables and must come before Get
 * by location. Weights are cached by routine floor and block size, so tables must not change in
 * place while they are in use. The slug map is separate and is rebuilt from the tables when a
 * look-up misses.
 */
#include "board/GetCubeByDungeon.h"

#include <cstdlib>

#include "platform/Log.h"
#include "platform/Random.h"

namespace Vostrel {
namespace {

constexpr std::int32_t kSaveFloorEvery = 500;
constexpr const char* kEmptyRowError = "CubeScObjOrRegularWithPer Count Is Zero!";

// A fixed-row candidate without a kind can only be a Regular one; it fits anywhere.
bool Fits(const CubeScObjOrRegularWithPercent& candidate, std::int32_t maxSize) {
    return candidate._Obj == nullptr || candidate._Obj->size <= maxSize;
}

bool Fits(const CubeScriptableObj* cube, std::int32_t maxSize) {
    return cube != nullptr && cube->size <= maxSize;
}

// Starts at 3, so an empty row or one whose candidates all lack a kind gives 3; sizes 3, 1 and 2
// give 1.
std::int32_t SmallestCandidateSize(const StaticCubeObjWithPercent& row) {
    std::int32_t smallest = 3;
    for (const auto& candidate : row.CubeScObjOrRegularWithPercLists) {
        if (candidate._Obj != nullptr && candidate._Obj->size < smallest) {
            smallest = candidate._Obj->size;
        }
    }
    return smallest;
}

// The cached weights of a block size: 1 to 3, anything else shares slot 0.
std::size_t SizeSlot(std::int32_t MaxSize) {
    return MaxSize >= 1 && MaxSize <= 3 ? static_cast<std::size_t>(MaxSize) : 0;
}

std::int64_t AbsDepth(std::int32_t y) {
    return std::llabs(static_cast<std::int64_t>(y));
}

}  // namespace

GetCubeByDungeon::GetCubeByDungeon() : random_(&GameRandom()) {}

// Visits the table's own rows before the shared ones and stops once `visit` returns false, so a
// caller that stops at the first match prefers the table's own row. The shared table's own
// GeneralDungeonOption is not followed.
template <class F>
void GetCubeByDungeon::ForEachStaticRow(F&& visit) const {
    if (_DungeonCubeObj == nullptr) {
        return;
    }
    for (const auto& row : _DungeonCubeObj->_StaticCubeObjWithPercentLists) {
        if (!visit(row)) {
            return;
        }
    }
    if (const auto* shared = _DungeonCubeObj->GeneralDungeonOption) {
        for (const auto& row : shared->_StaticCubeObjWithPercentLists) {
            if (!visit(row)) {
                return;
            }
        }
    }
}

// There is no early stop, as the weights need the whole list. The order decides which option a
// given random number lands on.
template <class F>
void GetCubeByDungeon::ForEachOption(F&& visit) const {
    if (_DungeonCubeObj == nullptr) {
        return;
    }
    for (const auto& option : _DungeonCubeObj->DungeonOptionLists) {
        visit(option);
    }
    if (const auto* shared = _DungeonCubeObj->GeneralDungeonOption) {
        for (const auto& option : shared->DungeonOptionLists) {
            visit(option);
        }
    }
}

void GetCubeByDungeon::Set(const DungeonScriptableObj& resource, bool useTeleportItem,
                           std::int32_t teleportFloor) {
    _DungeonCubeObj = resource._DungeonCubeScriptableObj;
    // The caches recognise a table by its address alone, so the same table set again after an edit
    // would otherwise answer with its old weights.
    ForgetWeights();
    UseTeleportItem = useTeleportItem;
    _TeleportStaticCubeObjWithPercent.reset();
    if (!useTeleportItem) {
        return;
    }
    StaticCubeObjWithPercent row;
    row.Floor = teleportFloor;
    // The row repeats by column: even columns take the default kind and odd ones the teleport
    // kind. The weights of 10 are not read for a repeating row.
    row.RegularRepeat = true;
    const CubeScriptableObj* defaultObj =
        _DungeonCubeObj != nullptr ? _DungeonCubeObj->DefaultObj : nullptr;
    row.CubeScObjOrRegularWithPercLists.push_back({defaultObj, false, 10});
    row.CubeScObjOrRegularWithPercLists.push_back({_TeleportScObj, false, 10});
    _TeleportStaticCubeObjWithPercent = std::move(row);
    AddSlug(_TeleportScObj);
}

std::int32_t GetCubeByDungeon::GetRoutineFloor(std::int32_t y) const {
    if (_DungeonCubeObj == nullptr) {
        const std::int64_t depth = AbsDepth(y);
        return static_cast<std::int32_t>(depth > INT32_MAX ? INT32_MAX : depth);
    }
    return _DungeonCubeObj->GetRoutineFloor(y);
}

// Writes MinSize only when the answer is true. The first row of the floor decides it; later rows
// of the same floor are not looked at.
bool GetCubeByDungeon::IsStatic(const CubeLocation& location, std::int32_t& MinSize) const {
    const std::int32_t routineFloor = GetRoutineFloor(location.y);
    bool found = false;
    ForEachStaticRow([&](const StaticCubeObjWithPercent& row) {
        if (row.Floor != routineFloor) {
            return true;
        }
        MinSize = SmallestCandidateSize(row);
        found = true;
        return false;
    });
    if (found) {
        return true;
    }
    // The teleport row is matched on the real depth, so it does not come back with each cycle:
    // with a cycle of 1000 and a teleport floor of 300, depth 1300 does not match.
    const std::int64_t depth = AbsDepth(location.y);
    if (_TeleportStaticCubeObjWithPercent && depth == _TeleportStaticCubeObjWithPercent->Floor) {
        MinSize = SmallestCandidateSize(*_TeleportStaticCubeObjWithPercent);
        return true;
    }
    // Row 0 is kept out by the depth test, as its floor 0 also divides by 500. With a cycle of
    // 1200, depths 500, 1000 and 1200 (floor 0) match, but 1500 (floor 300) does not.
    if (depth > 0 && routineFloor % kSaveFloorEvery == 0) {
        MinSize = 1;
        return true;
    }
    return false;
}

bool GetCubeByDungeon::IsStaticRow(std::int32_t y) const {
    std::int32_t ignored = 0;
    // Column 0 can speak for the whole row because IsStatic reads only the y of the location.
    return IsStatic(CubeLocation(0, y), ignored);
}

// Needs the tables set and a row with candidates; Get checks both. `chosen` is written only with
// Returned, and GoOn leaves it as it was for the rules that follow.
GetCubeByDungeon::RowResult GetCubeByDungeon::PickFromRow(const StaticCubeObjWithPercent& row,
                                                          const CubeLocation& location,
                                                          std::int32_t MaxSize,
                                                          const CubeScriptableObj*& chosen) {
    const auto& candidates = row.CubeScObjOrRegularWithPercLists;
    const CubeScriptableObj* defaultObj = _DungeonCubeObj->DefaultObj;
    if (candidates.size() == 1) {
        chosen = Fits(candidates[0], MaxSize) && candidates[0]._Obj != nullptr ? candidates[0]._Obj
                                                                               : defaultObj;
        return RowResult::Returned;
    }
    const CubeScObjOrRegularWithPercent* pick = nullptr;
    if (row.RegularRepeat) {
        // The absolute column mirrors the pattern around x = 0: with three candidates, x = -4 and
        // x = 4 both take index 1. Nothing is drawn, so the random sequence does not move.
        const auto index = static_cast<std::size_t>(AbsDepth(location.x) %
                                                    static_cast<std::int64_t>(candidates.size()));
        pick = &candidates[index];
        // A candidate too large for the space gives way to the default kind, not to its neighbour,
        // so the other columns keep their places in the pattern.
        if (!Fits(*pick, MaxSize)) {
            chosen = defaultObj;
            return RowResult::Returned;
        }
    } else {
        float total = 0.0f;
        const CubeScObjOrRegularWithPercent* firstFitting = nullptr;
        for (const auto& candidate : candidates) {
            if (Fits(candidate, MaxSize)) {
                total += static_cast<float>(candidate.Percent);
                if (firstFitting == nullptr) {
                    firstFitting = &candidate;
                }
            }
        }
        // Nothing fits, or the fitting weights add up to zero: the default kind is used and no
        // random number is spent.
        if (!(total > 0.0f)) {
            chosen = defaultObj;
            return RowResult::Returned;
        }
        // With weights 30, 50 and 20 and the second too large, the total is 50; r = 35 is past the
        // first sum of 30 and below the next of 50, so the third is picked.
        const float r = random_->Range(0.0f, total);
        float running = 0.0f;
        for (const auto& candidate : candidates) {
            if (!Fits(candidate, MaxSize)) {
                continue;
            }
            running += static_cast<float>(candidate.Percent);
            if (running > r) {
                pick = &candidate;
                break;
            }
        }
        // When r equals the total, no running sum exceeds it. A positive total means something
        // fitted, so firstFitting is not null here.
        if (pick == nullptr) {
            pick = firstFitting;
        }
    }
    if (pick->Regular) {
        return RowResult::GoOn;
    }
    // A candidate can lack a kind without being Regular, as in the teleport row when
    // _TeleportScObj is null; the default stands in.
    chosen = pick->_Obj != nullptr ? pick->_Obj : defaultObj;
    return RowResult::Returned;
}

// The result is null without tables, and also when the rule that applies leads to a default,
// save-floor or option kind that is not set, so callers must check it.
const CubeScriptableObj* GetCubeByDungeon::Get(const CubeLocation& location, std::int32_t MaxSize) {
    if (_DungeonCubeObj == nullptr) {
        Log::Error("GetCubeByDungeon: no dungeon tables set");
        return nullptr;
    }
    const std::int32_t routineFloor = GetRoutineFloor(location.y);
    const CubeScriptableObj* chosen = nullptr;

    // Fixed rows; a Regular pick hands the cell to the next row of the same floor. Whether any
    // row has this floor is remembered for the floor last asked about (a fill asks row by row).
    if (rowCacheTable_ != _DungeonCubeObj || rowCacheFloor_ != routineFloor) {
        rowCacheTable_ = _DungeonCubeObj;
        rowCacheFloor_ = routineFloor;
        rowCacheAny_ = false;
        ForEachStaticRow([&](const StaticCubeObjWithPercent& row) {
            rowCacheAny_ = rowCacheAny_ || row.Floor == routineFloor;
            return !rowCacheAny_;
        });
    }
    bool returned = false;
    if (rowCacheAny_) {
        ForEachStaticRow([&](const StaticCubeObjWithPercent& row) {
            if (row.Floor != routineFloor) {
                return true;
            }
            if (row.CubeScObjOrRegularWithPercLists.empty()) {
                Log::Error(kEmptyRowError);
                // An empty row ends the search of the fixed rows, but the cell still passes on to
                // the teleport row and the rules after it.
                return false;
            }
            if (PickFromRow(row, location, MaxSize, chosen) == RowResult::Returned) {
                returned = true;
                return false;
            }
            return true;
        });
    }
    if (returned) {
        return chosen;
    }

    const std::int64_t depth = AbsDepth(location.y);
    if (_TeleportStaticCubeObjWithPercent && depth == _TeleportStaticCubeObjWithPercent->Floor) {
        if (_TeleportStaticCubeObjWithPercent->CubeScObjOrRegularWithPercLists.empty()) {
            Log::Error(kEmptyRowError);
        } else if (PickFromRow(*_TeleportStaticCubeObjWithPercent, location, MaxSize, chosen) ==
                   RowResult::Returned) {
            return chosen;
        }
    }

    // A Regular pick also arrives here, so on routine floor 500 it yields the save-floor kind
    // before any option is drawn.
    if (depth > 0 && routineFloor % kSaveFloorEvery == 0) {
        return _SaveFloorScObj;
    }
    return PickOption(routineFloor, MaxSize);
}

// Draws at most twice: once among the options whose representative fits, and once more inside the
// chosen option if it has a sub-list.
const CubeScriptableObj* GetCubeByDungeon::PickOption(std::int32_t routineFloor,
                                                      std::int32_t MaxSize) {
    const CubeScriptableObj* defaultObj = _DungeonCubeObj->DefaultObj;

    const OptionWeights& weights = WeightsFor(routineFloor, MaxSize);
    const float total = weights.total;
    const DungeonOption* firstOption = weights.firstOption;
    // Written as a negation so that a NaN total also ends at the default kind.
    if (!(total > 0.0f)) {
        return defaultObj;
    }
    // With weights 70 and 30, r = 82.5 is not below the first sum of 70 but is below 100, so the
    // second option is chosen.
    const float r = random_->Range(0.0f, total);
    float running = 0.0f;
    const DungeonOption* chosen = nullptr;
    for (const auto& [option, weight] : weights.eligible) {
        running += weight;
        if (running > r) {
            chosen = option;
            break;
        }
    }
    if (chosen == nullptr) {
        // r landed on the very top of the range: the first option of the list, fitting or not.
        chosen = firstOption;
    }
    if (chosen->OneTrueListFalse) {
        return chosen->_Obj;
    }

    const SubListWeights& sub = SubWeightsFor(*chosen, routineFloor, MaxSize);
    // The first entry fitted when the option became eligible, yet the fitting entries can still
    // weigh nothing at this floor.
    if (!(sub.total > 0.0f)) {
        return defaultObj;
    }
    const float entryR = random_->Range(0.0f, sub.total);
    float entryRunning = 0.0f;
    for (const auto& [entry, weight] : sub.fitting) {
        entryRunning += weight;
        if (entryRunning > entryR) {
            return entry->_Obj;
        }
    }
    // A positive total means at least one entry was added, so front() is valid.
    return sub.fitting.front().first->_Obj;
}

// The low bits of the floor choose the slot, which requires a power-of-two number of slots. With 8
// slots, for example, floors 3 and 11 would share slot 3 and evict each other.
GetCubeByDungeon::FloorWeights& GetCubeByDungeon::FloorSlot(std::int32_t routineFloor) {
    FloorWeights& slot =
        floorWeights_[static_cast<std::uint32_t>(routineFloor) & (floorWeights_.size() - 1)];
    if (slot.table != _DungeonCubeObj || slot.routineFloor != routineFloor) {
        slot.table = _DungeonCubeObj;
        slot.routineFloor = routineFloor;
        // Only the marks are reset; the lists keep their memory for the next fill.
        for (OptionWeights& cached : slot.bySize) {
            cached.valid = false;
        }
        for (SubListWeights& cached : slot.subBySize) {
            cached.option = nullptr;
        }
    }
    return slot;
}

const GetCubeByDungeon::SubListWeights& GetCubeByDungeon::SubWeightsFor(const DungeonOption& option,
                                                                        std::int32_t routineFloor,
                                                                        std::int32_t MaxSize) {
    // A slot holds one sub-list per size, so another option of the same floor and size overwrites
    // it, and the returned reference lasts only until then. MaxSize is compared too because sizes
    // outside 1 to 3 share an entry.
    SubListWeights& entry = FloorSlot(routineFloor).subBySize[SizeSlot(MaxSize)];
    if (entry.option == &option && entry.routineFloor == routineFloor && entry.maxSize == MaxSize) {
        return entry;
    }
    entry.option = &option;
    entry.routineFloor = routineFloor;
    entry.maxSize = MaxSize;
    entry.total = 0.0f;
    entry.fitting.clear();
    entry.fitting.reserve(option._ObjWithPercentLists.size());
    for (const auto& e : option._ObjWithPercentLists) {
        if (Fits(e._Obj, MaxSize)) {
            const float weight = e._Percentage.Get(routineFloor);
            entry.total += weight;
            entry.fitting.push_back({&e, weight});
        }
    }
    return entry;
}

const GetCubeByDungeon::OptionWeights& GetCubeByDungeon::WeightsFor(std::int32_t routineFloor,
                                                                    std::int32_t MaxSize) {
    OptionWeights& entry = FloorSlot(routineFloor).bySize[SizeSlot(MaxSize)];
    if (entry.valid && entry.routineFloor == routineFloor && entry.maxSize == MaxSize &&
        entry.table == _DungeonCubeObj) {
        return entry;
    }
    entry.valid = true;
    entry.table = _DungeonCubeObj;
    entry.routineFloor = routineFloor;
    entry.maxSize = MaxSize;
    entry.total = 0.0f;
    entry.firstOption = nullptr;
    entry.eligible.clear();
    if (entry.eligible.capacity() == 0) {
        // Room for every option at once: the slots start empty on every run.
        std::size_t options = 0;
        ForEachOption([&](const DungeonOption&) { ++options; });
        entry.eligible.reserve(options);
    }
    ForEachOption([&](const DungeonOption& option) {
        // Taken before the size test, as PickOption falls back on the first option of the list.
        if (entry.firstOption == nullptr) {
            entry.firstOption = &option;
        }
        // The first entry speaks for a sub-list: one led by a size 2 kind stays out at MaxSize 1,
        // whatever follows it.
        if (Fits(option.RepresentativeCube(), MaxSize)) {
            const float weight = option._Percentage.Get(routineFloor);
            entry.total += weight;
            entry.eligible.push_back({&option, weight});
        }
    });
    return entry;
}

// Clearing the table pointer is enough, as Get goes on only with a table that is not null; the
// next use of each slot then sees a mismatch and resets it.
void GetCubeByDungeon::ForgetWeights() {
    for (FloorWeights& slot : floorWeights_) {
        slot.table = nullptr;
    }
    rowCacheTable_ = nullptr;
}

// The first kind to claim a slug keeps it, so the order of calls decides between two kinds with
// the same slug. The map holds pointers, so the kinds must outlive it.
void GetCubeByDungeon::AddSlug(const CubeScriptableObj* cube) {
    if (cube != nullptr) {
        cubeBySlugDic_.try_emplace(cube->objectslug, cube);
    }
}

bool GetCubeByDungeon::HasSlug(std::string_view cubeslug) const {
    return cubeBySlugDic_.find(cubeslug) != cubeBySlugDic_.end();
}

void GetCubeByDungeon::RegisterCube(const CubeScriptableObj* cube) {
    if (cube == nullptr) {
        return;
    }
    AddSlug(cube);
    for (const auto* known : registered_) {
        if (known == cube) {
            return;
        }
    }
    // Kept apart from the slug map, which RebuildSlugMap clears, so that registered kinds can be
    // added back.
    registered_.push_back(cube);
}

// The order is a precedence for shared slugs: teleport, default and save-floor kinds come before
// options, then fixed rows, and registered kinds come last.
void GetCubeByDungeon::RebuildSlugMap() {
    cubeBySlugDic_.clear();
    AddSlug(_TeleportScObj);
    if (_DungeonCubeObj != nullptr) {
        AddSlug(_DungeonCubeObj->DefaultObj);
    }
    AddSlug(_SaveFloorScObj);
    ForEachOption([&](const DungeonOption& option) {
        for (const auto* cube : option.GetAllCubeSc()) {
            AddSlug(cube);
        }
    });
    // Kinds that only fixed rows name, and kinds that came in by placement, must stay
    // resolvable too: a remembered cube of such a kind is restored by its slug.
    ForEachStaticRow([&](const StaticCubeObjWithPercent& row) {
        for (const auto& candidate : row.CubeScObjOrRegularWithPercLists) {
            AddSlug(candidate._Obj);
        }
        return true;
    });
    if (_TeleportStaticCubeObjWithPercent) {
        for (const auto& candidate :
             _TeleportStaticCubeObjWithPercent->CubeScObjOrRegularWithPercLists) {
            AddSlug(candidate._Obj);
        }
    }
    for (const auto* cube : registered_) {
        AddSlug(cube);
    }
}

// Set adds only the teleport kind's slug, so the first look-up of another table kind may miss and
// trigger the rebuild. A slug that stays unknown costs a full rebuild on each call and gives null.
const CubeScriptableObj* GetCubeByDungeon::Get(std::string_view cubeslug) {
    auto it = cubeBySlugDic_.find(cubeslug);
    if (it != cubeBySlugDic_.end()) {
        return it->second;
    }
    RebuildSlugMap();
    it = cubeBySlugDic_.find(cubeslug);
    if (it != cubeBySlugDic_.end()) {
        return it->second;
    }
    Log::Error("GetCubeByDungeon: no cube kind has the slug " + std::string(cubeslug));
    return nullptr;
}

}  // namespace Vostrel
