// Apparent place of a catalogue star: precession, proper motion, nutation and
// annual aberration by short closed formulas.
#pragma once

#include "model/body_place.h"

namespace vormik {

// Precession-correction index k of a date (2 in January and February of a leap year, 3 from March).
double star_k_of(double month, double year);

// Greenwich hour angle and declination of one star for the sight instant.
//
// Given:
//   star_sha_number  SHA at the epoch (deg) + 360 × k1 (motion in SHA, 0.2″ a year)
//   star_dec_number  declination at the epoch (deg) + 360 × k2 (−k2 the motion in
//                    declination, 0.2″ a year); both as the catalogue stores them
//   gmt_hours        h
//   gmt_day          day of the month of the GMT date
//   month, year      of the date
// Returned:
//   BodyPlace gha (deg, 0 … 360, west from Greenwich), declination (deg, north
//   positive, −90 … 90); name and magnitude left for the caller. Uses its own
//   sidereal time at 0 h, not the listing's GHA of Aries.
BodyPlace compute_star_place(double star_sha_number, double star_dec_number, double gmt_hours, double gmt_day,
                             double month, double year);

}  // namespace vormik
