// The session's screen drawn from a state and a sky made by hand.
#include "session/session_view.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "ephemeris/sky_bodies.h"  // Polaris is the first star
#include "support/screen_test_support.h"

namespace vormik {
namespace {

using testing::screen_row;

// An azimuth or a course just short of north reads as north does, 0.0° and
// 000°, never 360.
TEST(SessionView, ShowsAzimuthsAndTheCourseJustShortOfNorthAsNorth) {
  testing::HeadlessConsole c;
  SessionState state;
  state.setup.dr = {{38.7, -9.3}, {2026, 12, 20, 18, 0, 0}, {359.7, 12}, {}};
  state.setup.bodies = {ephemeris::kSkyFirstStar};
  LiveSky sky;
  sky.valid = true;
  sky.at = {2026, 12, 20, 18, 30, 0};
  sky.dr = state.setup.dr.position;
  sky.count = 1;
  sky.bodies[0] = {ephemeris::kSkyFirstStar, reduction::Limb::Lower, 38.9, 359.96, 2.1f, false};
  draw_session(c.console, state, session_background(c.console, state), sky, 1797791400.0);
  EXPECT_NE(screen_row(c.console, 3).find("Course 000°"), std::string::npos) << screen_row(c.console, 3);
  const std::string polaris = screen_row(c.console, kFirstBodyRow);
  EXPECT_NE(polaris.find("38° 54.0'    0.0°"), std::string::npos) << polaris;
}

// A state of `count` sights of Polaris taken, logged and on, a minute apart.
SessionState state_with_sights(std::size_t count) {
  SessionState state;
  state.setup.dr = {{38.7, -9.3}, {2026, 12, 20, 18, 0, 0}, {}, {}};
  for (std::size_t i = 0; i < count; ++i) {
    TakenSight& t = state.taken.emplace_back();
    t.record.number = static_cast<int>(i + 1);
    t.record.sight.body = ephemeris::kSkyFirstStar;
    t.record.sight.time = {2026, 12, 20, 18, 30 + static_cast<int>(i), 0};
    t.logged = true;
    t.in_almanac = true;
  }
  return state;
}

// The words of a row of the sights taken, split at blanks.
std::vector<std::string> words_of(const std::string& row) {
  std::istringstream in(row);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// Hs less the planned Hs to a tenth of a minute, signed unless it rounds to nothing.
TEST(SessionView, HsLessPlannedIsSignedUnlessItRoundsToNothing) {
  const struct {
    double arcmin;
    const char* shown;
  } cases[] = {{-0.03, "0.0'"}, {0.049, "0.0'"}, {-0.06, "-0.1'"}, {2.44, "+2.4'"}, {-31.25, "-31.3'"}};
  SessionState state = state_with_sights(std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) state.taken[i].hs_minus_planned_arcmin = cases[i].arcmin;
  testing::HeadlessConsole c;
  session_background(c.console, state);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const std::string row = screen_row(c.console, kFirstTakenRow + static_cast<int>(i));
    // Number, body, UTC, Hs (2 words), Ho (2 words), Zn, intercept, Hs-pl.
    const std::vector<std::string> words = words_of(row);
    ASSERT_GE(words.size(), 10U) << row;
    EXPECT_EQ(words[9], cases[i].shown) << row;
  }
}

// A misnamed body's sight, thousands of miles and minutes off, keeps its
// columns: the row still fits the screen and ends in "check".
TEST(SessionView, ASightFarOffKeepsItsColumnsAndItsCheck) {
  const struct {
    double intercept_nm, arcmin;
    const char *intercept, *hs_less_planned;
  } cases[] = {{-999.94, 999.94, "999.9A", "+999.9'"},
               {2255.8, 2237.4, "2256T", "+2237'"},
               {-10799.6, -10799.6, "10800A", "-10800'"}};
  SessionState state = state_with_sights(std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    state.taken[i].from_dr.reduced.intercept_nm = cases[i].intercept_nm;
    state.taken[i].hs_minus_planned_arcmin = cases[i].arcmin;
    state.taken[i].suspicious = true;
  }
  const std::vector<TakenRow> rows = taken_rows(state);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const std::string& row = rows[i].text;
    EXPECT_LE(row.size(), 79U) << row;  // the 80th column marks the sight chosen
    const std::vector<std::string> words = words_of(row);
    ASSERT_GE(words.size(), 11U) << row;
    EXPECT_EQ(words[8], cases[i].intercept) << row;
    EXPECT_EQ(words[9], cases[i].hs_less_planned) << row;
    EXPECT_EQ(words.back(), "check") << row;
  }
}

// The narrow fix pane puts a sight in error before the geometry and the
// ellipse, whose warnings `vormik fix` gives first.
TEST(SessionView, TheFixPaneGivesASightInErrorFirst) {
  for (const bool gross : {false, true}) {
    SCOPED_TRACE(gross ? "a gross error and an outlier" : "an outlier");
    SessionState state = state_with_sights(5);
    SightFixResult& fix = state.fix.emplace();
    FixReport& r = fix.report;
    r.time = "2026-12-20T18:34:00Z";
    for (const TakenSight& t : state.taken) {
      FixReportSight& s = r.sights.emplace_back();
      s.body = "Polaris";
      s.time = "2026-12-20T18:3" + std::to_string(t.record.sight.time.minute - 30) + ":00Z";
    }
    for (std::size_t i = 0; i < 4; ++i) r.fix.sights.push_back({i, {}, 0, 0.1, 0});
    r.fix.residual_sd_nm = 0.4;
    r.fix.ellipse = position_fix::ErrorEllipse{};
    r.fix.ellipse->reliable = false;
    r.poor_cuts.listed = {{0, 1, 3}, {0, 2, 4}, {1, 2, 2}};
    r.poor_cuts.count = 3;
    r.outlier = position_fix::Outlier{3, 2.5, 0.2};
    if (gross) {
      r.max_intercept_nm = 60;
      r.gross_errors.push_back({4, {75, 0}, {}});
    }
    const std::vector<std::string> said = fix_warning_lines(r);
    ASSERT_TRUE(said.back().starts_with("outlier:")) << "vormik fix gives the outlier last";
    testing::HeadlessConsole c;
    session_background(c.console, state);
    // Below the position, its time, the distance from the DR, the residuals and the ellipse.
    const auto pane = [&](int row) { return screen_row(c.console, kFirstBodyRow + row).substr(42); };
    const std::string first_warning = pane(5);
    EXPECT_TRUE(first_warning.starts_with(gross ? "gross error: Polaris at 18:34:00" : "outlier: Polaris at 18:33:00"))
        << first_warning;
  }
}

}  // namespace
}  // namespace vormik
