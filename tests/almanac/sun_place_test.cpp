#include "almanac/sun_place.h"

#include <gtest/gtest.h>

#include <string>

#include "almanac/error_tally.h"
#include "almanac/place_fixture.h"
#include "almanac/quadrant_angle.h"

namespace vormik {
namespace {

using testing::ErrorTally;
using testing::gmt_instant;
using testing::shown_digits;

BodyPlace sun_place_at(const testing::Instant& i) {
  return compute_sun_place(i.time.gmt_hours, i.time.gmt_day, i.sidereal.sidereal.gha_aries_0h, i.in.month, i.in.year);
}

struct SunCase {
  double day, month, year, gmt_hours;
  double declination, gha, semi_diameter;
  int decimals;  // of declination and GHA as the reference shows them
};

const SunCase kSunCases[] = {
    {21, 6, 1988, 12, 23.4427, 359.5503, 0.26273, 4},   // solstice, 15.76'
    {1, 1, 1988, 0, -23.0833, 179.2402, 0.27167, 4},    // perihelion season, 16.30'
    {20, 3, 1988, 12, 0.039, 358.144, 0, 3},            // equinox (no semi-diameter shown)
};

TEST(SunPlace, ReferenceDates) {
  ErrorTally four("Sun declination and GHA (4 decimals)", shown_digits(4));
  ErrorTally three("Sun declination and GHA (3 decimals)", shown_digits(3));
  ErrorTally sd("Sun semi-diameter (5 decimals)", shown_digits(5));
  for (const auto& c : kSunCases) {
    const auto i = gmt_instant(c.day, c.month, c.year, c.gmt_hours);
    const BodyPlace p = sun_place_at(i);
    const std::string label = std::to_string(int(c.day)) + "/" + std::to_string(int(c.month));
    ErrorTally& t = c.decimals == 4 ? four : three;
    t.check(p.declination, c.declination, label + " declination");
    t.check(p.gha, c.gha, label + " GHA");
    if (c.semi_diameter != 0) sd.check(p.semi_diameter, c.semi_diameter, label + " SD");
  }
}

TEST(SunPlace, StaysInRangeThroughTheYear) {
  // Hourly through 1988 and on into the next year's days 0 and 32.
  for (double month = 1; month <= 12; ++month) {
    for (double day = 0; day <= 32; ++day) {
      for (double hour = 0; hour < 24; hour += 1) {
        const auto i = gmt_instant(day, month, 1988, hour);
        const BodyPlace p = sun_place_at(i);
        ASSERT_GE(p.gha, 0);
        ASSERT_LE(p.gha, 360);
        ASSERT_LE(std::fabs(p.declination), 23.45);
        ASSERT_GE(p.semi_diameter * 60, 15.75);
        ASSERT_LE(p.semi_diameter * 60, 16.31);
      }
    }
  }
}

TEST(SunPlace, MovesAboutFifteenDegreesAnHour) {
  const auto a = gmt_instant(5, 4, 1988, 10);
  const auto b = gmt_instant(5, 4, 1988, 11);
  const double step = sun_place_at(b).gha -
                      sun_place_at(a).gha;
  EXPECT_NEAR(step, 15.0, 0.01);
}

struct QuadrantCase {
  double p, q, expected;
  const char* why;
};

TEST(QuadrantAngle, FullTurnAndZeroDivisorLimits) {
  const QuadrantCase cases[] = {
      {1, -1, 45, "q < 0: no half turn"},
      {-1, -1, 135, ""},
      {-1, 1, 225, "q > 0 adds 180"},
      {1, 1, 315, ""},
      {1, 0, 0, "limit for p > 0"},
      {-1, 0, 180, "limit for p < 0"},
      {1, -0.0, 0, "negative zero divisor"},
      {0, -1, 90, ""},
      {0, 1, 270, ""},
      {0, 0, 0, "no limit: north"},
  };
  for (const auto& c : cases) EXPECT_NEAR(quadrant_angle(c.p, c.q), c.expected, 1e-12) << c.p << "/" << c.q << " " << c.why;
  // The limit agrees with the divisor tending to zero from either side.
  EXPECT_NEAR(quadrant_angle(1, -1e-300), 0, 1e-9);
  EXPECT_NEAR(quadrant_angle(1, 1e-300), 360, 1e-9);
  EXPECT_NEAR(quadrant_angle(-1, 1e-300), 180, 1e-9);
  EXPECT_NEAR(quadrant_angle(-1, -1e-300), 180, 1e-9);
}

}  // namespace
}  // namespace vormik
