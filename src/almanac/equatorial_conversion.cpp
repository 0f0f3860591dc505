#include "almanac/equatorial_conversion.h"

#include <cmath>

#include "almanac/angle_helpers.h"
#include "almanac/quadrant_angle.h"

namespace vormik {

Rectangular ecliptic_to_equatorial(double beta, double lambda, double r, double epsilon) {
  // Rotation about the equinox direction by the obliquity.
  const double b = beta * DEG, l = lambda * DEG;
  const double cos_b = std::cos(b), sin_b = std::sin(b);
  const double sin_l = std::sin(l);
  const double cos_eps = std::cos(epsilon), sin_eps = std::sin(epsilon);
  Rectangular v;
  v.x = r * cos_b * std::cos(l);
  v.y = r * (cos_b * sin_l * cos_eps - sin_b * sin_eps);
  v.z = r * (cos_b * sin_l * sin_eps + sin_b * cos_eps);
  return v;
}

EquatorialPlace rectangular_to_place(const Rectangular& v, double gha_aries) {
  // Hour angle from the x/y quadrant, declination from the z share of the length.
  EquatorialPlace place;
  place.sha = quadrant_angle(v.x, v.y);
  const double length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  place.declination = length > 0 ? safe_arcsin(v.z / length) / DEG : 0;
  place.gha = normalize_degrees(place.sha + gha_aries);
  return place;
}

}  // namespace vormik
