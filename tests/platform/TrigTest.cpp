/*
 * Compares Sin, Cos, Atan and Atan2 with the long double functions rounded to float, and with the
 * float functions of the standard library. Random inputs cover the wide ranges; a small table
 * covers zeros, infinities and extreme sizes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "platform/Random.h"
#include "platform/Trig.h"

namespace Vostrel {
namespace {

// Floats apart, counting in representable steps (0 when equal).
std::int64_t UlpsApart(float a, float b) {
    // Maps a float to its place on one number line. Bits of positive floats already grow with the
    // value; negative ones are mirrored, so -0.0 gives 0 like 0.0 and the next float below it
    // gives -1.
    auto key = [](float f) {
        std::int32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        return bits < 0 ? static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::min()) - bits
                        : static_cast<std::int64_t>(bits);
    };
    return std::llabs(key(a) - key(b));
}

// Our functions give the correctly rounded float (checked against long double) over the ranges
// the game uses, and so stay within one step of the desktop's libm.
TEST(Trig, AreCorrectlyRoundedAndNearTheStandardFunctions) {
    // A fixed seed, so a failure comes back with the same inputs.
    Random rng(7);
    auto angle = [](Random& r) { return r.Range(-40.0f, 40.0f); };
    auto coordinate = [](Random& r) { return r.Range(-3000.0f, 3000.0f); };
    auto small = [](Random& r) { return r.Range(-2.0f, 2.0f); };
    int wrong = 0;
    auto compare = [&](float ours, long double exact, float standard, const char* what, float a,
                       float b) {
        // Every mismatch is counted, but only the first ten are printed; the total is checked
        // after the loop.
        if (ours != static_cast<float>(exact) && ++wrong <= 10) {
            ADD_FAILURE() << what << "(" << a << ", " << b << "): " << ours << " rounds "
                          << static_cast<double>(exact);
        }
        EXPECT_LE(UlpsApart(ours, standard), 1) << what << "(" << a << ", " << b << ")";
    };
    for (int i = 0; i < 100000; ++i) {
        const float a = angle(rng);
        compare(Sin(a), sinl(a), std::sin(a), "sin", a, 0);
        compare(Cos(a), cosl(a), std::cos(a), "cos", a, 0);
        const float s = small(rng);
        compare(Atan(s), atanl(s), std::atan(s), "atan", s, 0);
        // Reaches about 4000 either way, where the arctangent is nearly flat.
        const float big = a * 100.0f;
        compare(Atan(big), atanl(big), std::atan(big), "atan", big, 0);
        const float y = coordinate(rng);
        const float x = coordinate(rng);
        compare(Atan2(y, x), atan2l(y, x), std::atan2(y, x), "atan2", y, x);
    }
    EXPECT_EQ(wrong, 0);
}

// Zeros, infinities and extremes: the standard's answers, signs of zero included.
TEST(Trig, EdgesAsTheStandardDefinesThem) {
    const float inf = std::numeric_limits<float>::infinity();
    const float edges[] = {0.0f, -0.0f,  1.0f,    -1.0f, inf,
                           -inf, 1e-30f, -1e-30f, 1e30f, 3.14159265f};
    for (float y : edges) {
        EXPECT_EQ(Atan(y), static_cast<float>(atanl(y))) << y;
        // 0.0 and -0.0 compare equal, so the sign needs a check of its own.
        EXPECT_EQ(std::signbit(Atan(y)), std::signbit(y)) << y;
        for (float x : edges) {
            const float ours = Atan2(y, x);
            const float exact = static_cast<float>(atan2l(y, x));
            EXPECT_EQ(ours, exact) << y << ", " << x;
            EXPECT_EQ(std::signbit(ours), std::signbit(exact)) << y << ", " << x;
        }
    }
    EXPECT_TRUE(std::signbit(Sin(-0.0f)));
    EXPECT_EQ(Cos(0.0f), 1.0f);
    // NaN equals nothing, itself included, so it has to be asked for with isnan.
    EXPECT_TRUE(std::isnan(Sin(inf)));
    EXPECT_TRUE(std::isnan(Cos(std::nanf(""))));
}

}  // namespace
}  // namespace Vostrel
