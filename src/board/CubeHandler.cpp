/*
 * Refills the window as a difference from the previous fill: last_ holds the window filled before,
 * while the cube index and the destroyed-cell lists report what has changed since. A fill first
 * decides which live cubes leave and switches them off, then gathers the empty wanted cells in
 * holes_ and fills them in three passes: remembered cubes, fixed rows, ordinary cells. Holes still
 * empty go to pendingHoles_ for the next fill. Configure has to come first, and the digging,
 * moving and changing methods leave the refill to a later call.
 */
#include "board/CubeHandler.h"

#include <algorithm>

#include "board/BoardScene.h"
#include "board/Cube.h"
#include "board/CubeExtension.h"
#include "board/CubePulling.h"
#include "board/GetCubeByDungeon.h"
#include "platform/Log.h"

namespace Vostrel {
namespace {

// The order of the wanted list: columns left to right, each from the top row down.
bool ColumnMajor(const CubeLocation& a, const CubeLocation& b) {
    // For example (-1,-1) comes before (-1,-2), and both come before (0,-1). removeHole's binary
    // search depends on this same order.
    return a.x != b.x ? a.x < b.x : a.y > b.y;
}

}  // namespace

// Keeps plain pointers and takes no ownership, so the objects must outlive their use here. darker
// may be null; PlayerPosChange then skips it.
void CubeHandler::Configure(GetCubeByDungeon& generator, CubePulling& pools,
                            IBoardCharacter& player, IPlayerPosChangeListener* darker) {
    _GetCube = &generator;
    _CubePulling = &pools;
    _Player = &player;
    _Darker = darker;
}

CubeHandler::Window CubeHandler::WindowAt(const CubeLocation& player, std::int32_t reachX,
                                          std::int32_t reachY) {
    Window w;
    w.x0 = player.x - reachX;
    w.x1 = player.x + reachX;
    w.y0 = player.y - reachY;
    // With reaches of 5 and 7, a character on (0,0) gets x -5..5 and y -7..-1, and one on (0,-10)
    // gets y -17..-3. The cap keeps row 0 and the rows above it out of the window.
    w.y1 = std::min(player.y + reachY, -1);
    w.player = player;
    w.valid = true;
    return w;
}

// Visits the cells that were eligible in `before` and are not in `now`. Called as (last_, now) it
// yields the cells that left, as (now, last_) the cells that entered. For a step from (0,-10) to
// (1,-10) with reaches 5 and 7, the first call visits column -5 from y -3 down to -17, then
// (1,-10), where the character now stands.
template <class F>
void CubeHandler::ForEachNoLongerEligible(const Window& before, const Window& now, F&& visit) {
    // Every cell walked below lies in `before`'s rectangle, so only its character's cell can
    // make it ineligible there.
    const CubeLocation& skip = before.player;
    auto column = [&](std::int32_t x, std::int32_t from, std::int32_t to) {
        for (std::int32_t y = to; y >= from; --y) {
            if (!(x == skip.x && y == skip.y)) {
                visit(CubeLocation(x, y));
            }
        }
    };
    // Bounds of the parts of a shared column above and below `now`. Clamping them to `before`
    // keeps windows that don't overlap from visiting a cell twice; a range with from above to is
    // empty.
    const std::int32_t aboveFrom = std::max(before.y0, now.y1 + 1);
    const std::int32_t belowTo = std::min(before.y1, now.y0 - 1);
    for (std::int32_t x = before.x0; x <= before.x1; ++x) {
        if (x < now.x0 || x > now.x1) {
            column(x, before.y0, before.y1);
        } else {
            column(x, aboveFrom, before.y1);
            column(x, before.y0, belowTo);
        }
    }
    // Inside both rectangles only the character's own cell can differ.
    const CubeLocation& p = now.player;
    if (p.x >= now.x0 && p.x <= now.x1 && p.y >= now.y0 && p.y <= now.y1 && before.Eligible(p)) {
        visit(p);
    }
}

// Asks the generator only when the cache has no answer from this fill, with column 0 standing for
// the whole row. The mask acts as a modulo because 128 is a power of two: y -1 and y -129 both
// land in slot 127, and comparing y tells them apart.
const CubeHandler::RowInfo& CubeHandler::Row(std::int32_t y) {
    // Rows asked about in this fill, by y modulo the cache's size (a fill spans fewer rows).
    RowInfo& row = rows_[static_cast<std::uint32_t>(y) & (rows_.size() - 1)];
    if (row.stamp == fillStamp_ && row.y == y) {
        return row;
    }
    row.stamp = fillStamp_;
    row.y = y;
    // Reset before the call, because the slot may still hold the size of another row.
    row.minSize = 1;
    row.isStatic = _GetCube->IsStatic(CubeLocation(0, y), row.minSize);
    return row;
}

bool CubeHandler::Free(const CubeLocation& cell) const {
    return !_CubePulling->Index().Occupied(cell);
}

// Largest square, 1 to 3 cells wide, that fits with its top left corner on `a`, growing right and
// down. The corner itself is not tested, so the caller must have found it free. If the 2 by 2
// square is free but (g+2, y) is taken, the result is 2.
std::int32_t CubeHandler::FixedRowMaxSize(const CubeLocation& a) const {
    const std::int32_t g = a.x;
    const std::int32_t y = a.y;
    if (!(Free({g, y - 1}) && Free({g + 1, y}) && Free({g + 1, y - 1}))) {
        return 1;
    }
    if (Free({g, y - 2}) && Free({g + 1, y - 2}) && Free({g + 2, y}) && Free({g + 2, y - 1}) &&
        Free({g + 2, y - 2})) {
        return 3;
    }
    return 2;
}

// Also keeps an ordinary block from hanging down into a fixed row: from y -4, a fixed row -5
// limits it to 1 and a fixed row -6 to 2.
std::int32_t CubeHandler::OrdinaryMaxSize(const CubeLocation& a) {
    const std::int32_t x = a.x;
    const std::int32_t y = a.y;
    // The same tests as written, cheapest first (they have no side effects).
    if (Row(y - 1).isStatic || !(Free({x, y - 1}) && Free({x + 1, y}) && Free({x + 1, y - 1}))) {
        return 1;
    }
    if (!Row(y - 2).isStatic && Free({x, y - 2}) && Free({x + 1, y - 2}) && Free({x + 2, y}) &&
        Free({x + 2, y - 1}) && Free({x + 2, y - 2})) {
        return 3;
    }
    return 2;
}

// Gathers the cubes first and resyncs them after the walk, so the index is not altered while it is
// being compared.
void CubeHandler::VerifyIndex() {
    CubeBoardIndex& index = _CubePulling->Index();
    std::vector<Cube*> stale;
    _CubePulling->ForEachLiveCube([&](Cube& cube) {
        if (!index.InStep(cube)) {
            stale.push_back(&cube);
        }
    });
    for (Cube* cube : stale) {
        Log::Error("CubeHandler: the cells of " + cube->Name() +
                   " were changed past Cube; use SetCells or MoveCells");
        index.Resync(*cube);
    }
}

void CubeHandler::MakeCubeByPlayerPosition() {
    if (_GetCube == nullptr || _CubePulling == nullptr || _Player == nullptr) {
        Log::Error("CubeHandler: the window has no generator, pools or character");
        return;
    }
#ifndef NDEBUG
    VerifyIndex();
#endif
    CubeBoardIndex& index = _CubePulling->Index();
    const CubeLocation p = _Player->GetBoardLocation();
    const Window now = WindowAt(p, XPulling, YPulling);
    // A new stamp outdates the row cache and the marks on the cubes at once, without clearing
    // them.
    const std::uint64_t stamp = ++fillStamp_;

    // Live cubes that may leave: whatever a change since the last fill can have touched.
    pending_.clear();
    auto collect = [&](const CubeLocation& cell) {
        index.ForEachAt(cell, [&](Cube& cube) { pending_.push_back(&cube); });
    };
    if (!last_.valid) {
        _CubePulling->ForEachLiveCube([&](Cube& cube) { pending_.push_back(&cube); });
    } else {
        ForEachNoLongerEligible(last_, now, collect);
        for (const CubeLocation& cell : DestroyedLocatedLists.Added()) {
            collect(cell);
        }
        pending_.insert(pending_.end(), index.Dirty().begin(), index.Dirty().end());
        // Kept cubes stayed without a wanted cell of their own. Their stay can depend on the
        // distance to the character, so they are judged again even when the window's edge does not
        // touch them.
        pending_.insert(pending_.end(), index.Kept().begin(), index.Kept().end());
        // Cubes that share a cell decide in pool order who keeps it.
        index.ForEachSharedCell(collect);
    }
    candidates_.clear();
    for (Cube* cube : pending_) {
        // A cube can be gathered several times, for instance once for each of its cells in a
        // column that left. The stamp lets it through once.
        if (cube->candidateStamp_ != stamp && cube->IsLive()) {
            cube->candidateStamp_ = stamp;
            candidates_.push_back(cube);
        }
    }
    // Cleared before the decisions below, which put this fill's kept cubes into the same list.
    index.Dirty().clear();
    index.Kept().clear();
    DestroyedLocatedLists.Added().clear();
    // The shared-cell test below reads the decisions of cubes earlier in pool order, so those must
    // be made first.
    if (candidates_.size() > 1) {
        std::sort(candidates_.begin(), candidates_.end(),
                  [](const Cube* a, const Cube* b) { return a->PoolOrder() < b->PoolOrder(); });
    }

    // Which of them leave. A cell taken by an earlier cube that stays is no longer wanted by
    // a later one.
    leavers_.clear();
    const bool anyShared = index.AnyShared();
    for (Cube* cube : candidates_) {
        bool wanted = false;
        // (The index's copy of the cells, equal to the record's while the cube is live, sits with
        // the rest of what a fill reads of a cube.)
        for (const CubeLocation& cell : cube->indexedCells_.View()) {
            if (!Wanted(cell, now)) {
                continue;
            }
            if (!anyShared || !index.IsShared(cell)) {
                wanted = true;
                break;
            }
            // If two cubes cover one wanted cell, the earlier one stays, and the later one needs
            // another wanted cell, its range or NeverLeavesWindow to stay as well.
            bool taken = false;
            index.ForEachAt(cell, [&](Cube& other) {
                if (&other != cube && other.PoolOrder() < cube->PoolOrder() &&
                    other.decisionStamp_ == stamp && other.stayed_) {
                    taken = true;
                }
            });
            if (!taken) {
                wanted = true;
                break;
            }
        }
        bool stays = wanted;
        if (!wanted) {
            // A range of -1 switches this rule off. With a range of 10, a cube at distance 8 stays
            // even though none of its cells is wanted.
            const bool inRange =
                cube->MinimalDestroyRange != -1 &&
                CubeExtension::GetLocationDistance(cube->Cells(), p) <= cube->MinimalDestroyRange;
            stays = inRange || cube->NeverLeavesWindow();
            if (stays) {
                index.Kept().push_back(cube);
            }
        }
        cube->decisionStamp_ = stamp;
        cube->stayed_ = stays;
        if (!stays) {
            leavers_.push_back(cube);
        }
    }
    bool pruned = false;
    for (Cube* cube : leavers_) {
        if (!cube->IsLive()) {
            continue;  // switched off by an earlier leaver
        }
        const auto cells = cube->indexedCells_.View();
        // A cube whose cells were cleared, as ChangeCube does, has nothing to remember.
        if (!cells.empty()) {
            if (!pruned) {
                CubeDataByLocDic.PruneAround(p);
                pruned = true;
            }
            CubeDataByLocDic.Store(cells, cube->_CubeTool._CubeData, cube->Kind(), p);
        }
        // The quiet mark spans just this switch-off. A leaver's cells are each unwanted or held by
        // an earlier cube that stays, so its going opens no hole for this fill.
        index.SetQuiet(cube);
        cube->SetActive(false);
        index.SetQuiet(nullptr);
    }

    // The wanted cells that no live cube covers, in column order.
    holes_.clear();
    auto addHole = [&](const CubeLocation& cell) { holes_.push_back(cell); };
    if (!last_.valid) {
        for (std::int32_t x = now.x0; x <= now.x1; ++x) {
            for (std::int32_t y = now.y1; y >= now.y0; --y) {
                addHole({x, y});
            }
        }
    } else {
        // The arguments are swapped compared with the leaving cubes: this yields cells eligible
        // now that were not before, including the one the character stepped off if it is still in
        // the window.
        ForEachNoLongerEligible(now, last_, addHole);
        for (const CubeLocation& cell : DestroyedLocatedLists.Forgotten()) {
            addHole(cell);
        }
        for (const CubeLocation& cell : index.Vacated()) {
            addHole(cell);
        }
        for (const CubeLocation& cell : pendingHoles_) {
            addHole(cell);
        }
    }
    DestroyedLocatedLists.Forgotten().clear();
    index.Vacated().clear();
    pendingHoles_.clear();
    // The reported cells may lie outside the window, be dug, or have been covered again since.
    std::erase_if(holes_, [&](const CubeLocation& c) { return !Wanted(c, now) || !Free(c); });
    // Cells from the window's edge come in order already; the few others are sorted in.
    if (!std::is_sorted(holes_.begin(), holes_.end(), ColumnMajor)) {
        std::sort(holes_.begin(), holes_.end(), ColumnMajor);
    }
    // One cell can be reported by several sources, for example as both vacated and pending;
    // sorting has put such repeats side by side.
    holes_.erase(std::unique(holes_.begin(), holes_.end()), holes_.end());
    // Flags parallel to holes_, sized after the duplicates are gone. Marking instead of erasing
    // keeps the indexes of the running loops valid.
    removed_.assign(holes_.size(), 0);
    auto removeHole = [&](const CubeLocation& cell) {
        const auto it = std::lower_bound(holes_.begin(), holes_.end(), cell, ColumnMajor);
        // A block may reach beyond the holes, for example past the window's edge; such cells are
        // ignored.
        if (it != holes_.end() && *it == cell) {
            removed_[static_cast<std::size_t>(it - holes_.begin())] = 1;
        }
    };
    // Replaced only now, since both comparisons above needed the previous window.
    last_ = now;

    // Room for 3 by 3 cells, the largest size the two MaxSize methods allow.
    CubeLocation block[9];
    // Remembered cubes come back with their kind (not their state).
    for (std::size_t i = 0; i < holes_.size(); ++i) {
        if (removed_[i] != 0) {
            continue;
        }
        const CubeLocation cell = holes_[i];
        const std::string* remembered = CubeDataByLocDic.FindSlug(cell);
        if (remembered == nullptr) {
            continue;
        }
        const CubeScriptableObj* kind = _GetCube->Get(*remembered);
        // The hole stays unmarked, so the passes below can still fill it.
        if (kind == nullptr) {
            continue;
        }
        const int n = CubeExtension::FillBlockLocations(cell, kind->size, block);
        _CubePulling->PlaceForWindow({block, static_cast<std::size_t>(n)}, *kind, nullptr);
        for (int k = 0; k < n; ++k) {
            removeHole(block[k]);
        }
    }

    // Fixed rows: blocks end at the wanted cell, so a row is tiled from the left.
    for (std::size_t i = 0; i < holes_.size(); ++i) {
        if (removed_[i] != 0) {
            continue;
        }
        const CubeLocation cell = holes_[i];
        const RowInfo& row = Row(cell.y);
        if (!row.isStatic) {
            continue;
        }
        const std::int32_t m = row.minSize;
        // With m = 2 and free cells from x -5 on, cell -5 gets a block on -6..-5, cell -4 is
        // skipped because its anchor -5 is now taken, and cell -3 gets -4..-3.
        const CubeLocation anchor(cell.x - m + 1, cell.y);
        if (!Free(anchor) || !Free(cell)) {
            continue;
        }
        const CubeScriptableObj* kind = _GetCube->Get(anchor, FixedRowMaxSize(anchor));
        if (kind == nullptr) {
            continue;
        }
        // A smaller block would not reach the wanted cell: with m = 3 and size 2 it would end one
        // cell short. The pass stops here and the open cells wait for a later fill.
        if (kind->size < m) {
            break;
        }
        const int n = CubeExtension::FillBlockLocations(anchor, kind->size, block);
        _CubePulling->PlaceForWindow({block, static_cast<std::size_t>(n)}, *kind, nullptr);
    }

    // Ordinary cells. A fixed row still unfilled stops the fill; a later one finishes it.
    for (std::size_t i = 0; i < holes_.size(); ++i) {
        if (removed_[i] != 0) {
            continue;
        }
        const CubeLocation cell = holes_[i];
        // Blocks placed by the fixed-row pass and by this loop don't set removed_, so the index
        // has to be asked again.
        if (!Free(cell)) {
            continue;
        }
        if (Row(cell.y).isStatic) {
            break;
        }
        const CubeScriptableObj* kind = _GetCube->Get(cell, OrdinaryMaxSize(cell));
        if (kind == nullptr) {
            continue;
        }
        const int n = CubeExtension::FillBlockLocations(cell, kind->size, block);
        _CubePulling->PlaceForWindow({block, static_cast<std::size_t>(n)}, *kind, nullptr);
    }

    // The next fill compares windows and would not report these cells as new, so they are carried
    // over explicitly.
    for (const CubeLocation& cell : holes_) {
        if (Free(cell)) {
            pendingHoles_.push_back(cell);
        }
    }
}

// The listener is told even when there are no pools. Liveness is tested again for each cube, since
// an earlier cube's reaction may have switched it off.
void CubeHandler::PlayerPosChange() {
    if (_Darker != nullptr) {
        _Darker->PlayerPosChange();
    }
    if (_CubePulling == nullptr) {
        return;
    }
    _CubePulling->ForEachLiveMover([](Cube& cube) {
        if (cube.IsLive()) {
            cube.PlayeMovePosChange();
        }
    });
}

// Recording the cells is what keeps the next fill from putting new cubes there. The window is not
// refilled here.
void CubeHandler::DestroyCube(Cube& cube) {
    for (const CubeLocation& cell : cube.Cells()) {
        DestroyAdd(cell);
    }
    cube.SetActive(false);
}

void CubeHandler::MoveCube(const CubeLocation& cell) {
    DestroyAdd(cell);
}

void CubeHandler::DestroyAdd(const CubeLocation& cell) {
    DestroyedLocatedLists.Add(cell);
}

void CubeHandler::ChangeCube(Cube& cube, const CubeScriptableObj& CubeObj) {
    if (_CubePulling == nullptr) {
        return;
    }
    // A copy, because ClearCells below empties the cube's own list while the replacements still
    // have to be made from it.
    const std::vector<CubeLocation> cells = cube.Cells();
    std::vector<Cube*> made;
    made.reserve(cells.size());
    for (const CubeLocation& cell : cells) {
        if (Cube* replacement = _CubePulling->MakeCubePulling({&cell, 1}, CubeObj, nullptr)) {
            made.push_back(replacement);
        }
    }
    // The old cube gives up its cells but stays on for its turn, so from here the replacements
    // alone hold them. A 2 by 2 cube yields up to four.
    cube.ClearCells();
    for (Cube* replacement : made) {
        cube.ConnectActiveFalse(*replacement);
        if (replacement->_CubeAnimation != nullptr) {
            replacement->_CubeAnimation->CubeHalfRotate_Born();
        }
    }
    if (cube._CubeAnimation != nullptr) {
        cube._CubeAnimation->CubeHalfRotate_Destroy();
    }
}

}  // namespace Vostrel
