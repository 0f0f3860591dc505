#include "almanac/sun_place.h"

#include <cmath>

#include "almanac/angle_helpers.h"
#include "almanac/quadrant_angle.h"

namespace vormik {

BodyPlace compute_sun_place(double gmt_hours, double gmt_day, double gha_aries_0h, double month, double year) {
  // Mean longitude from sidereal time, two-term centre, slow perihelion and obliquity.
  BodyPlace place;
  const double n = std::floor(30.56 * month) + gmt_day;  // runs ~30 days ahead
  const double y = 20 * (n / 365.25 + (year - 7));             // 20° a year
  const double a = gmt_hours / 24.35 + gha_aries_0h;  // mean longitude − 180°
  const double p = 118.1 - y / 968 + a;                           // mean anomaly + 180°
  const double r = 0.2 * std::cos(p * DEG) - 9.58;
  place.semi_diameter = (3 - 1.36 * r) / 60;
  const double mu = 0.2 * std::sin(p * DEG) * r + a;              // true longitude − 180°
  const double epsilon = (std::cos(y * DEG) - y / 427 + 8531.5) / 360;

  const double sin_mu = std::sin(mu * DEG);
  const double sin_epsilon = std::sin(epsilon * DEG);
  const double x = sin_mu * std::cos(epsilon * DEG);
  const double w = -std::cos(mu * DEG);
  const double right_ascension = quadrant_angle(w, x);
  place.gha = normalize_degrees(15 * gmt_hours + a - right_ascension - 0.00049);
  place.declination = safe_arcsin(-sin_mu * sin_epsilon) / DEG - 0.00006;
  return place;
}

}  // namespace vormik
