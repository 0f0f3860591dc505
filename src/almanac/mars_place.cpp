#include "almanac/mars_place.h"

#include <cmath>

#include "almanac/angle_helpers.h"
#include "almanac/planet_place.h"

namespace vormik {

EclipticPlace mars_heliocentric_place(const SiderealState& sidereal, const MeanElements& e) {
  // Three-term equation of the centre, reduction to the ecliptic and a Jupiter term.
  const double t = sidereal.centuries_from_1900;
  const double mm = e.mars_mean_anomaly_rad, um = e.mars_argument_rad, mj = e.jupiter_mean_anomaly_rad;
  const double sin_mm = std::sin(mm);
  const double cos_mm = std::cos(mm), cos_2mm = std::cos(2 * mm), cos_3mm = std::cos(3 * mm);
  const double sum = 10.68083333 * sin_mm + 0.621666666 * std::sin(2 * mm) + 0.050277778 * std::sin(3 * mm) -
                     0.014444444 * std::sin(2 * um) + 0.010277778 * t * sin_mm -
                     0.006111111 * std::cos(mm - 2 * mj);
  EclipticPlace place;
  place.longitude = normalize_degrees(e.mars_mean_longitude_deg) - e.nutation_in_longitude_deg + sum;
  place.latitude = 1.834166667 * std::sin(um) + 0.17277778 * std::sin(mm - um) +
                   0.17083333 * std::sin(mm + um) + std::sin(2 * mm + um) / 56.25;
  place.radius = 1.53031 - 0.00047 * cos_3mm - 0.0066 * cos_2mm - 0.1417 * cos_mm;
  return place;
}

BodyPlace compute_mars_place(const SiderealState& sidereal, const MeanElements& elements) {
  // Heliocentric theory, then the shared geocentric steps and Mars's corrections.
  return place_planet(mars_heliocentric_place(sidereal, elements), sidereal, elements, 0.00805, 0.0029);
}

}  // namespace vormik
