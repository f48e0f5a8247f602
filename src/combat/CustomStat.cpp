/*
 * Works out a stat from three flat parts and two percents, and keeps the result until it is marked
 * dirty. The percent methods change or announce a percent, set the dirty flag and return a flat
 * amount for the caller; the sum itself is redone at the next Value call.
 */
#include "combat/CustomStat.h"

#include <algorithm>

#include "platform/Rounding.h"

namespace Vostrel {

CustomStat::CustomStat(std::int32_t baseValue, std::int32_t statValue, std::int32_t equipmentValue)
    : BaseValue(baseValue), StatValue(statValue), EquipmentValue(equipmentValue) {}

std::int64_t CustomStat::FlatSum() const {
    // Wide so that three large parts cannot overflow before the cap applies.
    return static_cast<std::int64_t>(BaseValue) + StatValue + EquipmentValue;
}

std::int32_t CustomStat::Value() {
    // A direct write to BaseValue is noticed by comparison. StatValue, EquipmentValue and the
    // shared equipment percent are not compared, so a change to them shows only once isDirty is
    // set.
    if (isDirty || lastBaseValue != BaseValue) {
        lastBaseValue = BaseValue;
        _value = Compute();
        isDirty = false;
    }
    return std::min(_value, kMaxValue);
}

// Parts 100, 50 and 40 with a whole percent of 20 and an equipment percent of 50 give 190 + 38 +
// 20 = 248. Each percent is rounded by itself before the sum.
std::int32_t CustomStat::Compute() const {
    const std::int64_t s = FlatSum();
    const float sf = static_cast<float>(s);
    const std::int64_t w = Util::RoundToInt(sf * (static_cast<float>(WholeMultiple) / 100.0f));
    const std::int32_t multiple = equipmentMultiple_ != nullptr ? *equipmentMultiple_ : 0;
    const std::int64_t e = Util::RoundToInt((static_cast<float>(multiple) / 100.0f) *
                                            static_cast<float>(EquipmentValue));
    const std::int64_t result = s + w + e;
    // A stat never reads below 1, even when it is empty or its percents have eaten up the whole
    // sum.
    if (result <= 0) {
        return 1;
    }
    return static_cast<std::int32_t>(std::min<std::int64_t>(result, kMaxValue));
}

std::int32_t CustomStat::WorthOfPercent(std::int32_t percent) const {
    return Util::RoundToInt(static_cast<float>(percent) / 100.0f * static_cast<float>(FlatSum()));
}

std::int32_t CustomStat::AddWholeMultiple(std::int32_t percent) {
    WholeMultiple += percent;
    isDirty = true;
    return WorthOfPercent(percent);
}

std::int32_t CustomStat::RemoveWholeMultiple_FixedValue(std::int32_t percent) {
    WholeMultiple -= percent;
    isDirty = true;
    return WorthOfPercent(percent);
}

std::int32_t CustomStat::RemoveWholeMultiple(std::int32_t percent) {
    const std::int32_t m = WholeMultiple;
    const float p = static_cast<float>(percent);
    // From +20, a loss of 20 takes 20 * 0.80 = 16 and leaves +4. Adding 20 again gives +24, so
    // AddWholeMultiple does not undo this cut.
    const std::int32_t a = Util::RoundToInt(p * (static_cast<float>(100 - m) / 100.0f));
    WholeMultiple = m - a;
    isDirty = true;
    return Util::RoundToInt(p * (static_cast<float>(100 - (m - a)) / 100.0f) / 100.0f *
                            static_cast<float>(FlatSum()));
}

// The shared counter is not touched here; the caller must have changed it by the next Value call,
// which clears the dirty flag.
std::int32_t CustomStat::AddEquipmentMultiple(std::int32_t percent) {
    isDirty = true;
    return Util::RoundToInt(static_cast<float>(percent) / 100.0f *
                            static_cast<float>(EquipmentValue));
}

}  // namespace Vostrel
