// Apparent place of a catalogue star: precession, proper motion, nutation and
// annual aberration by short closed formulas.
#pragma once

#include <span>

#include "almanac/star_catalogue.h"
#include "model/body_place.h"

namespace vormik {

// Precession-correction index k of a date (2 in January and February of a leap year, 3 from March).
double star_k_of(double month, double year);

// The terms of the star places that depend on the sight instant alone, shared
// by every star of a listing.
struct StarDateTerms {
  double years_since_epoch = 0;  // t, years since the catalogue epoch
  double theta_deg = 0;          // θ, GHA of Aries at 0 h from the day number; also the Sun's longitude − 180°
  double cos_theta = 0;          // cos θ
  double rotation_deg = 0;       // G, Earth's rotation since 0 h GMT
};

// The date terms for a sight instant.
//
// Given:
//   gmt_hours    h
//   gmt_day      day of the month of the GMT date
//   month, year  of the date
// Returned:
//   StarDateTerms: years_since_epoch = (year − 1969.1) + (n − k) / 365.25 (years),
//   theta_deg = ((n − k) × 360 + 25986) / 365.25 (deg) and its cosine,
//   rotation_deg = 15.04106864 × gmt_hours (deg); n = floor(30.56 month) + gmt_day,
//   k = star_k_of(month, year)
StarDateTerms star_date_terms(double gmt_hours, double gmt_day, double month, double year);

// Greenwich hour angle and declination of one star for the sight instant.
//
// Given:
//   date             StarDateTerms of the sight instant
//   star_sha_number  SHA at the epoch (deg) + 360 × k1 (motion in SHA, 0.2″ a year)
//   star_dec_number  declination at the epoch (deg) + 360 × k2 (−k2 the motion in
//                    declination, 0.2″ a year); both as the catalogue stores them
// Returned:
//   BodyPlace gha (deg, 0 … 360, west from Greenwich), declination (deg, north
//   positive, −90 … 90); name and magnitude left for the caller. Uses its own
//   sidereal time at 0 h, not the listing's GHA of Aries.
BodyPlace compute_star_place(const StarDateTerms& date, double star_sha_number, double star_dec_number);

// compute_star_place for several catalogue rows (at most STAR_COUNT): the same
// places bit for bit, computed step by step across the stars.
//
// Given:
//   date    StarDateTerms of the sight instant
//   stars   the rows
// Returned:
//   places  gha and declination of each row, in the order of the rows; the
//           other fields left as they were
void compute_star_places(const StarDateTerms& date, std::span<const StarRow* const> stars,
                         std::span<BodyPlace> places);

}  // namespace vormik
