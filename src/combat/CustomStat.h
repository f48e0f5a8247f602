#pragma once

#include <cstdint>

namespace Vostrel {

// One of the character's growing numbers (maximum hit points, attack). The three flat sources
// stay apart: the character's base, the permanent-stat bonus and the loadout bonus; on top come
// a whole percent on their sum and the run-wide equipment percent on the loadout part. Items,
// relics and statuses only ever add or take away percent; the value is worked out lazily.
//
// The value read is always between 1 and 99,999,999. All roundings go half to even on single
// precision, in the order written below, so every compiler gets the same numbers.
class CustomStat {
public:
    static constexpr std::int32_t kMaxValue = 99'999'999;

    // An empty stat (all flat parts 0).
    CustomStat() = default;
    CustomStat(std::int32_t baseValue, std::int32_t statValue, std::int32_t equipmentValue);

    std::int32_t BaseValue = 0;
    std::int32_t StatValue = 0;
    std::int32_t EquipmentValue = 0;
    std::int32_t WholeMultiple = 0;

    // The character's run-wide equipment percent, read when the value is worked out; none
    // counts as 0. The character points its two stats at its own counter.
    void SetEquipmentMultipleSource(const std::int32_t* equipmentMultiple) {
        equipmentMultiple_ = equipmentMultiple;
        isDirty = true;
    }

    std::int32_t Value();

    // WholeMultiple += percent; returns what the percent is worth in flat points.
    std::int32_t AddWholeMultiple(std::int32_t percent);
    // The exact undo of AddWholeMultiple(percent); returns the same amount.
    std::int32_t RemoveWholeMultiple_FixedValue(std::int32_t percent);
    // A cut relative to what is left of a hundred percent (a 20 percent loss from +20 takes 16).
    std::int32_t RemoveWholeMultiple(std::int32_t percent);
    // The equipment percent itself lives with the character; this marks the value for a
    // recount and returns what `percent` is worth on the loadout part.
    std::int32_t AddEquipmentMultiple(std::int32_t percent);

    bool IsDirty() const { return isDirty; }

private:
    std::int64_t FlatSum() const;
    std::int32_t Compute() const;
    std::int32_t WorthOfPercent(std::int32_t percent) const;

    bool isDirty = true;
    std::int32_t _value = 0;
    std::int32_t lastBaseValue = INT32_MIN;
    const std::int32_t* equipmentMultiple_ = nullptr;
};

}  // namespace Vostrel
