#include "almanac/quadrant_angle.h"

#include <cmath>

#include "almanac/angle_helpers.h"

namespace vormik {

double quadrant_angle(double p, double q) {
  // Approaching q = 0 from either side gives the same angle modulo 360.
  if (q == 0) return p < 0 ? 180 : 0;
  return fix_right_ascension_quadrant(std::atan(p / q) / DEG + 90, q);
}

}  // namespace vormik
