// Day count, hour angle of Aries, mean elements, obliquity, nutation and the
// Sun's vector shared by every body of one listing.
#pragma once

#include "model/almanac_records.h"

namespace vormik {

// Rotation of the Earth against the equinox, degrees per hour of GMT.
inline constexpr double SIDEREAL_DEGREES_PER_HOUR = 15.04106864;

struct SiderealResult {
  SiderealState sidereal;
  MeanElements elements;
};

// Days from 1950 January 1 (0) to a date; right from 1900 March 1 to 2100 February 28.
//
// Given:
//   month, year  whole numbers; day  day of the month, may be 0 or one past the end
// Returned:
//   whole days (a day past the end of the month is the next month's first)
double day_count_from_1950(double month, double year, double day);

// Hour angle of Aries and the mean elements for the sight instant.
//
// Given:
//   gmt_hours      h, 0 … 24
//   gmt_day        day of the month of the GMT date (may be 0 or one past the end)
//   month, year    of the date
//   longitude_deg  the observer's, degrees, west positive
// Returned:
//   sidereal  day_count, gha_aries_0h (deg, with the equation of the equinoxes),
//             gha_aries and lha_aries (deg, 0 … 360), days_from_j2000 (d, days from
//             2000 January 1 12 h GMT), centuries_from_1900 (T = d / 36525 + 1)
//   elements  every MeanElements field (in the unit its name carries, not
//             reduced), the Sun's vector geocentric equatorial of date
SiderealResult compute_sidereal_time(double gmt_hours, double gmt_day, double month, double year,
                                     double longitude_deg);

}  // namespace vormik
