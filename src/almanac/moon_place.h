// The Moon's place for the "Moon LL" line from a truncated lunar theory
// (23 terms in longitude, 13 in latitude, 4 in distance).
#pragma once

#include "model/almanac_records.h"
#include "almanac/equatorial_conversion.h"
#include "model/body_place.h"

namespace vormik {

// Geocentric ecliptic longitude and latitude of the Moon and its distance.
//
// Given:
//   elements  MeanElements: moon_mean_longitude (deg), moon_mean_anomaly,
//             moon_argument_of_latitude, moon_mean_elongation, sun_mean_anomaly
//             (rad), nutation_in_longitude (deg)
// Returned:
//   longitude (deg, of date, not reduced again), latitude (deg), radius (AU)
EclipticPlace moon_ecliptic_place(const MeanElements& elements);

// Greenwich hour angle, declination and horizontal parallax of the Moon.
//
// Given:
//   sidereal  SiderealState: gha_aries (deg)
//   elements  MeanElements as for moon_ecliptic_place, and obliquity (rad)
// Returned:
//   BodyPlace gha (deg, 0 … 360, west from Greenwich), declination (deg, north
//   positive), horizontal_parallax (deg); name, magnitude and semi_diameter untouched
BodyPlace compute_moon_place(const SiderealState& sidereal, const MeanElements& elements);

}  // namespace vormik
