// The full-turn angle of the almanac's "arctan(p / q) + 90, plus 180 when q > 0"
// construction, with the limit taken when the divisor is exactly zero.
#pragma once
#include <cmath>

#include "almanac/angle_helpers.h"

namespace vormik {

// Angle from arctan(p / q) in degrees + 90, plus 180 when q > 0.
//
// Given:
//   p, q   numerator and divisor (any common unit)
// Returned:
//   degrees, 0 … 360. For q = 0 the limit of the formula: 0 when p ≥ 0, 180
//   when p < 0 (p = q = 0 has no limit and gives 0). NaN in gives NaN out.
//   Inline: it sits on the path of every body's place and azimuth.
inline double quadrant_angle(double p, double q) {
  // Approaching q = 0 from either side gives the same angle modulo 360.
  if (q == 0) return p < 0 ? 180 : 0;
  return fix_right_ascension_quadrant(std::atan(p / q) / DEG + 90, q);
}

}  // namespace vormik
