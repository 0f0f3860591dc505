#include "almanac/angle_helpers.h"

#include <cmath>

#include "text/numeric_guards.h"

namespace vormik {

double pi_constant() { return 4 * std::atan(1.0); }
double deg_constant() { return std::atan(1.0) / 45; }


double round_even(double x) { return std::nearbyint(x); }


DayMonth split_day_month(double n) {
  DayMonth dm;
  dm.day = std::floor(n / 100);
  dm.month = n - 100 * dm.day;
  return dm;
}

double hhmmss_to_hours(double v) {
  const double a = std::fabs(v) / 100;
  return sgn(v) * (std::floor(a / 100) + (std::floor(a) / 100 - std::floor(a / 100)) / 0.6 + (a - std::floor(a)) / 36);
}

Hhmmss hours_to_hhmmss(double x) {
  Hhmmss r;
  const double s = sgn(x);
  const double y = std::fabs(x);
  double h = std::floor(y);
  const double f = (y - h) + 1e-8;
  double m = std::floor(f * 60);
  double sec = round_even(60 * (f * 60 - m));
  if (sec == 60) {
    sec = 0;
    m += 1;
  }
  if (m == 60) {
    m = 0;
    h += 1;
  }
  r.hours = h;
  r.minutes = m;
  r.seconds = sec;
  r.packed = std::floor(h * 10000 + 100 * m + sec) * s;
  return r;
}

HhMm hours_to_hh_mm(double x) {
  HhMm r;
  const double y = std::fabs(x);
  r.hours = std::floor(y);
  r.minutes = round_even((y - r.hours) * 60);
  if (r.minutes == 60) {
    r.minutes = 0;
    r.hours += 1;
  }
  return r;
}

double ddmm_to_degrees(double v) {
  const double a = std::fabs(v) / 100;
  return sgn(v) * (std::floor(a) + (a - std::floor(a)) / 0.6);
}




double normalize_hours(double x) {
  const double q = x / 24;
  const double r = q - std::floor(q);
  return std::floor(r * 24000000000000.0 + 0.5) / 1000000000000.0;
}

double safe_arcsin(double x) {
  if (x > 0.9999999999999999) return 2 * std::atan(1.0);
  if (x < -0.9999999999999999) return -2 * std::atan(1.0);
  return std::atan(x / std::sqrt(1 - x * x));
}

double safe_arccos(double x) { return 2 * std::atan(1.0) - safe_arcsin(x); }

double fix_right_ascension_quadrant(double a, double q) { return q > 0 ? a + 180 : a; }

}  // namespace vormik
