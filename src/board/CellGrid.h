#pragma once

#include <climits>
#include <cstdint>
#include <vector>

#include "board/CellHashMap.h"
#include "board/CubeLocation.h"

namespace Vostrel {

// A map from a cell to a small value for cells that crowd one area of the board, such as the
// window around the character: a wrap-around grid (64 x 64 slots unless told otherwise) answers
// most questions with one look, and the few cells that land on a slot already taken by another
// cell go to a hash map beside it. The cells are kept apart from the values, so the frequent
// "is anything here" questions read a compact array.
template <class V, std::uint32_t kSideX = 64, std::uint32_t kSideY = 64>
class CellGrid {
public:
    // No cell of a board is this far out; it marks a free slot.
    static constexpr CubeLocation kFree{INT32_MIN, INT32_MIN};

    CellGrid() : cells_(kSideX * kSideY, kFree), values_(kSideX * kSideY) {}

    std::size_t Size() const { return size_ + overflow_.Size(); }
    bool Empty() const { return Size() == 0; }

    V* Find(const CubeLocation& cell) {
        const std::size_t i = SlotOf(cell);
        if (cells_[i] == cell) {
            return &values_[i];
        }
        return overflow_.Empty() ? nullptr : overflow_.Find(cell);
    }
    const V* Find(const CubeLocation& cell) const {
        return const_cast<CellGrid*>(this)->Find(cell);
    }
    bool Contains(const CubeLocation& cell) const {
        return cells_[SlotOf(cell)] == cell || (!overflow_.Empty() && overflow_.Contains(cell));
    }

    V& operator[](const CubeLocation& cell) {
        const std::size_t i = SlotOf(cell);
        if (cells_[i] == cell) {
            return values_[i];
        }
        if (!(cells_[i] == kFree)) {
            return overflow_[cell];
        }
        // A cell parked beside the grid while its slot was taken stays there.
        if (!overflow_.Empty()) {
            if (V* parked = overflow_.Find(cell)) {
                return *parked;
            }
        }
        cells_[i] = cell;
        values_[i] = V{};
        ++size_;
        return values_[i];
    }

    // Erases the cell only while it holds `value` (one look instead of a find and an erase).
    bool EraseIfHolds(const CubeLocation& cell, const V& value) {
        const std::size_t i = SlotOf(cell);
        if (cells_[i] == cell) {
            if (!(values_[i] == value)) {
                return false;
            }
            cells_[i] = kFree;
            values_[i] = V{};
            --size_;
            return true;
        }
        if (overflow_.Empty()) {
            return false;
        }
        const V* parked = overflow_.Find(cell);
        return parked != nullptr && *parked == value && overflow_.Erase(cell);
    }

    bool Erase(const CubeLocation& cell) {
        const std::size_t i = SlotOf(cell);
        if (cells_[i] == cell) {
            cells_[i] = kFree;
            values_[i] = V{};
            --size_;
            return true;
        }
        return !overflow_.Empty() && overflow_.Erase(cell);
    }

    void Clear() {
        for (std::size_t i = 0; i < cells_.size(); ++i) {
            cells_[i] = kFree;
            values_[i] = V{};
        }
        size_ = 0;
        overflow_.Clear();
    }

    template <class F>
    void ForEach(F&& visit) const {
        for (std::size_t i = 0; i < cells_.size(); ++i) {
            if (!(cells_[i] == kFree)) {
                visit(cells_[i], values_[i]);
            }
        }
        overflow_.ForEach(visit);
    }

private:
    static_assert((kSideX & (kSideX - 1)) == 0 && (kSideY & (kSideY - 1)) == 0,
                  "grid sides are powers of two");
    static std::size_t SlotOf(const CubeLocation& cell) {
        const auto x = static_cast<std::uint32_t>(cell.x) & (kSideX - 1);
        const auto y = static_cast<std::uint32_t>(cell.y) & (kSideY - 1);
        return y * kSideX + x;
    }

    std::vector<CubeLocation> cells_;
    std::vector<V> values_;
    std::size_t size_ = 0;
    CellHashMap<V> overflow_;
};

}  // namespace Vostrel
