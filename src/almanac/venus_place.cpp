#include "almanac/venus_place.h"

#include <cmath>

#include "almanac/angle_helpers.h"
#include "almanac/planet_place.h"

namespace vormik {

EclipticPlace venus_heliocentric_place(const SiderealState& sidereal, const MeanElements& e) {
  // Equation of the centre, reduction to the ecliptic and two Earth terms.
  const double t = sidereal.centuries_from_1900;
  const double mv = e.venus_mean_anomaly_rad, uv = e.venus_argument_rad, ms = e.sun_mean_anomaly_rad;
  const double sin_mv = std::sin(mv);
  const double sum = 0.7816667 * sin_mv - 0.05027778 * std::sin(2 * uv) - t / 180 * sin_mv +
                     std::sin(2 * mv) / 300 - std::cos(2 * (ms - mv)) / 360 +
                     0.001944 * std::cos(3 * (ms - mv));
  EclipticPlace place;
  place.longitude = normalize_degrees(e.venus_mean_longitude_deg) - e.nutation_in_longitude_deg + sum;
  place.latitude = 3.393056 * std::sin(uv) + 0.0461 * sin_mv * std::cos(uv);
  place.radius = 0.72335 - 0.00493 * std::cos(mv);
  return place;
}

BodyPlace compute_venus_place(const SiderealState& sidereal, const MeanElements& elements) {
  // Heliocentric theory, then the shared geocentric steps and Venus's corrections.
  return place_planet(venus_heliocentric_place(sidereal, elements), sidereal, elements, 0.00236, -0.00001);
}

}  // namespace vormik
