#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "board/CubeLocation.h"

namespace Vostrel {

// A map from a cell to a small value, with open addressing: the board asks "what is on this
// cell" hundreds of times per move, and node-based maps would allocate on every insert. Values
// must be cheap to move. Iteration order is unspecified; nothing that can reach the outcome of
// a run may walk it.
template <class V>
class CellHashMap {
public:
    CellHashMap() { Rehash(64); }

    std::size_t Size() const { return size_; }
    bool Empty() const { return size_ == 0; }

    V* Find(const CubeLocation& cell) {
        if (size_ == 0) {
            return nullptr;
        }
        const std::uint64_t key = Key(cell);
        for (std::size_t i = Slot(key);; i = (i + 1) & mask_) {
            Entry& e = slots_[i];
            if (!e.used) {
                return nullptr;
            }
            if (e.key == key) {
                return &e.value;
            }
        }
    }
    const V* Find(const CubeLocation& cell) const {
        return const_cast<CellHashMap*>(this)->Find(cell);
    }
    bool Contains(const CubeLocation& cell) const { return Find(cell) != nullptr; }

    // The value for the cell, default-made when it was missing.
    V& operator[](const CubeLocation& cell) {
        if ((size_ + 1) * 2 > slots_.size()) {
            Rehash(slots_.size() * 2);
        }
        const std::uint64_t key = Key(cell);
        std::size_t i = Slot(key);
        for (;; i = (i + 1) & mask_) {
            Entry& e = slots_[i];
            if (!e.used) {
                break;
            }
            if (e.key == key) {
                return e.value;
            }
        }
        Entry& e = slots_[i];
        e.used = true;
        e.key = key;
        e.value = V{};
        ++size_;
        return e.value;
    }

    bool Erase(const CubeLocation& cell) {
        if (size_ == 0) {
            return false;
        }
        const std::uint64_t key = Key(cell);
        std::size_t i = Slot(key);
        for (;; i = (i + 1) & mask_) {
            if (!slots_[i].used) {
                return false;
            }
            if (slots_[i].key == key) {
                break;
            }
        }
        // Backward-shift deletion keeps probe chains whole without tombstones.
        std::size_t hole = i;
        for (std::size_t j = (i + 1) & mask_; slots_[j].used; j = (j + 1) & mask_) {
            const std::size_t home = Slot(slots_[j].key);
            const bool movable =
                hole <= j ? (home <= hole || home > j) : (home <= hole && home > j);
            if (movable) {
                slots_[hole].key = slots_[j].key;
                slots_[hole].value = std::move(slots_[j].value);
                hole = j;
            }
        }
        slots_[hole].used = false;
        slots_[hole].value = V{};
        --size_;
        return true;
    }

    void Clear() {
        for (auto& e : slots_) {
            e.used = false;
            e.value = V{};
        }
        size_ = 0;
    }

    template <class F>
    void ForEach(F&& visit) const {
        if (size_ == 0) {
            return;
        }
        for (const auto& e : slots_) {
            if (e.used) {
                visit(Cell(e.key), e.value);
            }
        }
    }

private:
    struct Entry {
        std::uint64_t key = 0;
        V value{};
        bool used = false;
    };

    static std::uint64_t Key(const CubeLocation& cell) {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(cell.x)) << 32) |
               static_cast<std::uint32_t>(cell.y);
    }
    static CubeLocation Cell(std::uint64_t key) {
        return {static_cast<std::int32_t>(static_cast<std::uint32_t>(key >> 32)),
                static_cast<std::int32_t>(static_cast<std::uint32_t>(key))};
    }
    std::size_t Slot(std::uint64_t key) const {
        // Fibonacci hashing on the mixed key: neighbouring cells land far apart.
        std::uint64_t h = key ^ (key >> 31);
        h *= 0x9E3779B97F4A7C15ull;
        return static_cast<std::size_t>(h >> shift_);
    }
    void Rehash(std::size_t capacity) {
        std::vector<Entry> old = std::move(slots_);
        slots_.assign(capacity, Entry{});
        mask_ = capacity - 1;
        shift_ = 64;
        for (std::size_t c = capacity; c > 1; c >>= 1) {
            --shift_;
        }
        size_ = 0;
        for (auto& e : old) {
            if (e.used) {
                (*this)[Cell(e.key)] = std::move(e.value);
            }
        }
    }

    std::vector<Entry> slots_;
    std::size_t mask_ = 0;
    int shift_ = 64;
    std::size_t size_ = 0;
};

}  // namespace Vostrel
