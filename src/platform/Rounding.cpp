#include "platform/Rounding.h"

#include <cmath>
#include <limits>

namespace Vostrel::Util {

int RoundToInt(float value) {
    if (std::isnan(value)) {
        return 0;
    }
    // Every float at or above 2^23 is already whole, and below that x - floor(x) is exact, so
    // the comparison with one half is exact too.
    const float down = std::floor(value);
    const float fraction = value - down;
    float rounded = down;
    if (fraction > 0.5f) {
        rounded = down + 1.0f;
    } else if (fraction == 0.5f) {
        rounded = std::fmod(down, 2.0f) == 0.0f ? down : down + 1.0f;
    }
    // 2^31 is exactly representable; the largest float below it (2147483520) fits in int.
    if (rounded >= 2147483648.0f) {
        return std::numeric_limits<int>::max();
    }
    if (rounded < -2147483648.0f) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(rounded);
}

}  // namespace Vostrel::Util
