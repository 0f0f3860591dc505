// The steps every planet shares: heliocentric ecliptic place to geocentric
// Greenwich hour angle and declination.
#pragma once

#include "model/almanac_records.h"
#include "almanac/equatorial_conversion.h"
#include "model/body_place.h"

namespace vormik {

// Geocentric place of a planet from its heliocentric ecliptic place.
//
// Given:
//   heliocentric  longitude, latitude (deg, of date), radius (AU)
//   sidereal      SiderealState: gha_aries (deg)
//   elements      MeanElements: obliquity_rad, sun_x_au, sun_y_au, sun_z_au
//   gha_correction, declination_correction  the planet's fixed corrections, deg
// Returned:
//   BodyPlace gha (deg, 0 … 360, west from Greenwich) and declination (deg, north
//   positive); nothing else set. No light time, parallax or semi-diameter.
BodyPlace place_planet(const EclipticPlace& heliocentric, const SiderealState& sidereal,
                       const MeanElements& elements, double gha_correction, double declination_correction);

}  // namespace vormik
