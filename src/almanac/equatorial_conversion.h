// Conversions shared by the Moon and the planets: ecliptic to equatorial
// rectangular coordinates, and rectangular coordinates to SHA, declination and GHA.
#pragma once

namespace vormik {

struct EclipticPlace {
  double longitude = 0;  // λ, degrees
  double latitude = 0;   // β, degrees
  double radius = 0;     // r, AU
};

struct Rectangular {
  double x = 0, y = 0, z = 0;  // equatorial, x toward the equinox, z toward the north pole
};

struct EquatorialPlace {
  double sha = 0;          // sidereal hour angle, degrees, 0 … 360 (360° − right ascension)
  double declination = 0;  // degrees, north positive
  double gha = 0;          // Greenwich hour angle, degrees, 0 … 360
};

// Equatorial rectangular coordinates of an ecliptic direction and distance.
//
// Given:
//   beta, lambda  ecliptic latitude and longitude, degrees
//   r             distance, any unit
//   epsilon       obliquity, radians
// Returned:
//   x, y, z in the unit of r
Rectangular ecliptic_to_equatorial(double beta, double lambda, double r, double epsilon);

// Sidereal hour angle, declination and Greenwich hour angle of a rectangular vector.
//
// Given:
//   v          equatorial rectangular coordinates, any unit
//   gha_aries  Greenwich hour angle of Aries, degrees
// Returned:
//   sha (deg, 0 … 360; for y = 0 the limit: 0 when x ≥ 0, 180 when x < 0),
//   declination (deg; 0 for the zero vector), gha (deg, 0 … 360)
EquatorialPlace rectangular_to_place(const Rectangular& v, double gha_aries);

}  // namespace vormik
