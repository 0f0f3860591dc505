#include "almanac/moon_place.h"

#include <cmath>

#include "almanac/angle_helpers.h"

namespace vormik {

namespace {
constexpr double kEarthRadiiPerAu = 23454.8;
}

EclipticPlace moon_ecliptic_place(const MeanElements& e) {
  // Periodic terms summed in a fixed order, largest first.
  const double mp = e.moon_mean_anomaly_rad;
  const double f = e.moon_argument_of_latitude_rad;
  const double d = e.moon_mean_elongation_rad;
  const double m = e.sun_mean_anomaly_rad;
  const double d2 = 2 * d, mp2 = 2 * mp, f2 = 2 * f;
  const double mp_minus_f = mp - f, mp_plus_f = mp + f;

  const double longitude_sum =
      6.289 * std::sin(mp) - 1.2739 * std::sin(mp - d2) + 0.65833 * std::sin(d2) +
      0.21361 * std::sin(mp2) - 0.1856 * std::sin(m) - 0.1144 * std::sin(f2) -
      0.05889 * std::sin(mp2 - d2) - 0.05722 * std::sin(mp - d2 + m) + 0.05333 * std::sin(d2 + mp) +
      0.04583 * std::sin(d2 - m) + 0.04111 * std::sin(mp - m) - 0.03472 * std::sin(d) -
      0.03056 * std::sin(mp + m) - 0.015278 * std::sin(f2 - d2) - 0.0125 * std::sin(f2 + mp) +
      std::sin(mp - f2) / 90 - 0.01056 * std::sin(mp - 2 * d2) + std::sin(3 * mp) / 100 -
      0.00861 * std::sin(mp2 - 2 * d2) + 0.007778 * std::sin(mp - m - d2) - std::sin(d2 + m) / 150 +
      0.0052778 * std::sin(mp - d) + std::sin(d + m) / 200;

  const double latitude_sum =
      5.1281 * std::sin(f) + 0.28056 * std::sin(mp_plus_f) + std::sin(mp_minus_f) / 3.6 -
      0.17333 * std::sin(f - d2) - 0.055278 * std::sin(mp_minus_f - d2) -
      0.046389 * std::sin(mp_plus_f - d2) + 0.0325 * std::sin(f + d2) + 0.0172 * std::sin(mp2 + f) +
      0.009167 * std::sin(mp_minus_f + d2) + std::sin(mp2 - f) / 112.5 - std::sin(m - d2 + f) / 120 -
      std::sin(mp2 - d2 + f) / 225 + std::sin(mp_plus_f + d2) / 240;

  EclipticPlace place;
  place.longitude = normalize_degrees(e.moon_mean_longitude_deg) - e.nutation_in_longitude_deg + longitude_sum;
  place.latitude = latitude_sum;
  place.radius = (60.3629 - 3.27746 * std::cos(mp) - 0.57994 * std::cos(mp - d2) -
                  0.46357 * std::cos(d2) - 0.08904 * std::cos(mp2)) /
                 kEarthRadiiPerAu;
  return place;
}

BodyPlace compute_moon_place(const SiderealState& sidereal, const MeanElements& elements) {
  // Geocentric place from the series, then the two fixed corrections.
  const EclipticPlace ecliptic = moon_ecliptic_place(elements);
  const Rectangular v =
      ecliptic_to_equatorial(ecliptic.latitude, ecliptic.longitude, ecliptic.radius, elements.obliquity_rad);
  const EquatorialPlace equatorial = rectangular_to_place(v, sidereal.gha_aries);
  BodyPlace place;
  place.gha = normalize_degrees(equatorial.gha - 0.01094);
  place.declination = equatorial.declination + static_cast<double>(0.000603f);
  place.horizontal_parallax = std::atan((1 / kEarthRadiiPerAu) / ecliptic.radius) / DEG;
  return place;
}

}  // namespace vormik
