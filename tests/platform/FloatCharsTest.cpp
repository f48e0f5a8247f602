/*
 * Holds the project's own float printing to the text of std::to_chars, character for character, in
 * shortest and scientific form. Hard values and random bit patterns go through both routes, NaN
 * excepted, and the texts that differ are counted. A separate test wants an error from a buffer
 * that is too small, and runs even where the library cannot print floats.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "platform/FloatChars.h"
#include "platform/Random.h"

namespace Vostrel {
namespace {

template <typename T>
std::string Own(T value, FloatForm form) {
    char buf[64];
    const auto r = detail::OwnFloatToChars(buf, buf + sizeof buf, value, form);
    EXPECT_EQ(r.ec, std::errc());
    return std::string(buf, r.ptr);
}

template <typename T>
std::string Standard(T value, FloatForm form) {
    char buf[64];
    const auto r = form == FloatForm::Scientific
                       ? std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific)
                       : std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

// Bits must be as wide as T, because sizeof(T) bytes are read from it: 64 bits for double, 32 for
// float. Copying bytes avoids the undefined behaviour of reading an integer through a float
// pointer.
template <typename T, typename Bits>
T FromBits(Bits bits) {
    T value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Values where shortest printing is hard: powers of two (lopsided rounding intervals), the
// ends of the range, subnormals, decimals that look short, integers around the fixed/scientific
// changeover, and what the game writes (volumes, multipliers, times).
template <typename T>
std::vector<T> EdgeValues() {
    using Limits = std::numeric_limits<T>;
    // Constants are rounded to T first, so the float run tests 123456792 where the double run
    // tests 123456789. The negative zero keeps its sign in both.
    std::vector<T> values = {0,
                             -0.0f,
                             1,
                             -1,
                             Limits::min(),
                             Limits::max(),
                             Limits::lowest(),
                             Limits::denorm_min(),
                             Limits::epsilon(),
                             Limits::infinity(),
                             -Limits::infinity(),
                             static_cast<T>(0.1),
                             static_cast<T>(0.2),
                             static_cast<T>(0.3),
                             static_cast<T>(1.5),
                             static_cast<T>(2.75),
                             static_cast<T>(123456789),
                             static_cast<T>(1e-5),
                             static_cast<T>(1e-4),
                             static_cast<T>(1.25e-4),
                             static_cast<T>(9.5367431640625e-07)};
    // For float, e starts at -149. That first step asks for 2^-150, half the smallest subnormal,
    // and rounds to zero; the next gives denorm_min, and the last 2^127.
    for (int e = Limits::min_exponent - Limits::digits; e <= Limits::max_exponent; ++e) {
        values.push_back(std::ldexp(static_cast<T>(1), e - 1));
    }
    for (int e = Limits::min_exponent10; e <= Limits::max_exponent10; ++e) {
        for (T mantissa : {1.0, 1.5, 9.999, 2.5}) {
            values.push_back(static_cast<T>(mantissa * std::pow(10.0, e)));
        }
    }
    for (int n = 0; n < 2000; ++n) {
        values.push_back(static_cast<T>(n) / 100);
        values.push_back(static_cast<T>(n) * 1000);
    }
    return values;
}

template <typename T, typename Bits>
void CompareWithStandard(int randomCount) {
    std::vector<T> values = EdgeValues<T>();
    Random rng(20261224);
    for (int i = 0; i < randomCount; ++i) {
        // Random bits reach all exponents alike, which evenly spread numbers would not. For float
        // the cast keeps the low 32 bits.
        values.push_back(FromBits<T>(static_cast<Bits>(rng.NextU64())));
    }
    int mismatches = 0;
    for (T value : values) {
        if (std::isnan(value)) {
            continue;
        }
        for (FloatForm form : {FloatForm::Shortest, FloatForm::Scientific}) {
            const std::string own = Own(value, form);
            const std::string standard = Standard(value, form);
            // The count rises only when the texts differ, as && stops early otherwise. Ten
            // mismatches are shown in full; later ones appear only in the total.
            if (own != standard && ++mismatches <= 10) {
                ADD_FAILURE() << "own " << own << " standard " << standard;
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
// Standard is a template, so its floating-point calls are instantiated only if these two tests are
// compiled in.
TEST(FloatChars, DoublesMatchTheStandardLibrary) {
    CompareWithStandard<double, std::uint64_t>(50000);
}

TEST(FloatChars, FloatsMatchTheStandardLibrary) {
    CompareWithStandard<float, std::uint32_t>(50000);
}
#endif

TEST(FloatChars, ReportsATooSmallBuffer) {
    // 0.125 takes five characters, two more than fit here.
    char buf[3];
    EXPECT_EQ(detail::OwnFloatToChars(buf, buf + sizeof buf, 0.125, FloatForm::Shortest).ec,
              std::errc::value_too_large);
}

}  // namespace
}  // namespace Vostrel
