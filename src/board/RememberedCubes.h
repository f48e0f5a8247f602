#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/CubeData.h"
#include "board/CubeLocation.h"

namespace Vostrel {

// The records of cubes that left the window, keyed by their anchor cell (whose text form is the
// key the design speaks of), so that the same kind comes back when the character returns. Only
// records within Manhattan distance `KeepDistance` of the character are kept.
//
// The window stores a leaving cube's record and then drops every record farther than 100 from
// the character; that is the same as dropping first and not storing far records, which lets
// the drop look only at the records a move can have pushed out of reach.
//
// Most cubes leave with the very record their kind starts with (their slug, their kind's type
// and burst, their block of cells); such a record is kept as its kind alone and rebuilt when
// asked for, so remembering a row of dirt costs a few words per cube. Any other record is kept
// whole.
class RememberedCubes {
public:
    static constexpr std::int32_t KeepDistance = 100;

    // The record remembered under an anchor (or its text form "3,-12").
    std::optional<SlugWighData> Find(const CubeLocation& anchor) const;
    std::optional<SlugWighData> Find(std::string_view textForm) const;
    // Only the slug, which is all the window needs to restore a cube.
    const std::string* FindSlug(const CubeLocation& anchor) const;
    std::size_t Size() const { return size_; }
    bool Empty() const { return size_ == 0; }

    // Every record with its anchor, sorted by anchor (row-major), for checks and tests.
    std::vector<std::pair<CubeLocation, SlugWighData>> Sorted() const;

    // Drops every record farther than KeepDistance from `player`.
    void PruneAround(const CubeLocation& player);
    // Stores (or replaces) the record of a cube under its anchor (the first of `cells`, which
    // are the record's cells); `kind` is the kind the cube was made for (it may be null).
    // Expects PruneAround(player) to have run for this position; a record already out of reach
    // is not kept.
    void Store(std::span<const CubeLocation> cells, const CubeData& record,
               const CubeScriptableObj* kind, const CubeLocation& player);
    void Clear();

private:
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
    // The records that share one diagonal value (x + y or x - y) modulo 256, linked through the
    // entries themselves: a Manhattan ball of radius 100 spans 201 values of each, so a ring of
    // 256 never mixes two live values, and a record is unlinked as it is erased, so the lists
    // hold live records only and storing allocates nothing.
    struct Neighbours {
        std::uint32_t prev = kNone;
        std::uint32_t next = kNone;
    };
    struct Entry {
        CubeLocation anchor;
        const CubeScriptableObj* kind = nullptr;  // a record that is its kind's start record
        std::uint32_t whole = kNone;              // else: its place in wholes_
        bool live = false;
        Neighbours u;  // in byU_
        Neighbours v;  // in byV_
        Neighbours& Links(bool diagonalU) { return diagonalU ? u : v; }
        const Neighbours& Links(bool diagonalU) const { return diagonalU ? u : v; }
    };
    using Ring = std::array<std::uint32_t, 256>;  // the first entry of each list

    // Every kept anchor lies within 100 of the character on both axes, so a wrap-around grid
    // of 256 x 256 holds each at a slot of its own.
    static std::size_t GridIndex(const CubeLocation& anchor) {
        return (static_cast<std::uint32_t>(anchor.x) & 255u) |
               ((static_cast<std::uint32_t>(anchor.y) & 255u) << 8);
    }
    static Ring EmptyRing() {
        Ring ring;
        ring.fill(kNone);
        return ring;
    }
    static bool IsStartRecord(std::span<const CubeLocation> cells, const CubeData& record,
                              const CubeScriptableObj* kind);
    SlugWighData Rebuild(const Entry& entry) const;
    std::uint32_t SlotOf(const CubeLocation& anchor) const;
    void Keep(Entry& entry, std::span<const CubeLocation> cells, const CubeData& record,
              const CubeScriptableObj* kind);
    void Erase(std::uint32_t slot);
    void DropOutOfRange(std::int64_t oldCentre, std::int64_t newCentre, bool diagonalU);
    // The first record of the list `anchor` belongs to on one diagonal.
    std::uint32_t& Head(const CubeLocation& anchor, bool diagonalU);
    void LinkInto(std::uint32_t slot, bool diagonalU);
    void UnlinkFrom(std::uint32_t slot, bool diagonalU);

    std::vector<Entry> entries_;
    std::vector<std::uint32_t> free_;
    std::vector<CubeData> wholes_;
    std::vector<std::uint32_t> freeWholes_;
    std::vector<std::uint32_t> grid_ = std::vector<std::uint32_t>(256 * 256, kNone);
    std::size_t size_ = 0;
    Ring byU_ = EmptyRing();
    Ring byV_ = EmptyRing();
    bool pruned_ = false;
    std::int64_t lastU_ = 0;
    std::int64_t lastV_ = 0;
};

}  // namespace Vostrel
