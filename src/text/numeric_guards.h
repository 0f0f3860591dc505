// Defined conversions for values that may be NaN, infinite or out of range
// (a hand-edited saved-inputs file can hold any of them).
#pragma once
#include <cmath>
#include <limits>

namespace vormik {

// A double as single precision; out-of-range values become infinities, NaN stays NaN.
inline float to_single(double x) {
  constexpr double kMax = std::numeric_limits<float>::max();
  if (std::isnan(x)) return std::numeric_limits<float>::quiet_NaN();
  if (x > kMax) return std::numeric_limits<float>::infinity();
  if (x < -kMax) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(x);
}

// A whole value as int, clamped into [lo, hi]; NaN gives fallback.
inline int to_int_clamped(double x, int lo, int hi, int fallback = 0) {
  if (std::isnan(x)) return fallback;
  if (x <= lo) return lo;
  if (x >= hi) return hi;
  return static_cast<int>(x);
}

}  // namespace vormik
