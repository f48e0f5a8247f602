#pragma once

#include <cstddef>
#include <deque>
#include <vector>

#include "board/CellGrid.h"
#include "board/CubeLocation.h"

namespace Vostrel {

// The cells that must stay empty (dug, walked through), oldest first, at most `Capacity`: a
// cell forgotten at the front may be filled anew by the next window fill.
class DestroyedLocations {
public:
    static constexpr std::size_t Capacity = 100;

    // Adds the cell unless it is listed; then forgets the oldest cell past the capacity.
    void Add(const CubeLocation& cell);
    bool Contains(const CubeLocation& cell) const { return set_.Contains(cell); }
    std::size_t Size() const { return cells_.size(); }
    const CubeLocation& operator[](std::size_t i) const { return cells_[i]; }
    std::vector<CubeLocation> ToVector() const { return {cells_.begin(), cells_.end()}; }
    void Clear();

    // Since the window last asked: cells added, and cells forgotten.
    std::vector<CubeLocation>& Added() { return added_; }
    std::vector<CubeLocation>& Forgotten() { return forgotten_; }

private:
    std::deque<CubeLocation> cells_;
    // The last hundred dug cells follow the character's path: up to a hundred rows tall.
    CellGrid<char, 64, 128> set_;
    std::vector<CubeLocation> added_;
    std::vector<CubeLocation> forgotten_;
};

}  // namespace Vostrel
