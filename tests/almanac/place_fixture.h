// Records for a GMT instant, as the listing would hand them to the place routines.
#pragma once

#include "model/almanac_records.h"
#include "almanac/sidereal_time.h"
#include "model/input_set.h"

namespace vormik::testing {

struct Instant {
  InputSet in;
  SightTime time;
  SiderealResult sidereal;
};

inline Instant gmt_instant(double day, double month, double year, double gmt_hours) {
  Instant i;
  i.in.day = day;
  i.in.month = month;
  i.in.year = year;
  i.in.longitude_deg = 0;
  i.time.gmt_day = day;
  i.time.gmt_hours = gmt_hours;
  i.sidereal = compute_sidereal_time(gmt_hours, day, month, year, 0);
  return i;
}

}  // namespace vormik::testing
