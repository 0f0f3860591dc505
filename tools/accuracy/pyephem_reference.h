// The second reference, to check the first: apparent geocentric places from
// PyEphem (VSOP87 planets, its own lunar theory, its own Hipparcos-based star
// catalogue, nutation and sidereal time), computed by pyephem_places.py.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "almanac_side.h"

namespace accuracy {

struct CrossCheckPlace {
  double gha_deg = 0;
  double declination_deg = 0;
};

struct CrossCheckPlaces {
  std::string version;                                     // "PyEphem 4.1.4"
  std::vector<std::array<CrossCheckPlace, kBodyCount>> places;  // one row per moment asked
};

struct Moment {
  double jd_ut = 0;
  double delta_t_seconds = 0;  // TT − UT as the first reference has it
};

// Runs the script once with Debian's Python for all the moments; throws
// std::runtime_error when it does not answer every one of them.
CrossCheckPlaces pyephem_places(const std::vector<Moment>& moments, const std::array<std::string, kBodyCount>& names,
                                const std::string& python, const std::string& script);

}  // namespace accuracy
