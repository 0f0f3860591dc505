#include "almanac/angle_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vormik {
namespace {

TEST(AngleHelpers, ConvertsPackedTimes) {
  EXPECT_NEAR(hhmmss_to_hours(123456), 12.582222222222222, 1e-12);
  EXPECT_DOUBLE_EQ(hhmmss_to_hours(-3000), -0.5);
  EXPECT_DOUBLE_EQ(hhmmss_to_hours(240000), 24);

  struct Case {
    double hours;
    double h, m, s, packed;
  };
  const Case cases[] = {
      {12.999999, 13, 0, 0, 130000},  // the nudge and both carries
      {0, 0, 0, 0, 0},
      {5.518504725, 5, 31, 7, 53107},
      {23.99999, 24, 0, 0, 240000},
      {-1.5, 1, 30, 0, -13000},
  };
  for (const auto& c : cases) {
    const Hhmmss t = hours_to_hhmmss(c.hours);
    EXPECT_EQ(t.hours, c.h) << c.hours;
    EXPECT_EQ(t.minutes, c.m) << c.hours;
    EXPECT_EQ(t.seconds, c.s) << c.hours;
    EXPECT_EQ(t.packed, c.packed) << c.hours;
  }
  const HhMm a = hours_to_hh_mm(6.9999), b = hours_to_hh_mm(6.5083);
  EXPECT_EQ(a.hours, 7);
  EXPECT_EQ(a.minutes, 0);
  EXPECT_EQ(b.hours, 6);
  EXPECT_EQ(b.minutes, 30);
}

TEST(AngleHelpers, ConvertsPackedAngles) {
  EXPECT_DOUBLE_EQ(ddmm_to_degrees(-12230.0), -122.5);
  EXPECT_NEAR(ddmm_to_degrees(4530.5), 45.508333333333333, 1e-12);
  EXPECT_DOUBLE_EQ(ddmm_to_degrees(4575), 46.25);
  const Ddmm d = degrees_to_ddmm(-122.5);
  EXPECT_DOUBLE_EQ(d.packed, -12230);
  EXPECT_EQ(d.whole_degrees, 122.0f);
  EXPECT_EQ(d.minutes, 30.0f);
  EXPECT_DOUBLE_EQ(truncate_degrees(-7.9), -(7 + 1e-12));
  EXPECT_EQ(truncate_degrees(0), 0);
  EXPECT_DOUBLE_EQ(fraction_part(-2.75), -0.75);
}

TEST(AngleHelpers, NormalisesTurnsAndDays) {
  EXPECT_DOUBLE_EQ(normalize_degrees(-0.5), 359.5);
  EXPECT_DOUBLE_EQ(normalize_degrees(720), 0);
  EXPECT_DOUBLE_EQ(normalize_degrees(359.999999999999), 360);
  EXPECT_DOUBLE_EQ(normalize_hours(-1), 23);
  EXPECT_DOUBLE_EQ(normalize_hours(25.5), 1.5);
}

TEST(AngleHelpers, ClampsTheInverseSine) {
  EXPECT_DOUBLE_EQ(safe_arcsin(1.0000000000000002), PI / 2);
  EXPECT_DOUBLE_EQ(safe_arcsin(-1), -PI / 2);
  EXPECT_NEAR(safe_arcsin(0.5), PI / 6, 1e-15);
  EXPECT_NEAR(safe_arccos(0), PI / 2, 1e-15);
  EXPECT_EQ(fix_right_ascension_quadrant(10, 1), 190);
  EXPECT_EQ(fix_right_ascension_quadrant(10, 0), 10);
}

TEST(AngleHelpers, SplitsTheDayMonth) {
  EXPECT_EQ(split_day_month(101).day, 1);
  EXPECT_EQ(split_day_month(101).month, 1);
  EXPECT_EQ(split_day_month(3212).day, 32);
  EXPECT_EQ(split_day_month(3212).month, 12);
  EXPECT_EQ(split_day_month(2512).month, 12);
}

// Equal, or both NaN.
bool same(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

TEST(AngleHelpers, HostileValuesGiveNaNInfinityOrZeroNeverAFiniteTime) {
  const double nan = std::nan(""), inf = std::numeric_limits<double>::infinity();
  struct Case {
    double x;
    double hours, minutes, seconds;          // hours_to_hhmmss
    double hh_mm_hours, hh_mm_minutes;       // hours_to_hh_mm
    float whole_degrees, ddmm_minutes;       // degrees_to_ddmm
    double turn, day, arcsin;                // normalize_degrees, normalize_hours, safe_arcsin
    double day_of_month, month;              // split_day_month
  };
  const double half_pi = PI / 2;
  const Case cases[] = {
      {nan, nan, nan, nan, nan, nan, NAN, NAN, nan, nan, nan, nan, nan},
      {inf, inf, nan, nan, inf, nan, INFINITY, NAN, nan, nan, half_pi, inf, nan},
      {-inf, inf, nan, nan, inf, nan, INFINITY, NAN, nan, nan, -half_pi, -inf, nan},
      {1e300, 1e300, 0, 0, 1e300, 0, INFINITY, 0, 0, 0, half_pi, std::floor(1e300 / 100), 0},
      {-1e300, 1e300, 0, 0, 1e300, 0, INFINITY, 0, 0, 0, -half_pi, std::floor(-1e300 / 100), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    const Hhmmss t = hours_to_hhmmss(c.x);
    EXPECT_TRUE(same(t.hours, c.hours) && same(t.minutes, c.minutes) && same(t.seconds, c.seconds))
        << t.hours << " " << t.minutes << " " << t.seconds;
    const HhMm m = hours_to_hh_mm(c.x);
    EXPECT_TRUE(same(m.hours, c.hh_mm_hours) && same(m.minutes, c.hh_mm_minutes)) << m.hours << " " << m.minutes;
    const Ddmm d = degrees_to_ddmm(c.x);
    EXPECT_TRUE(same(d.whole_degrees, c.whole_degrees) && same(d.minutes, c.ddmm_minutes))
        << d.whole_degrees << " " << d.minutes;
    EXPECT_TRUE(same(normalize_degrees(c.x), c.turn)) << normalize_degrees(c.x);
    EXPECT_TRUE(same(normalize_hours(c.x), c.day)) << normalize_hours(c.x);
    EXPECT_TRUE(same(safe_arcsin(c.x), c.arcsin)) << safe_arcsin(c.x);
    const DayMonth dm = split_day_month(c.x);
    EXPECT_TRUE(same(dm.day, c.day_of_month) && same(dm.month, c.month)) << dm.day << " " << dm.month;
  }
}

}  // namespace
}  // namespace vormik
