#include "almanac/planet_place.h"

#include "almanac/angle_helpers.h"

namespace vormik {

BodyPlace place_planet(const EclipticPlace& heliocentric, const SiderealState& sidereal,
                       const MeanElements& elements, double gha_correction, double declination_correction) {
  // Adding the Sun's geocentric vector moves the origin to the Earth.
  Rectangular v = ecliptic_to_equatorial(heliocentric.latitude, heliocentric.longitude,
                                         heliocentric.radius, elements.obliquity_rad);
  v.x += elements.sun_x_au;
  v.y += elements.sun_y_au;
  v.z += elements.sun_z_au;
  const EquatorialPlace equatorial = rectangular_to_place(v, sidereal.gha_aries);
  BodyPlace place;
  place.gha = normalize_degrees(equatorial.gha + gha_correction);
  place.declination = equatorial.declination + declination_correction;
  return place;
}

}  // namespace vormik
