/*
 * Pins RoundToInt at its edges: a table of values with exact results, then inputs that no int can
 * hold. Halves go to the even neighbour, values beyond either end of the range clamp to INT_MIN or
 * INT_MAX, and NaN gives 0.
 */
#include <gtest/gtest.h>

#include <climits>
#include <limits>

#include "platform/Rounding.h"

namespace Vostrel::Util {
namespace {

TEST(RoundToInt, RoundsHalvesToTheEvenNeighbour) {
    struct Case {
        float value;
        int expected;
    };
    const Case cases[] = {
        {2.5f, 2},
        {3.5f, 4},
        {27.5f, 28},
        {-2.5f, -2},
        {-3.5f, -4},
        {0.5f, 0},
        {-0.5f, 0},
        {1.5f, 2},
        {2.6f, 3},
        {-2.6f, -3},
        {82.95f, 83},
        {0.0f, 0},
        {-0.0f, 0},
        {7.0f, 7},
        // floor(x + 0.5) gets these two wrong: the sum rounds up in single precision.
        {0.49999997f, 0},
        {8388609.0f, 8388609},
        {2147483520.0f, 2147483520},  // the largest float below 2^31
        {-2147483648.0f, INT_MIN},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RoundToInt(c.value), c.expected) << c.value;
    }
}

TEST(RoundToInt, SaturatesOutOfRangeValuesAndMapsNaNToZero) {
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(RoundToInt(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(RoundToInt(inf), INT_MAX);
    EXPECT_EQ(RoundToInt(-inf), INT_MIN);
    // This is 2^31, one more than INT_MAX and the first float that has to clamp. A plain cast of
    // it would be undefined behaviour in C++.
    EXPECT_EQ(RoundToInt(2147483648.0f), INT_MAX);
    EXPECT_EQ(RoundToInt(3e9f), INT_MAX);
    EXPECT_EQ(RoundToInt(-3e9f), INT_MIN);
    EXPECT_EQ(RoundToInt(std::numeric_limits<float>::max()), INT_MAX);
}

}  // namespace
}  // namespace Vostrel::Util
