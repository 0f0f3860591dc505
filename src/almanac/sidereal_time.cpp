#include "almanac/sidereal_time.h"

#include <cmath>

#include "almanac/angle_helpers.h"

namespace vormik {

double day_count_from_1950(double month, double year, double day) {
  // Years begin in March so that February's length drops out.
  const double m = month >= 3 ? month + 1 : month + 13;
  const double y = month >= 3 ? year : year - 1;
  return std::floor(365.25 * y) + std::floor(30.6 * m) - 712301 + day;
}

SiderealResult compute_sidereal_time(double gmt_hours, double gmt_day, double month, double year,
                                     double longitude_deg) {
  // Aries, then the mean elements in a fixed order, then the Sun's vector.
  SiderealResult result;
  SiderealState& s = result.sidereal;
  MeanElements& e = result.elements;

  s.day_count = day_count_from_1950(month, year, gmt_day);
  const double mean_sidereal_0h = normalize_hours(0.0657098242 * s.day_count);
  // The equation of the equinoxes follows the Moon's node, regressing 0.05295° a day.
  const double sidereal_0h = normalize_hours(mean_sidereal_0h + 6.6717 -
                                             0.00029 * std::sin((372 - 0.05295 * s.day_count) * DEG));
  s.gha_aries_0h = 15 * sidereal_0h;
  s.gha_aries = normalize_degrees(gmt_hours * SIDEREAL_DEGREES_PER_HOUR + s.gha_aries_0h);
  s.lha_aries = normalize_degrees(s.gha_aries - longitude_deg);

  const double d = s.day_count - 18262.5 + gmt_hours / 24;
  const double t = d / 36525 + 1;
  s.days_from_j2000 = d;
  s.centuries_from_1900 = t;

  e.moon_mean_longitude_deg = 13.17639643 * d + 218.31624;
  e.moon_mean_anomaly_rad = (13.06499295 * d + 134.96292) * DEG;
  e.moon_argument_of_latitude_rad = (13.22935027 * d + 93.27276) * DEG;
  e.sun_mean_longitude_deg = 0.985647348 * d + 280.46592;
  e.moon_mean_elongation_rad = (e.moon_mean_longitude_deg - e.sun_mean_longitude_deg) * DEG;
  e.sun_mean_anomaly_rad = (0.9856 * d - 2.47464) * DEG;
  e.venus_mean_anomaly_rad = (1.60213022 * d + 50.40828) * DEG;
  e.venus_argument_rad = (1.60214407 * d + 105.29928) * DEG;
  e.mars_mean_anomaly_rad = (0.52402078 * d + 19.38816) * DEG;
  e.mars_argument_rad = (0.524050085 * d + 305.88984) * DEG;
  e.jupiter_mean_longitude_deg = 0.083091215 * d + 32.25888;
  e.jupiter_mean_anomaly_rad = (0.08309121 * d + 20.35116) * DEG;
  e.saturn_mean_longitude_deg = 0.033459736 * d + 47.9862;
  e.saturn_mean_anomaly_rad = (0.033459736 * d + 317.87532) * DEG;
  e.venus_mean_longitude_deg = 1.602169 * d + 181.97928;
  e.mars_mean_longitude_deg = 0.524071181 * d - 4.55292;
  e.moon_node_longitude_deg = e.moon_mean_longitude_deg - e.moon_argument_of_latitude_rad / DEG;
  const double node = e.moon_node_longitude_deg * DEG;
  e.obliquity_rad = (std::cos(node) / 400 - 0.013056 * t + 23.4522222) * DEG;
  e.nutation_in_longitude_deg = 0.0047222 * std::sin(node);

  // Geocentric Sun for the planets: equation of centre and radius vector.
  const double m = e.sun_mean_anomaly_rad;
  const double sin_m = std::sin(m);
  const double centre = 1.919 * sin_m + 0.02 * std::sin(2 * m) - 0.00472 * t * sin_m -
                        0.00194 * std::cos(m - e.jupiter_mean_anomaly_rad);
  const double sun_longitude = normalize_degrees(e.sun_mean_longitude_deg) - e.nutation_in_longitude_deg + centre;
  const double radius = 1.00014 - 0.01675 * std::cos(m) - 0.00014 * std::cos(2 * m);
  const double sin_longitude = std::sin(sun_longitude * DEG);
  e.sun_x_au = radius * std::cos(sun_longitude * DEG);
  e.sun_y_au = radius * sin_longitude * std::cos(e.obliquity_rad);
  e.sun_z_au = radius * sin_longitude * std::sin(e.obliquity_rad);
  return result;
}

}  // namespace vormik
