/*
 * Pins down how CustomStat turns flat parts and percentages into one value, with halves rounded to
 * even and the result held between 1 and 99,999,999. The tests also cover the two ways of taking a
 * percentage away and when a changed input is counted again.
 */
#include <gtest/gtest.h>

#include "combat/CustomStat.h"

namespace Vostrel {
namespace {

struct ValueCase {
    const char* what;
    int base, stat, equipment, whole, equipmentMultiple;
    int expected;
};

class CustomStatValueTest : public ::testing::TestWithParam<ValueCase> {};

// Flat parts are summed and percentages rounded on top: 27 plus 5% (1.35, so 1) is 28. The
// equipment percentage works on equipment alone: 15% of 30 is 4.5, so 4, and 50 + 30 + 4 = 84.
TEST_P(CustomStatValueTest, ComputesTheValueInTheGivenOrder) {
    const ValueCase& c = GetParam();
    CustomStat stat(c.base, c.stat, c.equipment);
    stat.WholeMultiple = c.whole;
    const std::int32_t multiple = c.equipmentMultiple;
    // The stat is handed an address, so the local has to outlive the Value call.
    stat.SetEquipmentMultipleSource(&multiple);
    EXPECT_EQ(stat.Value(), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CustomStatValueTest,
    ::testing::Values(ValueCase{"1.35 rounds to 1", 20, 7, 0, 5, 0, 28},
                      ValueCase{"4.5 rounds to even 4", 50, 0, 30, 0, 15, 84},
                      ValueCase{"a negative total reads 1", 40, 0, 0, -150, 0, 1},
                      ValueCase{"zero reads 1", 0, 0, 0, 0, 0, 1},
                      ValueCase{"capped", 99'999'000, 99'999'000, 99'999'000, 0, 0, 99'999'999},
                      ValueCase{"a huge percent is capped too", 20, 0, 0, 2'000'000'000, 0,
                                99'999'999}));

TEST(CustomStatTest, AddReturnsTheFlatWorthAndRaisesTheValue) {
    CustomStat stat(25, 0, 0);
    EXPECT_EQ(stat.Value(), 25);
    EXPECT_EQ(stat.AddWholeMultiple(10), 2);  // 2.5 to even
    EXPECT_EQ(stat.Value(), 27);
}

TEST(CustomStatTest, FixedValueRemovalIsTheExactUndo) {
    CustomStat stat(33, 11, 7);
    const int before = stat.Value();
    stat.AddWholeMultiple(15);
    EXPECT_NE(stat.Value(), before);
    stat.RemoveWholeMultiple_FixedValue(15);
    EXPECT_EQ(stat.Value(), before);
}

// The loss is a share of 100 minus the current percentage: 20% of 100 takes 20 from 0, while 20%
// of 80 takes 16 from 20 and leaves 4.
TEST(CustomStatTest, RelativeRemovalTakesAShareOfWhatIsLeft) {
    CustomStat fresh(100, 0, 0);
    fresh.RemoveWholeMultiple(20);
    EXPECT_EQ(fresh.WholeMultiple, -20);
    EXPECT_EQ(fresh.Value(), 80);

    CustomStat raised(100, 0, 0);
    raised.AddWholeMultiple(20);
    raised.RemoveWholeMultiple(20);
    EXPECT_EQ(raised.WholeMultiple, 4);
    EXPECT_EQ(raised.Value(), 104);
}

TEST(CustomStatTest, RecountsWhenTheBaseChangesOrThePercentIsRaised) {
    CustomStat stat(10, 0, 20);
    std::int32_t multiple = 0;
    stat.SetEquipmentMultipleSource(&multiple);
    EXPECT_EQ(stat.Value(), 30);
    stat.BaseValue = 20;
    EXPECT_EQ(stat.Value(), 40);
    multiple = 50;
    // The percentage is read from the source and counted once: 20 + 20 + 50% of 20 = 50. Counting
    // the argument as well would give 60.
    stat.AddEquipmentMultiple(50);  // marks the recount
    EXPECT_EQ(stat.Value(), 50);
}

}  // namespace
}  // namespace Vostrel
