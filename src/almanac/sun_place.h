// The Sun's place for the "Sun LL" line, from its own compact closed formula.
#pragma once

#include "model/almanac_records.h"
#include "model/input_set.h"
#include "model/body_place.h"

namespace vormik {

// Greenwich hour angle, declination and semi-diameter of the Sun.
//
// Given:
//   time      SightTime: gmt_hours (h), gmt_day (day of the month of the GMT date)
//   sidereal  SiderealState: gha_aries_0h (deg)
//   in        InputSet: month, year
// Returned:
//   BodyPlace gha (deg, 0 … 360, measured west from Greenwich), declination (deg,
//   north positive), semi_diameter (deg); name and magnitude left empty for the caller
BodyPlace compute_sun_place(const SightTime& time, const SiderealState& sidereal, const InputSet& in);

}  // namespace vormik
