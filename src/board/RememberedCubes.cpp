/*
 * Keeps the records in a pool of slots and finds them two ways: by anchor through the wrap-around
 * grid, and by diagonal through two rings of linked lists. Store fills a slot and hooks it into
 * all three; Erase unhooks it and puts it on the free list. PruneAround follows the character and
 * walks only the diagonals that just fell out of reach. Grid, rings and links hold slot numbers
 * rather than pointers, because the pool may reallocate as it grows.
 */
#include "board/RememberedCubes.h"

#include <algorithm>
#include <cstdlib>

#include "board/CubeExtension.h"

namespace Vostrel {
namespace {

// Widened to 64 bits first, since the sum or difference of two 32-bit coordinates can overflow.
std::int64_t DiagonalU(const CubeLocation& c) {
    return static_cast<std::int64_t>(c.x) + c.y;
}
std::int64_t DiagonalV(const CubeLocation& c) {
    return static_cast<std::int64_t>(c.x) - c.y;
}
// Masking the unsigned value wraps negatives in step with positives: -1 and 255 both land in slot
// 255, where % would give -1.
std::size_t RingSlot(std::int64_t value) {
    return static_cast<std::size_t>(static_cast<std::uint64_t>(value) & 255u);
}
std::int64_t Diagonal(const CubeLocation& c, bool diagonalU) {
    return diagonalU ? DiagonalU(c) : DiagonalV(c);
}

}  // namespace

// Decides whether Rebuild can give this record back from the kind alone. setdata and CubeSize are
// tested because Rebuild does not fill them in, and the cells must match in order as well as in
// content, anchor first.
bool RememberedCubes::IsStartRecord(std::span<const CubeLocation> cells, const CubeData& record,
                                    const CubeScriptableObj* kind) {
    if (kind == nullptr || !SameText(record.cubeslug, kind->objectslug) ||
        !record.setdata.empty() || record._type != kind->_type ||
        record.explosionForce != kind->explosionForce ||
        record.explosionRadius != kind->explosionRadius ||
        record.explosionUpward != kind->explosionUpward || record.CubeSize != 0) {
        return false;
    }
    if (kind->size == 1) {
        return cells.size() == 1;  // its one cell is the anchor
    }
    CubeLocation block[9];
    const int n = CubeExtension::FillBlockLocations(cells.front(), kind->size, block);
    return std::equal(block, block + n, cells.begin(), cells.end());
}

SlugWighData RememberedCubes::Rebuild(const Entry& entry) const {
    // A live entry holds either a place in wholes_ or a kind, so without a whole record the kind
    // is not null.
    if (entry.whole != kNone) {
        return SlugWighData(wholes_[entry.whole]);
    }
    CubeData record;
    record.cubeslug = entry.kind->objectslug;
    record._type = entry.kind->_type;
    record.explosionForce = entry.kind->explosionForce;
    record.explosionRadius = entry.kind->explosionRadius;
    record.explosionUpward = entry.kind->explosionUpward;
    record.CubeLocationLists = CubeExtension::GetBlockLocations(entry.anchor, entry.kind->size);
    return SlugWighData(record);
}

// Anchors 256 apart share a grid slot, as (3, 0) and (259, 0) both give index 3, so the anchor
// itself is compared too.
std::uint32_t RememberedCubes::SlotOf(const CubeLocation& anchor) const {
    const std::uint32_t slot = grid_[GridIndex(anchor)];
    return slot != kNone && entries_[slot].anchor == anchor ? slot : kNone;
}

std::optional<SlugWighData> RememberedCubes::Find(const CubeLocation& anchor) const {
    const std::uint32_t slot = SlotOf(anchor);
    if (slot == kNone) {
        return std::nullopt;
    }
    return Rebuild(entries_[slot]);
}

std::optional<SlugWighData> RememberedCubes::Find(std::string_view textForm) const {
    const auto anchor = CubeLocation::Parse(textForm);
    return anchor ? Find(*anchor) : std::nullopt;
}

// The pointer leads into wholes_ or into the kind. A later Store may overwrite or move that text
// and Clear destroys it, so use it before either runs.
const std::string* RememberedCubes::FindSlug(const CubeLocation& anchor) const {
    const std::uint32_t slot = SlotOf(anchor);
    if (slot == kNone) {
        return nullptr;
    }
    const Entry& entry = entries_[slot];
    return entry.whole != kNone ? &wholes_[entry.whole].cubeslug : &entry.kind->objectslug;
}

std::vector<std::pair<CubeLocation, SlugWighData>> RememberedCubes::Sorted() const {
    std::vector<std::pair<CubeLocation, SlugWighData>> out;
    for (const Entry& entry : entries_) {
        if (entry.live) {
            out.emplace_back(entry.anchor, Rebuild(entry));
        }
    }
    std::sort(out.begin(), out.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    return out;
}

// Switches an entry between its two forms. A place in wholes_ that is no longer needed goes to
// freeWholes_ for reuse; an entry that stays whole overwrites its own place.
void RememberedCubes::Keep(Entry& entry, std::span<const CubeLocation> cells,
                           const CubeData& record, const CubeScriptableObj* kind) {
    if (IsStartRecord(cells, record, kind)) {
        if (entry.whole != kNone) {
            freeWholes_.push_back(entry.whole);
            entry.whole = kNone;
        }
        entry.kind = kind;
        return;
    }
    entry.kind = nullptr;
    if (entry.whole == kNone) {
        if (!freeWholes_.empty()) {
            entry.whole = freeWholes_.back();
            freeWholes_.pop_back();
        } else {
            entry.whole = static_cast<std::uint32_t>(wholes_.size());
            wholes_.emplace_back();
        }
    }
    wholes_[entry.whole] = record;
}

std::uint32_t& RememberedCubes::Head(const CubeLocation& anchor, bool diagonalU) {
    return (diagonalU ? byU_ : byV_)[RingSlot(Diagonal(anchor, diagonalU))];
}

void RememberedCubes::LinkInto(std::uint32_t slot, bool diagonalU) {
    Entry& entry = entries_[slot];
    std::uint32_t& head = Head(entry.anchor, diagonalU);
    Neighbours& own = entry.Links(diagonalU);
    own.prev = kNone;
    own.next = head;
    if (head != kNone) {
        entries_[head].Links(diagonalU).prev = slot;
    }
    head = slot;
}

// An entry without a prev is the head of its list, and that head is found from the anchor, so the
// anchor must not change while the entry is linked.
void RememberedCubes::UnlinkFrom(std::uint32_t slot, bool diagonalU) {
    Entry& entry = entries_[slot];
    Neighbours& own = entry.Links(diagonalU);
    if (own.prev != kNone) {
        entries_[own.prev].Links(diagonalU).next = own.next;
    } else {
        Head(entry.anchor, diagonalU) = own.next;
    }
    if (own.next != kNone) {
        entries_[own.next].Links(diagonalU).prev = own.prev;
    }
    own = Neighbours{};
}

void RememberedCubes::Erase(std::uint32_t slot) {
    Entry& entry = entries_[slot];
    grid_[GridIndex(entry.anchor)] = kNone;
    --size_;
    entry.live = false;
    UnlinkFrom(slot, true);
    UnlinkFrom(slot, false);
    if (entry.whole != kNone) {
        freeWholes_.push_back(entry.whole);
        entry.whole = kNone;
    }
    free_.push_back(slot);
}

// Visits only the diagonal values inside the old reach but outside the new one. Moving the centre
// from 10 to 13 turns the reach from -90..110 into -87..113, so -90 to -88 are walked. Beyond a
// move of 200 the two reaches no longer overlap and all 201 old values are walked.
void RememberedCubes::DropOutOfRange(std::int64_t oldCentre, std::int64_t newCentre,
                                     bool diagonalU) {
    std::int64_t from = 0;
    std::int64_t to = -1;
    if (std::llabs(newCentre - oldCentre) > 2 * KeepDistance) {
        from = oldCentre - KeepDistance;
        to = oldCentre + KeepDistance;
    } else if (newCentre > oldCentre) {
        from = oldCentre - KeepDistance;
        to = newCentre - KeepDistance - 1;
    } else if (newCentre < oldCentre) {
        from = newCentre + KeepDistance + 1;
        to = oldCentre + KeepDistance;
    }
    const Ring& ring = diagonalU ? byU_ : byV_;
    for (std::int64_t value = from; value <= to; ++value) {
        std::uint32_t slot = ring[RingSlot(value)];
        while (slot != kNone) {
            const Entry& entry = entries_[slot];
            // Read before Erase, which resets the entry's links.
            const std::uint32_t next = entry.Links(diagonalU).next;
            if (std::llabs(Diagonal(entry.anchor, diagonalU) - newCentre) > KeepDistance) {
                Erase(slot);
            }
            slot = next;
        }
    }
}

// The Manhattan distance equals the larger of the differences in x + y and x - y, so dropping
// along each diagonal in turn is enough. An offset of (60, -50) differs by 10 and by 110: the
// second pass drops it, matching its distance of 110.
void RememberedCubes::PruneAround(const CubeLocation& player) {
    const std::int64_t u = DiagonalU(player);
    const std::int64_t v = DiagonalV(player);
    if (!pruned_) {
        // Nothing is stored before the first prune.
        pruned_ = true;
        lastU_ = u;
        lastV_ = v;
        return;
    }
    if (u != lastU_) {
        DropOutOfRange(lastU_, u, true);
    }
    if (v != lastV_) {
        DropOutOfRange(lastV_, v, false);
    }
    lastU_ = u;
    lastV_ = v;
}

void RememberedCubes::Store(std::span<const CubeLocation> cells, const CubeData& record,
                            const CubeScriptableObj* kind, const CubeLocation& player) {
    const CubeLocation anchor = cells.front();
    const std::int64_t distance = std::llabs(static_cast<std::int64_t>(anchor.x) - player.x) +
                                  std::llabs(static_cast<std::int64_t>(anchor.y) - player.y);
    // The slot's old holder has to go before the new entry moves in, because Erase blanks the grid
    // slot.
    const std::uint32_t held = grid_[GridIndex(anchor)];
    if (held != kNone && !(entries_[held].anchor == anchor)) {
        // Another anchor on the same slot lies beyond reach by now.
        Erase(held);
    }
    const std::uint32_t existing = SlotOf(anchor);
    if (distance > KeepDistance) {
        if (existing != kNone) {
            Erase(existing);
        }
        return;
    }
    if (existing != kNone) {
        Keep(entries_[existing], cells, record, kind);
        return;
    }
    std::uint32_t slot = 0;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(entries_.size());
        entries_.emplace_back();
    }
    // Taken after emplace_back, which may move the pool. The anchor is set before LinkInto, which
    // picks the lists from it.
    Entry& entry = entries_[slot];
    entry.anchor = anchor;
    entry.live = true;
    Keep(entry, cells, record, kind);
    grid_[GridIndex(anchor)] = slot;
    ++size_;
    LinkInto(slot, true);
    LinkInto(slot, false);
}

// Grid and rings are reset together with the pool, or they would name slots that are gone. With
// pruned_ false, the next PruneAround just takes the character's position as its new centre.
void RememberedCubes::Clear() {
    entries_.clear();
    free_.clear();
    wholes_.clear();
    freeWholes_.clear();
    std::fill(grid_.begin(), grid_.end(), kNone);
    size_ = 0;
    byU_ = EmptyRing();
    byV_ = EmptyRing();
    pruned_ = false;
}

}  // namespace Vostrel
