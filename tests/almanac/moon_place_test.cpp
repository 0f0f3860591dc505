#include "almanac/moon_place.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "almanac/angle_helpers.h"
#include "almanac/error_tally.h"
#include "almanac/place_fixture.h"

namespace vormik {
namespace {

using testing::ErrorTally;
using testing::gmt_instant;
using testing::shown_digits;

constexpr double kEarthRadiiPerAu = 23454.8;

TEST(MoonPlace, TwoThousandJanuaryFirstNoon) {
  const auto i = gmt_instant(1, 1, 2000, 12);  // d = 0
  const MeanElements& e = i.sidereal.elements;
  const EclipticPlace ecl = moon_ecliptic_place(e);
  const EquatorialPlace eq = rectangular_to_place(
      ecliptic_to_equatorial(ecl.latitude, ecl.longitude, ecl.radius, e.obliquity_rad), i.sidereal.sidereal.gha_aries);
  const BodyPlace p = compute_moon_place(i.sidereal.sidereal, e);

  ErrorTally deg4("Moon at d = 0, degrees (4 decimals)", shown_digits(4));
  deg4.check(ecl.longitude, 223.3088, "longitude");
  deg4.check(ecl.latitude, 5.1745, "latitude");
  deg4.check(eq.sha, 137.5612, "SHA");
  deg4.check(360 - eq.sha, 222.4388, "right ascension");
  deg4.check(p.declination, -10.8921, "declination");
  deg4.check(p.gha, normalize_degrees(137.5612 + i.sidereal.sidereal.gha_aries - 0.01094), "GHA");
  ErrorTally hp("Moon at d = 0, parallax (5 decimals)", shown_digits(5));
  hp.check(p.horizontal_parallax, 0.90868, "horizontal parallax");
  ErrorTally au("Moon at d = 0, distance (AU, 8 decimals)", shown_digits(8));
  au.check(ecl.radius, 0.00268808, "r");
  ErrorTally er("Moon at d = 0, distance (Earth radii, 3 decimals)", shown_digits(3));
  er.check(ecl.radius * kEarthRadiiPerAu, 63.048, "r");
}

TEST(MoonPlace, NineteenEightyEightJuneTwelfthNoon) {
  const auto i = gmt_instant(12, 6, 1988, 12);
  ASSERT_EQ(i.sidereal.sidereal.days_from_j2000, -4220.0);
  const EclipticPlace ecl = moon_ecliptic_place(i.sidereal.elements);
  const BodyPlace p = compute_moon_place(i.sidereal.sidereal, i.sidereal.elements);
  ErrorTally deg4("Moon 1988 June 12, degrees (4 decimals)", shown_digits(4));
  deg4.check(ecl.longitude, 58.7444, "longitude");
  deg4.check(ecl.latitude, 4.7202, "latitude");
  deg4.check(p.declination, 24.4847, "declination");
  ErrorTally hp("Moon 1988 June 12, parallax (5 decimals)", shown_digits(5));
  hp.check(p.horizontal_parallax, 0.95396, "horizontal parallax");
  ErrorTally er("Moon 1988 June 12, distance (Earth radii)", shown_digits(3));
  er.check(ecl.radius * kEarthRadiiPerAu, 60.056, "r");
}

TEST(MoonPlace, StaysInRangeThroughAMonth) {
  for (double day = 1; day <= 30; ++day) {
    for (double hour = 0; hour < 24; hour += 2) {
      const auto i = gmt_instant(day, 3, 1991, hour);
      const BodyPlace p = compute_moon_place(i.sidereal.sidereal, i.sidereal.elements);
      ASSERT_GE(p.gha, 0);
      ASSERT_LE(p.gha, 360);
      ASSERT_LE(std::fabs(p.declination), 29);
      ASSERT_GE(p.horizontal_parallax, 0.89);
      ASSERT_LE(p.horizontal_parallax, 1.03);
    }
  }
}

struct RectangularCase {
  Rectangular v;
  double sha, declination;
  const char* why;
};

TEST(RectangularToPlace, QuadrantsPolesAndZeroDivisor) {
  const RectangularCase cases[] = {
      {{1, 0, 0}, 0, 0, "y = 0, x > 0: right ascension 0"},
      {{-1, 0, 0}, 180, 0, "y = 0, x < 0: right ascension 12 h"},
      {{0, 1, 0}, 270, 0, "right ascension 6 h"},
      {{0, -1, 0}, 90, 0, "right ascension 18 h"},
      {{1, 1, std::sqrt(2.0)}, 315, 45, ""},
      {{0, 0, 2}, 0, 90, "north pole"},
      {{0, 0, -2}, 0, -90, "south pole"},
      {{0, 0, 0}, 0, 0, "zero vector"},
  };
  for (const auto& c : cases) {
    const EquatorialPlace p = rectangular_to_place(c.v, 10);
    EXPECT_NEAR(p.sha, c.sha, 1e-9) << c.why;
    EXPECT_NEAR(p.declination, c.declination, 1e-9) << c.why;
    EXPECT_NEAR(p.gha, normalize_degrees(c.sha + 10), 1e-9) << c.why;
  }
}

TEST(EclipticToEquatorial, TiltsTheEclipticByTheObliquity) {
  const double eps = 23.44 * DEG;
  const Rectangular v = ecliptic_to_equatorial(0, 90, 2, eps);  // summer solstice point
  EXPECT_NEAR(v.x, 0, 1e-15);
  EXPECT_NEAR(v.y, 2 * std::cos(eps), 1e-15);
  EXPECT_NEAR(v.z, 2 * std::sin(eps), 1e-15);
  const Rectangular pole = ecliptic_to_equatorial(90, 0, 1, eps);  // ecliptic north pole
  EXPECT_NEAR(pole.y, -std::sin(eps), 1e-15);
  EXPECT_NEAR(pole.z, std::cos(eps), 1e-15);
}

}  // namespace
}  // namespace vormik
