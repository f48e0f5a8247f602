#pragma once

namespace Vostrel::Util {

// The game's one rule for turning a real number into a whole one: the nearest integer, halves
// to the even neighbour (2.5 -> 2, 3.5 -> 4, 27.5 -> 28, -2.5 -> -2), on the single-precision
// value as given. It never depends on the floating-point rounding mode.
//
// Out-of-range input never reaches an undefined conversion: NaN gives 0, and values whose
// rounded result lies beyond int saturate to INT_MAX or INT_MIN (infinities included).
int RoundToInt(float value);

}  // namespace Vostrel::Util
