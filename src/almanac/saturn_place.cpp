#include "almanac/saturn_place.h"

#include <cmath>

#include "almanac/angle_helpers.h"
#include "almanac/planet_place.h"

namespace vormik {

EclipticPlace saturn_heliocentric_place(const SiderealState& sidereal, const MeanElements& e) {
  // Equation of the centre and the great inequality with Jupiter.
  const double t = sidereal.centuries_from_1900;
  const double mj = e.jupiter_mean_anomaly_rad, ms = e.saturn_mean_anomaly_rad;
  const double ls = e.saturn_mean_longitude_deg * DEG;
  const double sin_ms = std::sin(ms), cos_ms = std::cos(ms);
  const double sin_2ms = std::sin(2 * ms), cos_2ms = std::cos(2 * ms), sin_3ms = std::sin(3 * ms);
  const double great = 2 * mj - 5 * ms;  // the near 5:2 resonance
  const double sin_great = std::sin(great), cos_great = std::cos(great);
  const double sin_2j4s = std::sin(2 * mj - 4 * ms), cos_2j4s = std::cos(2 * mj - 4 * ms);
  const double sin_2j6s = std::sin(2 * mj - 6 * ms), cos_2j6s = std::cos(2 * mj - 6 * ms);
  const double sin_j_s = std::sin(mj - ms);

  const double sum = 6.40139 * sin_ms + 1.39278 * t - 0.746944 * cos_great + 0.696389 +
                     0.32694 * sin_great - 0.22944 * cos_2j4s + 0.222778 * sin_2ms +
                     0.118056 * std::sin(mj - 2 * ms) - t / 15.7205 * cos_ms - 0.0425 * cos_2j6s -
                     0.039444 * t * sin_ms - 0.031667 * cos_ms + 0.028056 * t * sin_great -
                     0.01944 * std::cos(2 * ls) + 0.01861 * std::sin(2 * ls) + 0.018333 * sin_2j6s +
                     t / 60 * cos_great + std::sin(mj - 3 * ms) / 87.8 + sin_3ms / 92.308 +
                     0.0086111 * sin_j_s + 0.0086111 * std::sin(2 * (mj - ms)) -
                     0.008056 * std::cos(2 * mj - 3 * ms);
  EclipticPlace place;
  place.longitude = normalize_degrees(sum + e.saturn_mean_longitude_deg) - e.nutation_in_longitude_deg;
  place.latitude = 2.30472 * sin_ms - 0.92944 * cos_ms - 0.0525 * cos_2ms + 0.128333 * sin_2ms + 0.051389 +
                   0.021944 * t * cos_ms - cos_2j4s / 50.704 + 0.012778 * sin_2j6s - cos_2j6s / 80 +
                   0.008056 * sin_3ms;
  place.radius = 9.55774 - 0.53252 * cos_ms - 0.01878 * sin_2j4s - 0.01482 * cos_2ms + 0.00817 * sin_j_s;
  return place;
}

BodyPlace compute_saturn_place(const SiderealState& sidereal, const MeanElements& elements) {
  // Heliocentric theory, then the shared geocentric steps and Saturn's corrections.
  return place_planet(saturn_heliocentric_place(sidereal, elements), sidereal, elements, 0.00313, 0.00066);
}

}  // namespace vormik
