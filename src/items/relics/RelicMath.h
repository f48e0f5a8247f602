#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/GameClock.h"

namespace Vostrel::RelicMath {

// A product of whole numbers as the int the game carries, formed in 64 bits and held at the
// ends of int rather than wrapping: a relic far past its intended level must not turn a big
// hit into a negative one.
inline int Saturate(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}
inline int SaturatedProduct(std::int64_t a, std::int64_t b) {
    // |a|, |b| below 2^32 keep the 64-bit product exact; anything larger is held anyway.
    constexpr std::int64_t kLimit = std::int64_t{1} << 32;
    if (a > kLimit || a < -kLimit || b > kLimit || b < -kLimit) {
        return (a < 0) != (b < 0) ? std::numeric_limits<int>::min()
                                  : std::numeric_limits<int>::max();
    }
    return Saturate(a * b);
}

// The shortest wait a timed relic keeps: one physics step. Formulas that reach zero or less at
// high levels would otherwise fire every frame (or spin without ever yielding).
inline float ClampWait(float seconds) {
    return std::max(seconds, GameClock::kDefaultFixedDeltaTime);
}

}  // namespace Vostrel::RelicMath
