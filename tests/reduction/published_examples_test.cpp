// Published worked examples, fed with their own printed almanac figures (GHA,
// declination, observed altitudes), against their printed answers. Each
// example's tolerance is its printed precision, or the rounding of its own
// method where that is coarser; the comments say which.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "position_fix/running_fix.h"
#include "reduction/altitude_corrections.h"
#include "reduction/celestial_triangle.h"
#include "reduction/sight_reduction.h"

namespace vormik::reduction {
namespace {

// Degrees and minutes as printed, the sign on the whole: dm(-34, 18) is 34°18′ S or W.
double dm(double degrees, double minutes) { return degrees < 0 ? degrees - minutes / 60 : degrees + minutes / 60; }

ephemeris::PrecisePlace star_place(double gha_deg, double dec_deg) {
  ephemeris::PrecisePlace p;
  p.gha_deg = gha_deg;
  p.dec_deg = dec_deg;
  return p;
}

// Star sights reduced from the DR, step by step, in "Exercise 36 – Intercept
// Star (Numerical Solution)", items 1–5, marinegyaan.com
// (https://marinegyaan.com/exercise-36-intercept-star-numerical-solution/ and
// its pages /2 to /5), worked with the Nautical Almanac 2008 and nautical
// tables of dip and star total correction (mean conditions: 10 °C, 1010 hPa).
// Its LHA is GHA★ + longitude, its Hc 90° − CZD, its Ho the "T Alt", its
// intercept TZD − CZD (here positive toward), its Zn the "T Az".
//
// Tolerances: Hc and Zn are exact computations printed to 0.1′ and 0.1°
// (±0.05); dip and refraction are single table entries to 0.1′, from tables
// of their own formulas (±0.1′); Ho sums three rounded entries (the sums
// agree within 0.05′); the intercept is the difference of two rounded
// figures (±0.1′). Largest differences found: dip 0.05′, refraction 0.07′,
// Ho 0.02′, Hc 0.04′, Zn 0.04°, intercept 0.06′.
TEST(PublishedExamples, StarSightsReduceAsPrinted) {
  const struct {
    const char* star;
    GeoPosition dr;
    double gha, dec;          // GHA★ and declination, degrees
    double hs, ic_arcmin, he_m;
    double dip, refraction;   // printed, minutes (subtracted)
    double ho, hc, zn;        // T Alt and 90° − CZD, degrees; T Az
    double intercept;         // miles, toward positive
  } cases[] = {
      {"Sirius", {dm(-34, 18), dm(-40, 20)}, dm(70, 38.0), dm(-16, 43.7), dm(57, 51.9), -1.2, 21, 8.1, 0.6,
       dm(57, 42.0), 90 - dm(32, 18.0), 295.3, 0.0},
      {"Betelgeuse", {dm(0, 2), dm(170, 50)}, dm(142, 36.5), dm(7, 24.6), dm(43, 11.1), 1.3, 18, 7.5, 1.0,
       dm(43, 3.9), 90 - dm(47, 0.2), 79.9, 4.1},
      {"Rigel", {dm(-25, 30), dm(-107, 20)}, dm(162, 18.5), dm(-8, 11.4), dm(35, 10.3), -2.8, 12, 6.1, 1.4,
       dm(35, 0.0), 90 - dm(54, 57.9), 278.1, -2.1},
      {"Diphda", {dm(40, 30), dm(64, 56)}, dm(333, 39.1), dm(-17, 56.1), dm(21, 28.4), 0.9, 9, 5.3, 2.5,
       dm(21, 21.5), 90 - dm(68, 33.6), 219.6, -4.9},
      {"Arcturus", {dm(60, 10), dm(92, 27)}, dm(340, 37.6), dm(19, 8.3), dm(25, 1.0), -0.2, 17, 7.3, 2.1,
       dm(24, 51.4), 90 - dm(65, 5.3), 265.2, -3.3},
  };
  for (const auto& c : cases) {
    Sight s;
    s.body = ephemeris::kSkyFirstStar;
    s.hs_deg = c.hs;
    s.index_correction_arcmin = c.ic_arcmin;
    s.height_of_eye_m = c.he_m;
    s.temperature_c = 10;
    s.pressure_hpa = 1010;
    const ReducedSight r = reduce_sight(s, c.dr, {star_place(c.gha, c.dec), star_place(0, 0)});
    EXPECT_NEAR(-r.dip_arcmin, c.dip, 0.1) << c.star;
    EXPECT_NEAR(-r.refraction_arcmin, c.refraction, 0.1) << c.star;
    EXPECT_NEAR(r.ho_deg * 60, c.ho * 60, 0.05) << c.star;
    EXPECT_NEAR(r.hc_deg * 60, c.hc * 60, 0.05) << c.star;
    EXPECT_NEAR(r.zn_deg, c.zn, 0.05) << c.star;
    EXPECT_NEAR(r.intercept_nm, c.intercept, 0.1) << c.star;
  }
}

// A three-star running fix: "3 Body R Fix", a solved problem with its
// Pub. No. 229 working (https://scribd.com/document/725524831/3-Body-R-Fix).
// On 30 March 1981 the 0145 DR is 29°30′ S, 122°45′ E; course 055° T, 22
// knots. At zone times 0545, 0550 and 0600 Fomalhaut, Altair and Spica give
// the printed GHA, declination and Ho below. Answer: the 0600 running fix
// 28°39.9′ S, 124°18.6′ E.
//
// The problem's answer is plotted from assumed positions with intercepts of
// 21 to 28 miles; the three crossings of those plotted lines (computed on the
// plane from its printed intercepts and azimuths) spread over 0.8′ of latitude
// and 0.35′ of longitude, so the printed fix holds to about 0.3 mile, not to
// its 0.1′. The least-squares running fix lies 0.01′ of latitude and 0.26′ of
// longitude (0.23 mile) from it, with residuals under 0.1 mile.
TEST(PublishedExamples, ThreeStarRunningFixAsPrinted) {
  const struct {
    double zone_hours;  // zone time of the sight
    double gha, dec, ho;
  } sights[] = {
      {5.75, dm(169, 18.5), dm(-29, 43.4), dm(32, 50.8)},      // Fomalhaut
      {5 + 50.0 / 60, dm(217, 14.7), dm(8, 48.9), dm(48, 27.2)},  // Altair
      {6.0, dm(316, 9.6), dm(-11, 3.8), dm(13, 34.0)},         // Spica
  };
  const position_fix::Motion motion{55, 22};
  const double fix_hours = 6.0;
  std::vector<double> hours_from_fix;
  for (const auto& s : sights) hours_from_fix.push_back(s.zone_hours - fix_hours);

  position_fix::FixInput input;
  input.start = position_fix::advanced({dm(-29, 30), dm(122, 45)}, motion, fix_hours - 1.75);
  input.motion = motion;
  input.hours_from_fix = hours_from_fix;
  input.reduce = [&](std::size_t i, GeoPosition at) -> std::optional<position_fix::LineOfPosition> {
    const HorizonPlace p = horizon_place(at, sights[i].gha, sights[i].dec);
    return position_fix::LineOfPosition{(sights[i].ho - p.hc_deg) * 60, p.zn_deg};
  };
  const position_fix::PositionFix fix = position_fix::compute_fix(input);
  ASSERT_EQ(fix.status, position_fix::FixStatus::Ok);

  const GeoPosition printed{dm(-28, 39.9), dm(124, 18.6)};
  const double north_nm = (fix.position.lat_deg - printed.lat_deg) * 60;
  const double east_nm = (fix.position.lon_deg - printed.lon_deg) * 60 * std::cos(printed.lat_deg * M_PI / 180);
  EXPECT_NEAR(north_nm, 0, 0.1);
  EXPECT_LT(std::hypot(north_nm, east_nm), 0.3);
  double largest_residual = 0;
  for (const position_fix::FixedSight& s : fix.sights) {
    EXPECT_LT(std::fabs(s.residual_nm), 0.1) << s.index;
    largest_residual = std::fmax(largest_residual, std::fabs(s.residual_nm));
  }
  RecordProperty("from_printed_fix_nm", std::to_string(std::hypot(north_nm, east_nm)));
  RecordProperty("largest_residual_nm", std::to_string(largest_residual));
}

// A lower-limb Moon sight worked with the Nautical Almanac's Moon correction
// tables: Ha 31° 01.9′, HP 59.3′; the main correction +58.5′ and the L
// correction for that HP +6.8′ give Ho 32° 07.2′ (G. LaPook, NavList, "Re:
// Moon sight?", 2014 Oct 4). The tables are for mean conditions (10 °C,
// 1010 hPa) and the Moon's semi-diameter 0.2724 HP; they leave out the
// Earth's flattening, here nothing on the equator. Tolerance: two table
// entries to 0.1′ each, the second interpolated (±0.15′). Found: 0.03′.
TEST(PublishedExamples, AMoonSightReducesAsTheMoonTablesGive) {
  Sight s;
  s.body = ephemeris::kMoon;
  s.limb = Limb::Lower;
  s.hs_deg = dm(31, 1.9);
  s.temperature_c = 10;
  s.pressure_hpa = 1010;
  ephemeris::PrecisePlace moon;
  moon.hp_arcmin = 59.3;
  moon.sd_arcmin = 0.2724 * 59.3;
  const ReducedSight r = reduce_sight(s, {0, 0}, {moon, star_place(0, 0)});
  EXPECT_NEAR(r.ho_deg * 60, dm(32, 7.2) * 60, 0.15);
}

}  // namespace
}  // namespace vormik::reduction
