#pragma once

#include <climits>
#include <cstdint>
#include <vector>

#include "board/CellHashMap.h"
#include "board/CubeLocation.h"

namespace Vostrel {

// A map from a cell to a small value for cells that crowd one area of the board, such as the
// window around the character: a wrap-around grid of 64 x 64 slots answers most questions with
// one look, and the few cells that land on a slot already taken by another cell go to a hash
// map beside it.
template <class V>
class CellGrid {
public:
    CellGrid() : slots_(kSide * kSide) {}
    // No cell of a board is this far out; it marks a free slot.
    static constexpr CubeLocation kFree{INT32_MIN, INT32_MIN};

    std::size_t Size() const { return size_ + overflow_.Size(); }
    bool Empty() const { return Size() == 0; }

    V* Find(const CubeLocation& cell) {
        Slot& slot = SlotOf(cell);
        if (slot.cell == cell) {
            return &slot.value;
        }
        return overflow_.Empty() ? nullptr : overflow_.Find(cell);
    }
    const V* Find(const CubeLocation& cell) const {
        return const_cast<CellGrid*>(this)->Find(cell);
    }
    bool Contains(const CubeLocation& cell) const { return Find(cell) != nullptr; }

    V& operator[](const CubeLocation& cell) {
        Slot& slot = SlotOf(cell);
        if (slot.cell == cell) {
            return slot.value;
        }
        if (!(slot.cell == kFree)) {
            return overflow_[cell];
        }
        // A cell parked beside the grid while its slot was taken stays there.
        if (!overflow_.Empty()) {
            if (V* parked = overflow_.Find(cell)) {
                return *parked;
            }
        }
        slot.cell = cell;
        slot.value = V{};
        ++size_;
        return slot.value;
    }

    bool Erase(const CubeLocation& cell) {
        Slot& slot = SlotOf(cell);
        if (slot.cell == cell) {
            slot.cell = kFree;
            slot.value = V{};
            --size_;
            return true;
        }
        return !overflow_.Empty() && overflow_.Erase(cell);
    }

    void Clear() {
        for (auto& slot : slots_) {
            slot.cell = kFree;
            slot.value = V{};
        }
        size_ = 0;
        overflow_.Clear();
    }

    template <class F>
    void ForEach(F&& visit) const {
        for (const auto& slot : slots_) {
            if (!(slot.cell == kFree)) {
                visit(slot.cell, slot.value);
            }
        }
        overflow_.ForEach(visit);
    }

private:
    static constexpr std::uint32_t kSide = 64;
    struct Slot {
        CubeLocation cell = kFree;
        V value{};
    };
    Slot& SlotOf(const CubeLocation& cell) {
        const auto x = static_cast<std::uint32_t>(cell.x) & (kSide - 1);
        const auto y = static_cast<std::uint32_t>(cell.y) & (kSide - 1);
        return slots_[y * kSide + x];
    }

    std::vector<Slot> slots_;
    std::size_t size_ = 0;
    CellHashMap<V> overflow_;
};

}  // namespace Vostrel
