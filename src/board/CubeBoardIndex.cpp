/*
 * Keeps two maps in step: one_ names one occupant for each covered cell, and multi_ lists all of
 * them once a cell is shared. Add and Remove move a cell between the two forms as cubes overlap
 * and part. Both work from indexedCells_, the copy taken at Add, so a cell list changed later
 * leaves no stale entry behind.
 */
#include "board/CubeBoardIndex.h"

#include <algorithm>

#include "board/Cube.h"

namespace Vostrel {

void CubeBoardIndex::Add(Cube& cube) {
    cube.indexedCells_.Assign(cube.Cells());
    for (const CubeLocation& cell : cube.indexedCells_.View()) {
        Cube*& one = one_[cell];
        if (one == nullptr) {
            one = &cube;
            continue;
        }
        std::vector<Cube*>* many = multi_.Find(cell);
        // The second cube on a cell opens the list with the first: A then B gives [A, B], while
        // one_ still names A.
        if (many == nullptr) {
            many = &multi_[cell];
            many->push_back(one);
        }
        many->push_back(&cube);
    }
    if (quiet_ != &cube) {
        dirty_.push_back(&cube);
    }
}

void CubeBoardIndex::Remove(Cube& cube) {
    for (const CubeLocation& cell : cube.indexedCells_.View()) {
        if (std::vector<Cube*>* many = multi_.Empty() ? nullptr : multi_.Find(cell)) {
            auto it = std::find(many->begin(), many->end(), &cube);
            if (it != many->end()) {
                many->erase(it);
            }
            if (many->size() <= 1) {
                // Read before Erase destroys the list. Taking A out of [A, B] leaves B alone, so
                // the cell goes back to the one_ form.
                Cube* rest = many->empty() ? nullptr : many->front();
                multi_.Erase(cell);
                if (rest != nullptr) {
                    one_[cell] = rest;
                } else {
                    one_.Erase(cell);
                }
            } else {
                // one_ may still name the cube that just left, so it is pointed at a remaining
                // one.
                one_[cell] = many->front();
            }
        } else {
            one_.EraseIfHolds(cell, &cube);
        }
        if (quiet_ != &cube) {
            vacated_.push_back(cell);
        }
    }
    cube.indexedCells_.Clear();
}

void CubeBoardIndex::Forget(Cube& cube) {
    std::erase(dirty_, &cube);
    std::erase(kept_, &cube);
}

bool CubeBoardIndex::InStep(const Cube& cube) const {
    return cube.indexedCells_.Equals(cube.Cells());
}

void CubeBoardIndex::Resync(Cube& cube) {
    // Must come first: Add overwrites indexedCells_, which Remove needs to find the old cells.
    Remove(cube);
    Add(cube);
}

Cube* CubeBoardIndex::FirstAt(const CubeLocation& cell) const {
    if (const auto* many = multi_.Find(cell)) {
        Cube* first = nullptr;
        for (Cube* cube : *many) {
            if (first == nullptr || cube->PoolOrder() < first->PoolOrder()) {
                first = cube;
            }
        }
        return first;
    }
    const auto* one = one_.Find(cell);
    return one == nullptr ? nullptr : *one;
}

}  // namespace Vostrel
