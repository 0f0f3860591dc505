// The sight session on a headless console with a test clock: sights made from
// the precise almanac at a chosen true position from a moving ship, marked at
// chosen instants; the fix on the screen against the truth and against
// `vormik fix --sights` of the log; the log resumed, refused, failing.
#include "session/session_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "position_fix/rhumb_line.h"
#include "reduction/sextant_altitude.h"
#include "session/session_view.h"
#include "session/utc_time.h"
#include "sight_fix/sight_almanac.h"
#include "sight_records/sight_columns.h"
#include "support/command_runs.h"
#include "support/headless_backend.h"
#include "support/screen_golden.h"
#include "support/session_fixture.h"
#include "support/temp_directory.h"
#include "ui/failures.h"

namespace vormik {
namespace {

using position_fix::GeoPosition;
using testing_cli::CommandOutcome;
using testing_cli::run_command;
using testing::read_bytes;
using testing::fix_line_of;
using testing::screen_row;

constexpr double kStart = 1797789600.0;  // 2026-12-20T18:00:00Z, when the DR holds
const GeoPosition kDr{38 + 40.0 / 60, -(9 + 20.0 / 60)};
const GeoPosition kTruthAtStart{38 + 42.0 / 60, -(9 + 17.0 / 60)};  // 2 miles north, 3′ east of the DR
const position_fix::Motion kMotion{45, 12};

int body_named(std::string_view name) {
  SightFieldValues v;
  EXPECT_TRUE(sight_column(SightColumnId::Body).read(name, v)) << name;
  return v.body.value_or(0);
}

struct MarkedSight {
  const char* body;
  double seconds_after_start;  // the instant of the Mark key, mid-tenth: the log keeps the tenth
};
const MarkedSight kSights[] = {{"Capella", 1800.05}, {"Aldebaran", 2050.35}, {"Fomalhaut", 2300.55}, {"Deneb", 2550.75}};

sight_log::SessionSetup setup_in(const std::filesystem::path& log) {
  sight_log::SessionSetup setup;
  setup.dr = {kDr, utc_instant(kStart), kMotion};
  setup.observer = {3.0, -1.2, 5, 1020};
  for (const MarkedSight& m : kSights) setup.bodies.push_back(body_named(m.body));
  setup.min_hs_deg = 0;
  setup.log_path = log;
  return setup;
}

// The Hs a navigator on the true ship reads at `time`, from the precise
// almanac through the inverse of every correction, as the text typed.
// Where the true ship is at `posix` seconds: from kTruthAtStart on kMotion,
// or, from `turn` on, on `after`.
GeoPosition true_ship(double posix, double turn = 1e18, position_fix::Motion after = kMotion) {
  const double hours = (std::min(posix, turn) - kStart) / 3600;
  const GeoPosition before_turn = position_fix::advanced(kTruthAtStart, kMotion, hours);
  return posix <= turn ? before_turn : position_fix::advanced(before_turn, after, (posix - turn) / 3600);
}

std::string hs_read(int body, const ephemeris::UtcInstant& time, const sight_log::SessionSetup& setup,
                    double turn = 1e18, position_fix::Motion after = kMotion) {
  reduction::Sight s;
  s.body = body;
  s.time = time;
  s.height_of_eye_m = setup.observer.height_of_eye_m;
  s.index_correction_arcmin = setup.observer.index_correction_arcmin;
  s.temperature_c = setup.observer.temperature_c;
  s.pressure_hpa = setup.observer.pressure_hpa;
  const GeoPosition truth = true_ship(posix_seconds(time), turn, after);
  const double hs = reduction::sextant_altitude_deg(s, truth, sight_almanac(s, 0).almanac);
  EXPECT_GT(hs, 10) << s.body;
  char text[32];
  std::snprintf(text, sizeof text, "%.5f", hs);
  return text;
}

// Types the session's four sights: the body chosen, Mark at its instant, the reading.
void type_sights(HeadlessBackend& b, const sight_log::SessionSetup& setup) {
  for (std::size_t i = 0; i < std::size(kSights); ++i) {
    const double at = kStart + kSights[i].seconds_after_start;
    if (i > 0) b.press_at(at - 1, scan::Down);
    b.type_at(at, " ");
    ephemeris::UtcInstant logged = utc_instant(at);
    logged.second = std::floor(logged.second * 10) / 10;
    b.enter(hs_read(setup.bodies[i], logged, setup));
  }
}

// Runs the session until the script runs out.
void run_until_script_ends(Console& console, const sight_log::SessionSetup& setup) {
  try {
    const SessionOutcome outcome = run_session(console, setup);
    ADD_FAILURE() << "the session ended: " << outcome.log_refused.value_or("left");
  } catch (const ScriptExhausted&) {
  }
}

// The value of CSV column `name` in the record of `vormik fix --format csv` that begins with `record`.
double csv_value(const std::string& csv, const std::string& record, const std::string& name) {
  std::istringstream lines(csv);
  std::string header, line;
  std::getline(lines, header);
  const auto split = [](const std::string& text) {
    std::vector<std::string> fields;
    std::stringstream ss(text);
    for (std::string f; std::getline(ss, f, ',');) fields.push_back(f);
    return fields;
  };
  const std::vector<std::string> columns = split(header);
  while (std::getline(lines, line)) {
    const std::vector<std::string> fields = split(line);
    if (fields.empty() || fields[0] != record) continue;
    for (std::size_t c = 0; c < columns.size() && c < fields.size(); ++c)
      if (columns[c] == name) return std::stod(fields[c]);
  }
  ADD_FAILURE() << "no " << name << " in the " << record << " record";
  return NAN;
}

// The fix of the log by `vormik fix --sights`: within 0.05 mile of the true
// ship at the last of kSights, and the one the screen shows. Returns the text.
CommandOutcome expect_the_true_fix_shown(const std::filesystem::path& log, const Console& console) {
  const CommandOutcome csv = run_command({"fix", "--sights", log.string(), "--format", "csv"});
  EXPECT_EQ(csv.status, 0) << csv.err;
  const GeoPosition fix{csv_value(csv.out, "fix", "lat"), csv_value(csv.out, "fix", "lon")};
  const double last_hours = kSights[3].seconds_after_start / 3600;
  const GeoPosition truth = position_fix::advanced(kTruthAtStart, kMotion, std::floor(last_hours * 36000) / 36000);
  EXPECT_LT(position_fix::rhumb_leg(fix, truth).distance_nm, 0.05);
  const CommandOutcome text = run_command({"fix", "--sights", log.string()});
  EXPECT_EQ(text.status, 0) << text.err;
  const std::string fix_line = fix_line_of(text.out, "Fix         ");
  EXPECT_TRUE(screen_row(console, 7).ends_with("  " + fix_line.substr(0, fix_line.find("   "))))
      << screen_row(console, 7) << " | " << fix_line;
  return text;
}

// The live Hs of a body's row, "33° 47.8'" after its name, in degrees.
double live_hs_shown(const std::string& row) {
  const std::size_t degree = row.find("°");
  const std::size_t number = row.rfind(' ', degree);
  int degrees = 0;
  double minutes = 0;
  if (degree == std::string::npos || std::sscanf(row.c_str() + number, "%d° %lf'", &degrees, &minutes) != 2) {
    ADD_FAILURE() << "no Hs in " << row;
    return NAN;
  }
  return row[number + 1] == '-' ? degrees - minutes / 60 : degrees + minutes / 60;
}

TEST(SessionScreen, FourSightsFromAMovingShipFixTheTruthAsVormikFixDoes) {
  testing::TempDirectory dir("vormik-session");
  std::filesystem::current_path(dir.path());  // the heading names the log as given
  const std::filesystem::path log = "sights.csv";
  const sight_log::SessionSetup setup = setup_in(log);
  HeadlessBackend backend;
  backend.utc = kStart + 1795;
  Console console(backend);
  type_sights(backend, setup);
  run_until_script_ends(console, setup);

  // The log read by the command line: the same fix, within 0.05 mile of the truth.
  const CommandOutcome text = expect_the_true_fix_shown(log, console);
  const std::string from_dr = fix_line_of(text.out, "From DR     ");
  EXPECT_NE(screen_row(console, 9).find(from_dr.substr(0, from_dr.find(','))), std::string::npos)
      << screen_row(console, 9) << " | " << from_dr;
  testing::expect_screen_matches(console, "session_four_sights");
  // The live Hs of each body is what a navigator at the DR would read now,
  // as the vectors from the observer on the ellipsoid give it.
  const double second_shown = std::floor(backend.utc);
  const ephemeris::UtcInstant now = utc_instant(second_shown);
  const GeoPosition dr_now = position_fix::advanced(kDr, kMotion, (second_shown - kStart) / 3600);
  for (int i = 0; i < 4; ++i) {
    reduction::Sight s;
    s.body = setup.bodies[static_cast<std::size_t>(i)];
    s.time = now;
    s.height_of_eye_m = setup.observer.height_of_eye_m;
    s.index_correction_arcmin = setup.observer.index_correction_arcmin;
    s.temperature_c = setup.observer.temperature_c;
    s.pressure_hpa = setup.observer.pressure_hpa;
    const double expected = reduction::sextant_altitude_deg(s, dr_now, sight_almanac(s, 0).almanac);
    const std::string row = screen_row(console, kFirstBodyRow + i);
    EXPECT_NEAR(live_hs_shown(row), expected, 0.06 / 60) << row;
  }

  // Resumed: the same sights and the same fix (the live Hs has moved on).
  const auto sights_and_fix = [](const Console& c) {
    std::vector<std::string> rows;
    for (int row = kFirstBodyRow; row < kFirstBodyRow + kBodyRows; ++row) rows.push_back(c.screen().row_text(row).substr(42));
    for (int row = kTakenHeadingRow; row < kFirstTakenRow + kTakenRows; ++row) rows.push_back(screen_row(c, row));
    return rows;
  };
  const std::vector<std::string> before = sights_and_fix(console);
  HeadlessBackend again;
  again.utc = backend.utc;
  Console resumed(again);
  again.type_at(backend.utc, "\x1b");
  EXPECT_FALSE(run_session(resumed, setup).log_refused);
  EXPECT_EQ(sights_and_fix(resumed), before);
  EXPECT_NE(screen_row(resumed, 23).find("Resumed 4 sights"), std::string::npos) << screen_row(resumed, 23);

  // The plotting sheet of that fix (its figures are the sheet's of fix
  // --plot), and the session's help page.
  for (const auto& [key, golden] : {std::pair{std::string("g"), "session_sheet"}, {std::string("\0;", 2), "session_help"}}) {
    HeadlessBackend later;
    later.utc = backend.utc;
    Console shown(later);
    if (key[0] == 0) later.press_at(backend.utc, scan::F1);
    else later.type_at(backend.utc, key);
    run_until_script_ends(shown, setup);
    testing::expect_screen_matches(shown, golden);
  }
}

// The second sight read 6′ high, the third timed by the watch with its
// minute misread: C corrects each, and the log keeps their first records
// and appends the corrections; the fix, on the screen and by vormik fix
// --sights of the log, is the truth's again, vormik reduce --sights reads
// the corrected figures, and a session resuming the log asks for the third
// sight's time again, as one read from a watch.
TEST(SessionScreen, CCorrectsASightsReadingAndTheTimeOfOneReadFromAWatch) {
  testing::TempDirectory dir("vormik-session");
  const auto log = dir.path() / "sights.csv";
  const sight_log::SessionSetup setup = setup_in(log);
  HeadlessBackend backend;
  backend.utc = kStart + 1795;
  Console console(backend);
  std::vector<std::string> readings;
  for (std::size_t i = 0; i < std::size(kSights); ++i) {
    const double at = kStart + kSights[i].seconds_after_start;
    ephemeris::UtcInstant logged = utc_instant(at);
    logged.second = std::floor(logged.second * 10) / 10;
    readings.push_back(hs_read(setup.bodies[i], logged, setup));
    if (i > 0) backend.press_at(at - 1, scan::Down);
    if (i == 2) {
      backend.type_at(at + 5, "w");
      backend.enter("18:37:20.5");
    } else {
      backend.type_at(at, " ");
    }
    backend.enter(i == 1 ? std::to_string(std::stod(readings[i]) + 0.1) : readings[i]);
  }
  std::string before;  // the log before the corrections
  backend.refill = [&, step = 0](HeadlessBackend& b) mutable {
    switch (step++) {
      case 0:
        before = read_bytes(log);
        b.type("\t");
        b.press(scan::Up);
        b.press(scan::Up);
        b.type("c");
        b.enter(readings[1]);  // a sight marked by the clock: its reading alone
        b.press(scan::Down);
        b.type("c");
        return true;
      case 1:
        EXPECT_EQ(screen_row(console, kPromptRow), " Correct sight 3 Fomalhaut, its time by the watch?");
        b.enter("18:38:20.5");
        b.enter();  // the reading kept
        return true;
    }
    return false;
  };
  run_until_script_ends(console, setup);
  EXPECT_EQ(screen_row(console, kMessageRow), " Sight 3 corrected: Fomalhaut");
  const std::string logged = read_bytes(log);
  EXPECT_NE(before.find("\n# watch sight=3\n3,taken,Fomalhaut,2026-12-20T18:37:20.5Z," + readings[2] + ","),
            std::string::npos)
      << before;
  EXPECT_EQ(logged, before + "2,taken,Aldebaran,2026-12-20T18:34:10.3Z," + readings[1] +
                        ",lower,3m,-1.2,5,1020\n# watch sight=3\n3,taken,Fomalhaut,2026-12-20T18:38:20.5Z," +
                        readings[2] + ",lower,3m,-1.2,5,1020\n");

  expect_the_true_fix_shown(log, console);
  const CommandOutcome reduce = run_command({"reduce", "--sights", log.string(), "--format", "csv"});
  ASSERT_EQ(reduce.status, 0) << reduce.err;
  EXPECT_NEAR(csv_value(reduce.out, "2", "hs"), std::stod(readings[1]), 1e-6);
  EXPECT_NE(reduce.out.find("\n3,Fomalhaut,2026-12-20T18:38:20.5Z,"), std::string::npos) << reduce.out;

  HeadlessBackend again;
  again.utc = backend.utc;
  Console resumed(again);
  again.type("\t");
  again.press(scan::Up);  // from the latest, sight 4
  again.type("c");
  again.refill = [&, step = 0](HeadlessBackend&) mutable {
    if (step++ == 0) {
      EXPECT_EQ(screen_row(resumed, kPromptRow), " Correct sight 3 Fomalhaut, its time by the watch?");
    }
    return false;
  };
  run_until_script_ends(resumed, setup);
}

// The ship turns to 120° at 18:36, between the second sight and the third:
// the navigator changes the course in the session (S, C) when she turns.
TEST(SessionScreen, ACourseChangedDuringTheSightsKeepsEachSightOnItsOwnLeg) {
  testing::TempDirectory dir("vormik-session");
  const auto log = dir.path() / "sights.csv";
  const sight_log::SessionSetup setup = setup_in(log);
  constexpr double kTurn = kStart + 2160;  // 18:36:00
  const position_fix::Motion after{120, 12};
  HeadlessBackend backend;
  backend.utc = kStart + 1795;
  Console console(backend);
  for (std::size_t i = 0; i < std::size(kSights); ++i) {
    const double at = kStart + kSights[i].seconds_after_start;
    if (i == 2) {
      backend.type_at(kTurn, "sc");
      backend.enter("120");
    }
    if (i > 0) backend.press_at(at - 1, scan::Down);
    backend.type_at(at, " ");
    ephemeris::UtcInstant logged = utc_instant(at);
    logged.second = std::floor(logged.second * 10) / 10;
    backend.enter(hs_read(setup.bodies[i], logged, setup, kTurn, after));
  }
  run_until_script_ends(console, setup);
  EXPECT_NE(read_bytes(log).find("# dr time=2026-12-20T18:36:00.0Z"), std::string::npos) << read_bytes(log);
  const CommandOutcome csv = run_command({"fix", "--sights", log.string(), "--format", "csv"});
  ASSERT_EQ(csv.status, 0) << csv.err;
  const GeoPosition fix{csv_value(csv.out, "fix", "lat"), csv_value(csv.out, "fix", "lon")};
  const double last = std::floor((kStart + kSights[3].seconds_after_start) * 10) / 10;
  EXPECT_LT(position_fix::rhumb_leg(fix, true_ship(last, kTurn, after)).distance_nm, 0.05);
  const CommandOutcome text = run_command({"fix", "--sights", log.string()});
  const std::string fix_line = fix_line_of(text.out, "Fix         ");
  EXPECT_TRUE(screen_row(console, 7).ends_with("  " + fix_line.substr(0, fix_line.find("   "))))
      << screen_row(console, 7) << " | " << fix_line;
  EXPECT_NE(screen_row(console, 3).find("Course 120"), std::string::npos) << screen_row(console, 3);
}

// The live Hs of each limb (L toggles it) is what a navigator at the DR would
// read of that limb: the Sun 2° up at dusk, where the two limbs' refraction
// differs by most of a minute, and the Moon at 32°, whose semi-diameter is
// enlarged as it rises.
TEST(SessionScreen, TheLiveHsIsThatOfTheLimbChosen) {
  testing::TempDirectory dir("vormik-session");
  sight_log::SessionSetup setup = setup_in(dir.path() / "sights.csv");
  setup.dr = {kDr, {2026, 12, 20, 17, 0, 0}, {}};
  setup.bodies = {reduction::kSun, reduction::kMoon};
  constexpr double kAt = kStart - 3600;  // 17:00:00
  for (const reduction::Limb limb : {reduction::Limb::Lower, reduction::Limb::Upper}) {
    HeadlessBackend backend;
    backend.utc = kAt;
    Console console(backend);
    if (limb == reduction::Limb::Upper) {
      backend.type_at(kAt, "l");
      backend.press_at(kAt, scan::Down);
      backend.type_at(kAt, "l");
    }
    run_until_script_ends(console, setup);
    for (int i = 0; i < 2; ++i) {
      reduction::Sight s;
      s.body = setup.bodies[static_cast<std::size_t>(i)];
      s.limb = limb;
      s.time = utc_instant(kAt);
      sight_log::apply_observer(setup.observer, s);
      const double expected = reduction::sextant_altitude_deg(s, kDr, sight_almanac(s, 0).almanac);
      const std::string row = screen_row(console, kFirstBodyRow + i);
      EXPECT_NE(row.find(limb == reduction::Limb::Upper ? " UL " : " LL "), std::string::npos) << row;
      EXPECT_NEAR(live_hs_shown(row), expected, 0.06 / 60) << row;
    }
  }
}

// A sight's time typed by the watch (W): hh:mm:ss with its tenths, nothing
// else; a sign, a blank or an exponent is refused, not read as another time.
TEST(SessionScreen, AWatchTimeIsTakenOnlyInItsOwnForm) {
  testing::TempDirectory dir("vormik-session");
  const sight_log::SessionSetup setup = setup_in(dir.path() / "sights.csv");
  const struct {
    const char* typed;
    const char* shown;  // the Hs prompt's time; empty: refused
  } cases[] = {
      {"18:29:50", "at 18:29:50.0  Hs?"}, {"18:29:50.5", "at 18:29:50.5  Hs?"}, {"-1:-1:0", ""},
      {" 1: 2: 3", ""},                   {"+1:02:03", ""},                     {"18:29:5e1", ""},
      {"24:00:00", ""},                   {"18:60:00", ""},                     {"18:29:60", ""},
  };
  for (const auto& c : cases) {
    HeadlessBackend backend;
    backend.utc = kStart + 1800;
    Console console(backend);
    backend.type_at(kStart + 1800, "w");
    backend.enter(c.typed);
    run_until_script_ends(console, setup);
    std::string screen;
    for (int row = 1; row <= kRows; ++row) screen += screen_row(console, row) + "\n";
    const bool refused = screen.find("The time must be hh:mm:ss") != std::string::npos;
    EXPECT_EQ(refused, *c.shown == '\0') << c.typed << "\n" << screen;
    if (*c.shown != '\0') {
      EXPECT_NE(screen.find(c.shown), std::string::npos) << c.typed << "\n" << screen;
    }
  }
}

// Three sights of Capella within 10 minutes are a run, one line in the fix,
// the second read 4′ high: each of the run's sights shows its own residual
// (the run's line's and its distance above the run's fitted line), the rogue
// its 4 miles and the mark that the run left it out.
TEST(SessionScreen, EachSightOfARunShowsItsResidualAndTheRogueIsMarked) {
  testing::TempDirectory dir("vormik-session");
  const sight_log::SessionSetup setup = setup_in(dir.path() / "sights.csv");
  struct Taken {
    std::size_t body;  // in the setup's bodies
    double seconds_after_start;
    double error_arcmin;
  };
  const Taken taken[] = {{0, 1800.05, 0}, {0, 1900.05, 4}, {0, 2000.05, 0}, {1, 2050.35, 0}, {2, 2300.55, 0},
                         {3, 2550.75, 0}};
  HeadlessBackend backend;
  backend.utc = kStart + 1795;
  Console console(backend);
  for (std::size_t i = 0; i < std::size(taken); ++i) {
    const double at = kStart + taken[i].seconds_after_start;
    if (i > 0 && taken[i].body != taken[i - 1].body) backend.press_at(at - 1, scan::Down);
    backend.type_at(at, " ");
    ephemeris::UtcInstant logged = utc_instant(at);
    logged.second = std::floor(logged.second * 10) / 10;
    const double hs = std::stod(hs_read(setup.bodies[taken[i].body], logged, setup)) + taken[i].error_arcmin / 60;
    char text[32];
    std::snprintf(text, sizeof text, "%.5f", hs);
    backend.enter(text);
  }
  run_until_script_ends(console, setup);
  for (std::size_t i = 0; i < std::size(taken); ++i) {
    const std::string row = screen_row(console, kFirstTakenRow + static_cast<int>(i));
    double residual = NAN;
    ASSERT_EQ(std::sscanf(row.c_str() + std::min<std::size_t>(row.size(), 72), "%lf", &residual), 1) << "no residual: " << row;
    EXPECT_NEAR(residual, taken[i].error_arcmin, 0.05) << row;
    EXPECT_EQ(row.ends_with(" rogue"), taken[i].error_arcmin != 0) << row;
  }
}

}  // namespace
}  // namespace vormik
