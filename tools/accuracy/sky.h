// The measuring tool's own conversions: Greenwich sidereal time, right
// ascension to Greenwich hour angle, the horizontal coordinates of a place and
// the angle between two places.
#pragma once

namespace accuracy {

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kRadPerDeg = kPi / 180;

// Julian day of a Gregorian calendar date and hours of that day (any time scale).
double julian_day(int year, int month, int day, double hours);

struct CalendarDate {
  int year = 0, month = 0, day = 0;
};
// The Gregorian date of a Julian day that falls at 0 h.
CalendarDate calendar_date(double jd_midnight);

// Greenwich apparent sidereal time, degrees 0 … 360, for a Julian day in UT1
// (the Swiss Ephemeris' sidereal time with the equation of the equinoxes).
double greenwich_apparent_sidereal_deg(double jd_ut);

// Greenwich hour angle, 0 … 360, from the apparent right ascension of date and
// the Greenwich apparent sidereal time, both degrees.
double gha_from_right_ascension(double ra_deg, double gast_deg);

// x reduced into 0 … 360.
double wrap_360(double degrees);
// x reduced into −180 … 180.
double wrap_180(double degrees);

struct Horizontal {
  double altitude_deg = 0;
  double azimuth_deg = 0;  // from true north through east, 0 … 360
};

// Altitude and azimuth of a place seen from a latitude (north positive) and a
// longitude (west positive); the place is topocentric when a topocentric
// Greenwich hour angle and declination are given.
Horizontal horizontal_of(double gha_deg, double declination_deg, double latitude_deg, double longitude_west_deg);

// Angle between two places given by hour angle and declination, minutes of arc.
double separation_arcmin(double gha1_deg, double dec1_deg, double gha2_deg, double dec2_deg);

}  // namespace accuracy
