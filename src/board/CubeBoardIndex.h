#pragma once

#include <vector>

#include "board/CellGrid.h"
#include "board/CellHashMap.h"
#include "board/CubeLocation.h"

namespace Vostrel {

class Cube;

// Who covers which cell, for every live cube, kept up to date by the cubes themselves as they
// are switched on and off and as their cells change. It also notes what changed since the last
// window fill, so a fill only looks at the cells and cubes a move can have touched.
//
// Cubes may overlap (a remembered big cube restored over cubes placed while it was away); the
// index keeps every occupant and answers "the first in pool order", as a walk over the pools
// would.
class CubeBoardIndex {
public:
    void Add(Cube& cube);
    void Remove(Cube& cube);
    // A cube object is going away for good: no list may keep it.
    void Forget(Cube& cube);
    // Whether the cells the index holds for a live cube are still the cube's cells (code that
    // wrote the cell list by hand breaks this); Resync indexes the cube's cells again.
    bool InStep(const Cube& cube) const;
    void Resync(Cube& cube);

    bool Occupied(const CubeLocation& cell) const { return one_.Contains(cell); }
    // The live cube covering the cell that comes first in pool order; null when none.
    Cube* FirstAt(const CubeLocation& cell) const;
    template <class F>
    void ForEachAt(const CubeLocation& cell, F&& visit) const {
        if (const auto* many = multi_.Find(cell)) {
            for (Cube* cube : *many) {
                visit(*cube);
            }
        } else if (Cube* const* one = one_.Find(cell)) {
            visit(**one);
        }
    }
    bool AnyShared() const { return !multi_.Empty(); }
    bool IsShared(const CubeLocation& cell) const { return multi_.Contains(cell); }
    // Cells covered by more than one live cube.
    template <class F>
    void ForEachSharedCell(F&& visit) const {
        multi_.ForEach([&](const CubeLocation& cell, const std::vector<Cube*>&) { visit(cell); });
    }
    std::size_t CoveredCellCount() const { return one_.Size(); }

    // ----- what changed since the window last looked
    // Cubes switched on or given new cells.
    std::vector<Cube*>& Dirty() { return dirty_; }
    // Cells a cube stopped covering.
    std::vector<CubeLocation>& Vacated() { return vacated_; }
    // Cubes the last fill kept live although none of their cells was wanted.
    std::vector<Cube*>& Kept() { return kept_; }
    // The window's own switching of `cube` is not a change it needs to hear about.
    void SetQuiet(Cube* cube) { quiet_ = cube; }

private:
    CellGrid<Cube*> one_;                    // any occupant (the only one when not shared)
    CellHashMap<std::vector<Cube*>> multi_;  // every occupant of a shared cell
    std::vector<Cube*> dirty_;
    std::vector<CubeLocation> vacated_;
    std::vector<Cube*> kept_;
    Cube* quiet_ = nullptr;
};

}  // namespace Vostrel
