#include "sky.h"

#include <swephexp.h>

#include <cmath>

namespace accuracy {

double julian_day(int year, int month, int day, double hours) {
  return swe_julday(year, month, day, hours, SE_GREG_CAL);
}

CalendarDate calendar_date(double jd_midnight) {
  CalendarDate date;
  double hours = 0;
  swe_revjul(jd_midnight, SE_GREG_CAL, &date.year, &date.month, &date.day, &hours);
  return date;
}

double greenwich_apparent_sidereal_deg(double jd_ut) { return wrap_360(swe_sidtime(jd_ut) * 15); }

double gha_from_right_ascension(double ra_deg, double gast_deg) { return wrap_360(gast_deg - ra_deg); }

double wrap_360(double degrees) {
  const double r = std::fmod(degrees, 360.0);
  return r < 0 ? r + 360 : r;
}

double wrap_180(double degrees) {
  const double r = wrap_360(degrees);
  return r >= 180 ? r - 360 : r;
}

Horizontal horizontal_of(double gha_deg, double declination_deg, double latitude_deg, double longitude_west_deg) {
  const double lha = (gha_deg - longitude_west_deg) * kRadPerDeg;
  const double dec = declination_deg * kRadPerDeg, lat = latitude_deg * kRadPerDeg;
  // East, north and up components of the direction in the observer's horizon.
  const double east = -std::cos(dec) * std::sin(lha);
  const double north = std::cos(lat) * std::sin(dec) - std::sin(lat) * std::cos(dec) * std::cos(lha);
  const double up = std::sin(lat) * std::sin(dec) + std::cos(lat) * std::cos(dec) * std::cos(lha);
  Horizontal h;
  h.altitude_deg = std::atan2(up, std::hypot(east, north)) / kRadPerDeg;
  h.azimuth_deg = wrap_360(std::atan2(east, north) / kRadPerDeg);
  return h;
}

double separation_arcmin(double gha1_deg, double dec1_deg, double gha2_deg, double dec2_deg) {
  // Haversine form: exact for the small angles that matter here.
  const double d_dec = (dec2_deg - dec1_deg) * kRadPerDeg;
  const double d_gha = (gha2_deg - gha1_deg) * kRadPerDeg;
  const double a = std::pow(std::sin(d_dec / 2), 2) +
                   std::cos(dec1_deg * kRadPerDeg) * std::cos(dec2_deg * kRadPerDeg) * std::pow(std::sin(d_gha / 2), 2);
  return 2 * std::asin(std::sqrt(std::fmin(1.0, a))) / kRadPerDeg * 60;
}

}  // namespace accuracy
