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
//   elements  MeanElements: moon_mean_longitude_deg, moon_mean_anomaly_rad,
//             moon_argument_of_latitude_rad, moon_mean_elongation_rad,
//             sun_mean_anomaly_rad, nutation_in_longitude_deg
// Returned:
//   longitude (deg, of date, not reduced again), latitude (deg), radius (AU)
EclipticPlace moon_ecliptic_place(const MeanElements& elements);

// Greenwich hour angle, declination and horizontal parallax of the Moon.
//
// Given:
//   sidereal  SiderealState: gha_aries (deg)
//   elements  MeanElements as for moon_ecliptic_place, and obliquity_rad
// Returned:
//   BodyPlace gha (deg, 0 … 360, west from Greenwich), declination (deg, north
//   positive), horizontal_parallax (deg); name, magnitude and semi_diameter untouched
BodyPlace compute_moon_place(const SiderealState& sidereal, const MeanElements& elements);

}  // namespace vormik
