/*
 * Keeps a deque for age and a grid for look-up in step, noting each change in the added and
 * forgotten lists.
 */
#include "board/DestroyedLocations.h"

namespace Vostrel {

void DestroyedLocations::Add(const CubeLocation& cell) {
    if (set_.Contains(cell)) {
        return;
    }
    cells_.push_back(cell);
    set_[cell] = 1;
    added_.push_back(cell);
    // Adding the 101st cell drops the first; one per call is enough.
    if (cells_.size() > Capacity) {
        const CubeLocation oldest = cells_.front();
        cells_.pop_front();
        set_.Erase(oldest);
        forgotten_.push_back(oldest);
    }
}

void DestroyedLocations::Clear() {
    for (const auto& cell : cells_) {
        forgotten_.push_back(cell);
    }
    cells_.clear();
    set_.Clear();
}

}  // namespace Vostrel
