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

TEST(AngleHelpers, StayDefinedForHostileValues) {
  const double nan = std::nan(""), inf = std::numeric_limits<double>::infinity();
  for (const double x : {nan, inf, -inf, 1e308, -1e308}) {
    (void)hours_to_hhmmss(x);
    (void)hours_to_hh_mm(x);
    (void)degrees_to_ddmm(x);
    (void)normalize_degrees(x);
    (void)normalize_hours(x);
    (void)safe_arcsin(x);
    (void)split_day_month(x);
  }
  SUCCEED();
}

}  // namespace
}  // namespace vormik
