#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "almanac/angle_helpers.h"
#include "almanac/error_tally.h"
#include "almanac/jupiter_place.h"
#include "almanac/mars_place.h"
#include "almanac/place_fixture.h"
#include "almanac/saturn_place.h"
#include "almanac/venus_place.h"

namespace vormik {
namespace {

using testing::ErrorTally;
using testing::gmt_instant;
using testing::shown_digits;

struct PlanetCase {
  const char* name;
  EclipticPlace (*heliocentric)(const SiderealState&, const MeanElements&);
  BodyPlace (*place)(const SiderealState&, const MeanElements&);
  double gha_correction;
  double longitude, latitude, radius, sha, declination;
};

// 2000 January 1, 12 h GMT (d = 0, T = 1).
const PlanetCase kPlanetsAtD0[] = {
    {"Venus", venus_heliocentric_place, compute_venus_place, 0.00236, 182.6013, 3.2634, 0.720208, 120.0999, -18.4514},
    {"Mars", mars_heliocentric_place, compute_mars_place, 0.00805, 359.4324, -1.4223, 1.391252, 29.4792, -13.1802},
    {"Jupiter", jupiter_heliocentric_place, compute_jupiter_place, 0.0041, 36.2880, -1.1817, 4.968712, 336.1231, 8.5978},
    {"Saturn", saturn_heliocentric_place, compute_saturn_place, 0.00313, 45.7308, -2.3065, 9.177699, 321.2251, 12.6149},
};

TEST(PlanetPlaces, TwoThousandJanuaryFirstNoon) {
  const auto i = gmt_instant(1, 1, 2000, 12);
  const SiderealState& s = i.sidereal.sidereal;
  ErrorTally degrees("Planets at d = 0, degrees (4 decimals)", shown_digits(4));
  ErrorTally radius("Planets at d = 0, radius vector (AU, 6 decimals)", shown_digits(6));
  for (const auto& c : kPlanetsAtD0) {
    const EclipticPlace h = c.heliocentric(s, i.sidereal.elements);
    const BodyPlace p = c.place(s, i.sidereal.elements);
    const std::string n = c.name;
    degrees.check(h.longitude, c.longitude, n + " longitude");
    degrees.check(h.latitude, c.latitude, n + " latitude");
    radius.check(h.radius, c.radius, n + " r");
    degrees.check(normalize_degrees(p.gha - s.gha_aries - c.gha_correction), c.sha, n + " SHA");
    degrees.check(p.declination, c.declination, n + " declination");
  }
}

TEST(PlanetPlaces, StayInRangeOverTwentyYears) {
  for (double year = 1985; year <= 2005; ++year) {
    for (double month = 1; month <= 12; ++month) {
      const auto i = gmt_instant(15, month, year, 0);
      for (const auto& c : kPlanetsAtD0) {
        const BodyPlace p = c.place(i.sidereal.sidereal, i.sidereal.elements);
        ASSERT_GE(p.gha, 0) << c.name;
        ASSERT_LE(p.gha, 360) << c.name;
        ASSERT_LE(std::fabs(p.declination), 30) << c.name << " " << month << "/" << year;
      }
    }
  }
}

}  // namespace
}  // namespace vormik
