#include "almanac/angle_helpers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vormik {
namespace {

struct UnaryCase {
  double (*f)(double);
  const char* what;
  double x, expected, tolerance;
};

TEST(AngleHelpers, ReferenceValues) {
  const UnaryCase cases[] = {
      {hhmmss_to_hours, "hhmmss_to_hours", 123456, 12.582222222222222, 1e-12},
      {hhmmss_to_hours, "hhmmss_to_hours", -3000, -0.5, 1e-15},
      {ddmm_to_degrees, "ddmm_to_degrees", -12230.0, -122.5, 1e-12},
      {ddmm_to_degrees, "ddmm_to_degrees", 4530.5, 45.508333333333333, 1e-12},
      {ddmm_to_degrees, "ddmm_to_degrees", 4575, 46.25, 1e-12},
      {normalize_degrees, "normalize_degrees", -0.5, 359.5, 0},
      {normalize_degrees, "normalize_degrees", 720, 0, 0},
      {normalize_degrees, "normalize_degrees", 359.999999999999, 360, 0},
      {normalize_hours, "normalize_hours", -1, 23, 0},
      {normalize_hours, "normalize_hours", 25.5, 1.5, 0},
      {safe_arcsin, "safe_arcsin", 1.0000000000000002, PI / 2, 0},
      {safe_arcsin, "safe_arcsin", -1, -PI / 2, 0},
      {truncate_degrees, "truncate_degrees", -7.9, -(7 + 1e-12), 1e-15},
      {truncate_degrees, "truncate_degrees", 0, 0, 0},
      {fraction_part, "fraction_part", -2.75, -0.75, 0},
  };
  for (const auto& c : cases) EXPECT_NEAR(c.f(c.x), c.expected, c.tolerance) << c.what << "(" << c.x << ")";
}

struct ClockCase {
  double hours;
  double h, m, s, packed;
};

TEST(AngleHelpers, ClockTimesCarryIntoTheNextMinuteAndHour) {
  const ClockCase cases[] = {
      {12.999999, 13, 0, 0, 130000},
      {0, 0, 0, 0, 0},
      {23.99999, 24, 0, 0, 240000},
      {5.518504725, 5, 31, 7, 53107},
      {-1.5, 1, 30, 0, -13000},
  };
  for (const auto& c : cases) {
    const Hhmmss t = hours_to_hhmmss(c.hours);
    EXPECT_EQ(t.hours, c.h) << c.hours;
    EXPECT_EQ(t.minutes, c.m) << c.hours;
    EXPECT_EQ(t.seconds, c.s) << c.hours;
    EXPECT_EQ(t.packed, c.packed) << c.hours;
  }
  const HhMm a = hours_to_hh_mm(6.9999);
  EXPECT_EQ(a.hours, 7);
  EXPECT_EQ(a.minutes, 0);
  const HhMm b = hours_to_hh_mm(6.5083);
  EXPECT_EQ(b.hours, 6);
  EXPECT_EQ(b.minutes, 30);
}

TEST(AngleHelpers, DayMonthAndPackedAngles) {
  const DayMonth a = split_day_month(2512);
  EXPECT_EQ(a.day, 25);
  EXPECT_EQ(a.month, 12);
  const DayMonth b = split_day_month(3212);
  EXPECT_EQ(b.day, 32);
  EXPECT_EQ(b.month, 12);
  const Ddmm d = degrees_to_ddmm(-122.5);
  EXPECT_NEAR(d.packed, -12230, 1e-9);
  EXPECT_EQ(d.whole_degrees, 122);
  EXPECT_EQ(d.minutes, 30);
  EXPECT_EQ(fix_right_ascension_quadrant(10, 0), 10);
  EXPECT_EQ(fix_right_ascension_quadrant(10, 1e-300), 190);
}

}  // namespace
}  // namespace vormik
