#include "almanac/jupiter_place.h"

#include <cmath>

#include "almanac/angle_helpers.h"
#include "almanac/planet_place.h"

namespace vormik {

EclipticPlace jupiter_heliocentric_place(const SiderealState& sidereal, const MeanElements& e) {
  // Equation of the centre and the great inequality with Saturn.
  const double t = sidereal.centuries_from_1900;
  const double mj = e.jupiter_mean_anomaly_rad, ms = e.saturn_mean_anomaly_rad;
  const double sin_mj = std::sin(mj), cos_mj = std::cos(mj);
  const double cos_2mj = std::cos(2 * mj);
  const double great = 2 * mj - 5 * ms;  // the near 5:2 resonance
  const double sum = 5.537222 * sin_mj + 1.3952778 * t + 0.6975 + 0.303611 * std::cos(great) +
                     std::sin(2 * mj) / 5.99 - 0.133056 * std::sin(great) - 0.051389 * std::sin(2 * (mj - ms)) +
                     0.038056 * std::sin(3 * mj - 5 * ms) - 0.036389 * std::sin(mj - 2 * ms) +
                     0.02194 * std::cos(mj - ms) - 0.02111 * std::cos(2 * (mj - ms)) -
                     0.020556 * t * cos_mj + t / 52.94 * sin_mj + std::cos(2 * mj - 3 * ms) / 54.55 +
                     0.0175 * std::cos(3 * mj - 5 * ms);
  EclipticPlace place;
  place.longitude = normalize_degrees(sum + e.jupiter_mean_longitude_deg - e.nutation_in_longitude_deg);
  place.latitude = -1.3033 * cos_mj + sin_mj / 13.9 + 0.063056 * (1 - cos_2mj);
  place.radius = 5.20883 - 0.25122 * cos_mj - 0.00604 * cos_2mj;
  return place;
}

BodyPlace compute_jupiter_place(const SiderealState& sidereal, const MeanElements& elements) {
  // Heliocentric theory, then the shared geocentric steps and Jupiter's corrections.
  return place_planet(jupiter_heliocentric_place(sidereal, elements), sidereal, elements, 0.0041, 0.00806);
}

}  // namespace vormik
