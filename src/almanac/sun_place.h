// The Sun's place for the "Sun LL" line, from its own compact closed formula.
#pragma once

#include "model/body_place.h"

namespace vormik {

// Greenwich hour angle, declination and semi-diameter of the Sun.
//
// Given:
//   gmt_hours     h
//   gmt_day       day of the month of the GMT date
//   gha_aries_0h  hour angle of Aries at 0 h GMT of that day, degrees
//   month, year   of the date
// Returned:
//   BodyPlace gha (deg, 0 … 360, measured west from Greenwich), declination (deg,
//   north positive), semi_diameter (deg); name and magnitude left empty for the caller
BodyPlace compute_sun_place(double gmt_hours, double gmt_day, double gha_aries_0h, double month, double year);

}  // namespace vormik
