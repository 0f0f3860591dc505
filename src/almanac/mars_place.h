// Mars's place for its listing line, from a short analytical theory of its own.
#pragma once

#include "model/almanac_records.h"
#include "almanac/equatorial_conversion.h"
#include "model/body_place.h"

namespace vormik {

// Heliocentric ecliptic place of Mars.
//
// Given:
//   sidereal  SiderealState: centuries_from_1900 (T)
//   elements  MeanElements: the mean anomalies and arguments (_rad), mean
//             longitudes (_deg), nutation_in_longitude_deg
// Returned:
//   longitude (deg, of date), latitude (deg), radius (AU)
EclipticPlace mars_heliocentric_place(const SiderealState& sidereal, const MeanElements& elements);

// Greenwich hour angle and declination of Mars.
//
// Given:
//   sidereal  SiderealState: centuries_from_1900, gha_aries (deg)
//   elements  MeanElements, with obliquity_rad and the Sun's vector (sun_x_au …)
// Returned:
//   BodyPlace gha (deg, 0 … 360, west from Greenwich), declination (deg, north
//   positive); name and magnitude left for the caller
BodyPlace compute_mars_place(const SiderealState& sidereal, const MeanElements& elements);

}  // namespace vormik
