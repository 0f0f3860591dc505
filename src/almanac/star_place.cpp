#include "almanac/star_place.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "almanac/angle_helpers.h"
#include "almanac/sidereal_time.h"

namespace vormik {

double star_k_of(double month, double year) {
  // Fraction of the four-year cycle (0 in a leap year) shifted so that the
  // day number counts from the same origin in every year.
  const double f = year / 4 - std::floor(year / 4);
  if (month > 2) return f + 3;
  return f == 0 ? 2 : f + 1;
}

StarDateTerms star_date_terms(double gmt_hours, double gmt_day, double month, double year) {
  StarDateTerms date;
  const double n = std::floor(30.56 * month) + gmt_day;
  const double k = star_k_of(month, year);
  date.years_since_epoch = (year - 1969.1) + (n - k) / 365.25;
  date.theta_deg = ((n - k) * 360 + 25986) / 365.25;
  date.cos_theta = std::cos(date.theta_deg * DEG);
  date.rotation_deg = SIDEREAL_DEGREES_PER_HOUR * gmt_hours;
  return date;
}

namespace {

// Step 1: the GHA, and the declination's argument (e + ΔD / 360) × DEG in radians.
double star_hour_angle(const StarDateTerms& date, double star_sha_number, double star_dec_number, BodyPlace& place) {
  // Corrections in units of 1/360 degree added to the packed catalogue angles.
  const double s = star_sha_number;
  const double e = star_dec_number;
  const double t = date.years_since_epoch;
  const double theta = date.theta_deg;
  const double k1 = std::trunc(s / 360);
  const double k2 = std::trunc(e / 360);
  const double node = (19 * t - s) * DEG;  // A: the Moon's node, about 19° a year

  const double sin_s = std::sin(s * DEG), cos_s = std::cos(s * DEG);
  const double sin_e = std::sin(e * DEG), cos_e = std::cos(e * DEG);
  const double tan_e = std::tan(e * DEG);
  const double sin_theta_s = std::sin((theta + s) * DEG), cos_theta_s = std::cos((theta + s) * DEG);
  const double sin_node = std::sin(node), cos_node = std::cos(node);

  const double dh = 0.8 * cos_node * tan_e + 2 * t * sin_s * tan_e - (93 - k1) * t / 50 -
                    2 * cos_theta_s / cos_e;
  place.gha = normalize_degrees(dh / 360 + theta + date.rotation_deg + s);
  const double dd = 2 * sin_theta_s * sin_e + 0.8 * sin_node + 2 * t * cos_s - k2 * t / 50 +
                    0.8 * cos_e * date.cos_theta;
  return (e + dd / 360) * DEG;
}

// Steps 2 and 3: the declination brought back into −90 … 90 by an arc sine of its sine.
double star_declination_sine(double declination_argument) { return std::sin(declination_argument); }
void star_declination(double declination_sine, BodyPlace& place) {
  place.declination = safe_arcsin(declination_sine) / DEG;
}

}  // namespace

BodyPlace compute_star_place(const StarDateTerms& date, double star_sha_number, double star_dec_number) {
  BodyPlace place;
  const double argument = star_hour_angle(date, star_sha_number, star_dec_number, place);
  star_declination(star_declination_sine(argument), place);
  return place;
}

void compute_star_places(const StarDateTerms& date, std::span<const StarRow* const> stars,
                         std::span<BodyPlace> places) {
  // Step by step for every star: the stars are independent, so the processor
  // overlaps their steps instead of waiting out each star's chain.
  std::array<double, STAR_COUNT> step{};
  const size_t n = std::min({stars.size(), places.size(), step.size()});
  for (size_t i = 0; i < n; ++i)
    step[i] = star_hour_angle(date, stars[i]->star_sha_number, stars[i]->star_dec_number, places[i]);
  for (size_t i = 0; i < n; ++i) step[i] = star_declination_sine(step[i]);
  for (size_t i = 0; i < n; ++i) star_declination(step[i], places[i]);
}

}  // namespace vormik
