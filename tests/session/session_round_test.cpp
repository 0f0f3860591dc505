// A round of sights at dusk as a navigator takes it: the fix pane's warnings
// whole as `vormik fix` words them, a misread sight switched off, the height
// of eye and the watch error changed and every sight reduced again, the
// settings taken up again by a session that resumes the log, and the sheet
// telling how printing went.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "session/session_screen.h"
#include "session/session_view.h"
#include "support/command_runs.h"
#include "support/headless_backend.h"
#include "support/screen_golden.h"
#include "support/session_fixture.h"
#include "support/temp_directory.h"
#include "text/cp437.h"
#include "ui/failures.h"

namespace vormik {
namespace {

using testing::read_bytes;
using testing::screen_row;

constexpr double kStart = testing::kSessionStart;  // 18:30:00
// The ship stands still 2′ north and 3′ east of her DR.
const position_fix::GeoPosition kTruth{38.7 + 2.0 / 60, -9.3 + 3.0 / 60};

sight_log::SessionSetup setup_in(const std::filesystem::path& log) {
  using testing::body_named;
  sight_log::SessionSetup setup = testing::session_setup(
      log, {body_named("Capella"), body_named("Aldebaran"), body_named("Fomalhaut"), body_named("Deneb")});
  setup.observer = {3.0, -1.2, 5, 1020};
  return setup;
}

void run_until_script_ends(Console& console, const sight_log::SessionSetup& setup) {
  try {
    EXPECT_FALSE(run_session(console, setup).log_refused);
  } catch (const ScriptExhausted&) {
  }
}

// Marks the sight of the setup's body `index` at `at`, read off by `error_arcmin`.
void take_sight(HeadlessBackend& b, const sight_log::SessionSetup& setup, std::size_t index, double at,
                double error_arcmin = 0) {
  for (std::size_t i = 0; i < setup.bodies.size(); ++i) b.press(scan::Up);
  for (std::size_t i = 0; i < index; ++i) b.press(scan::Down);
  b.type_at(at, " ");
  b.enter(testing::true_reading(setup.bodies[index], at, setup, kTruth, error_arcmin));
}

// The fix pane's rows from `first`, trimmed, joined by blanks.
std::string pane_text(const Console& console, int first) {
  std::string text;
  for (int row = first; row < kFirstBodyRow + kBodyRows; ++row) {
    const std::string shown = testing::trim_right(cp437_to_utf8(console.screen().row_text(row).substr(42)));
    EXPECT_LE(cp437(shown).size(), 37U) << shown;
    const std::size_t word = shown.find_first_not_of(' ');
    if (word != std::string::npos) text += (text.empty() ? "" : " ") + shown.substr(word);
  }
  return text;
}

// What `vormik fix --sights LOG` says of the log's fix: its warnings, or why there is none.
std::string fix_sentences(const std::filesystem::path& log) {
  const testing_cli::CommandOutcome fix = testing_cli::run_command("fix", {"--sights", log.string()});
  std::string text;
  std::istringstream out(fix.out), err(fix.err);
  const auto add = [&text](std::string_view sentence) {
    std::string s(sentence);
    for (std::size_t at; (at = s.find("′")) != std::string::npos;) s.replace(at, 3, "'");
    // The screen names a sight by its body and time, as the file's rows are not shown.
    text += (text.empty() ? "" : " ") + std::regex_replace(s, std::regex(R"( \(row \d+\))"), "");
  };
  for (std::string line; std::getline(out, line);)
    if (line.starts_with("Warning: ")) add(line.substr(9));
  // Without a fix: the reason first, then the gross errors.
  std::vector<std::string> errors;
  for (std::string line; std::getline(err, line);)
    if (line.starts_with("vormik: fix: ")) errors.push_back(line.substr(13));
  if (!errors.empty()) {
    add(errors.back());
    for (std::size_t i = 0; i + 1 < errors.size(); ++i) add(errors[i]);
  }
  return text;
}

TEST(SessionRound, TheFixPaneGivesTheWarningsOfVormikFixWholeOrSaysWhereTheRestAre) {
  const struct {
    const char* what;
    std::vector<double> errors_arcmin;  // of Capella, Aldebaran, Fomalhaut, Deneb in turn
    int first_warning_row;               // after the fix's figures
  } cases[] = {
      {"two sights: no ellipse", {0, 0.5}, kFirstBodyRow + 3},
      {"three sights: an unreliable ellipse", {0, 0.5, -0.4}, kFirstBodyRow + 5},
      {"a sight read 10° high: no fix", {0, 600}, kFirstBodyRow},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempDirectory dir("vormik-round");
    const auto log = dir.path() / "log.csv";
    const sight_log::SessionSetup setup = setup_in(log);
    HeadlessBackend backend;
    backend.utc = kStart;
    for (std::size_t i = 0; i < c.errors_arcmin.size(); ++i)
      take_sight(backend, setup, i, kStart + 60.0 * static_cast<double>(i + 1), c.errors_arcmin[i]);
    Console console(backend);
    run_until_script_ends(console, setup);
    const std::string shown = pane_text(console, c.first_warning_row), said = fix_sentences(log);
    ASSERT_FALSE(said.empty());
    const std::string more = "more: P prints them all";
    if (shown.ends_with(more)) {
      const std::string part = shown.substr(0, shown.size() - more.size() - 1);
      EXPECT_TRUE(said.starts_with(part)) << shown << "\n" << said;
    } else {
      EXPECT_EQ(shown, said);
    }
  }
}

TEST(SessionRound, AMisreadSightSwitchedOffIsToldSo) {
  testing::TempDirectory dir("vormik-round");
  const sight_log::SessionSetup setup = setup_in(dir.path() / "log.csv");
  HeadlessBackend backend;
  backend.utc = kStart;
  take_sight(backend, setup, 0, kStart + 60);
  take_sight(backend, setup, 1, kStart + 120, 600);
  Console console(backend);
  backend.refill = [&, step = 0](HeadlessBackend& b) mutable {
    if (step++ == 0) {
      EXPECT_NE(screen_row(console, kMessageRow).find("Sight 2: Hs-planned beyond 30', check it"), std::string::npos)
          << screen_row(console, kMessageRow);
      b.type("O");
      b.enter("2");
      return true;
    }
    EXPECT_EQ(screen_row(console, kMessageRow), " Sight 2 switched off: Aldebaran");
    EXPECT_TRUE(screen_row(console, kFirstTakenRow + 1).ends_with(" off")) << screen_row(console, kFirstTakenRow + 1);
    return false;
  };
  run_until_script_ends(console, setup);
}

// Each sight's residual in miles as `vormik fix` gives it, by the sight's
// time ("18:31:00"): a sight of its own as the table of sights has it; a
// sight of a run the residual of the run's line there and the sight's own
// above the run's fitted line (′, a mile each) in the run's part; whether the
// run left it out as a rogue.
struct SaidResidual {
  double nm = 0;
  bool rogue = false;
};
std::map<std::string, SaidResidual> fix_residuals(const std::string& text) {
  const std::regex sight(
      R"(^ ?\d+  \S+ +\d{4}-\d\d-\d\dT(\d\d:\d\d:\d\d)Z +\S+ +\S+ \w+ +([-+]\d+\.\d\d)(   run (\d+)'s line)?$)");
  const std::regex run(R"(^Run (\d+) )");
  const std::regex member(R"(^ {12}\d{4}-\d\d-\d\dT(\d\d:\d\d:\d\d)Z +\S+ \S+ +([-+]\d+\.\d)′(  a rogue)?)");
  std::map<std::string, SaidResidual> residuals;
  std::map<int, double> line_of_run;
  std::istringstream lines(text);
  std::smatch m;
  int in_run = 0;
  for (std::string line; std::getline(lines, line);) {
    if (std::regex_search(line, m, sight)) {
      if (m[3].matched) line_of_run[std::stoi(m[4])] = std::stod(m[2]);
      else residuals[m[1]] = {std::stod(m[2])};
    } else if (std::regex_search(line, m, run)) {
      in_run = std::stoi(m[1]);
    } else if (in_run > 0 && std::regex_search(line, m, member)) {
      residuals[m[1]] = {line_of_run.at(in_run) + std::stod(m[2]), m[3].matched};
    }
  }
  return residuals;
}

// Three sights of Capella within ten minutes are a run, one line in the fix,
// after a sight switched off: each sight of the run and each other sight
// shows its residual as vormik fix --sights of the log gives it, the one
// switched off none.
TEST(SessionRound, EverySightShowsItsResidualAsVormikFixGivesIt) {
  testing::TempDirectory dir("vormik-round");
  const auto log = dir.path() / "log.csv";
  const sight_log::SessionSetup setup = setup_in(log);
  HeadlessBackend backend;
  backend.utc = kStart;
  take_sight(backend, setup, 2, kStart + 30, 5);  // Fomalhaut, misread and switched off
  backend.type("O");
  backend.enter("1");
  take_sight(backend, setup, 0, kStart + 60);
  take_sight(backend, setup, 1, kStart + 120, 0.4);
  take_sight(backend, setup, 0, kStart + 180, 1.2);
  take_sight(backend, setup, 3, kStart + 240, -0.3);
  take_sight(backend, setup, 0, kStart + 300, -0.2);
  Console console(backend);
  run_until_script_ends(console, setup);
  const testing_cli::CommandOutcome fix = testing_cli::run_command("fix", {"--sights", log.string()});
  ASSERT_EQ(fix.status, 0) << fix.err;
  ASSERT_NE(fix.out.find("Run 1       Capella: 3 sights"), std::string::npos) << fix.out;
  const std::map<std::string, SaidResidual> said = fix_residuals(fix.out);
  ASSERT_EQ(said.size(), 5U) << fix.out;
  EXPECT_TRUE(said.at("18:33:00").rogue) << "the sight read 1.2' high is its run's rogue: " << fix.out;
  for (int i = 0; i < 6; ++i) {
    const std::string row = screen_row(console, kFirstTakenRow + i);
    SCOPED_TRACE(row);
    const std::string time = row.substr(row.find(":") - 2, 8);
    // Number, body, UTC, Hs and Ho (two words each), Zn, intercept, Hs-pl, Res.
    std::istringstream in(row);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    if (i == 0) {
      EXPECT_EQ(words.size(), 11U) << "a residual for a sight switched off";
      EXPECT_EQ(words.back(), "off");
      continue;
    }
    ASSERT_TRUE(said.contains(time));
    const SaidResidual& fix_said = said.at(time);
    EXPECT_EQ(words.size(), fix_said.rogue ? 12U : 11U);
    EXPECT_EQ(words.back() == "rogue", fix_said.rogue);
    EXPECT_NEAR(std::stod(words[10]), fix_said.nm, 0.06);  // the sum of a hundredth and a tenth rounded, and its own
  }
}

// The navigator finds her height of eye 4 m, not 3, and her watch 2.5 s fast,
// reduces her sight again with the new height, and leaves; the session she
// resumes with the options of before stands as she left it.
TEST(SessionRound, ChangedSettingsApplyFromThenOnAndAResumedSessionTakesThemUp) {
  testing::TempDirectory dir("vormik-round");
  const auto log = dir.path() / "log.csv";
  const sight_log::SessionSetup setup = setup_in(log);
  {
    HeadlessBackend backend;
    backend.utc = kStart;
    take_sight(backend, setup, 0, kStart + 60);
    Console console(backend);
    backend.refill = [&, step = 0](HeadlessBackend& b) mutable {
      switch (step++) {
        case 0:
          b.type("SH");
          b.enter("4m");
          return true;
        case 1:
          EXPECT_EQ(screen_row(console, kMessageRow), " Set from now on; S then A reduces every sight again with it");
          b.type("SA");
          return true;
        case 2:
          EXPECT_EQ(screen_row(console, kMessageRow),
                    " 1 sights reduced again with the HE, IC, temperature and pressure now");
          b.type("SW");
          b.enter("2.5");
          return true;
        case 3:
          // A watch error changes the times of the sights to come, not of those taken.
          EXPECT_EQ(screen_row(console, kMessageRow), " Set: the sights from now on are timed with it");
          b.type("\x1b");
          return true;
      }
      return false;
    };
    run_until_script_ends(console, setup);
  }
  HeadlessBackend backend;
  backend.utc = kStart + 300;
  Console console(backend);
  backend.type_at(kStart + 300, " ");
  backend.enter("31 10.0");
  backend.refill = [&](HeadlessBackend&) {
    EXPECT_NE(screen_row(console, 2).find("Watch +2.5 s"), std::string::npos) << screen_row(console, 2);
    EXPECT_NE(screen_row(console, 3).find("HE 4.0 m"), std::string::npos) << screen_row(console, 3);
    return false;
  };
  run_until_script_ends(console, setup);
  // The sight marked at 18:35:00 by the clock is 18:34:57.5 UTC, taken at 4 m.
  EXPECT_NE(read_bytes(log).find("\n2,taken,Capella,2026-12-20T18:34:57.5Z,31 10.0,lower,4m,-1.2,5,1020\n"),
            std::string::npos)
      << read_bytes(log);
}

// A log of a moving ship resumed three days on: the DR it holds, carried to
// now, is far off, and the navigator is told so, not left with live Hs that
// are all wrong.
TEST(SessionRound, AResumedLogWhoseDrIsDaysOldSaysSo) {
  testing::TempDirectory dir("vormik-round");
  const auto log = dir.path() / "log.csv";
  for (const double speed_kn : {6.0, 0.0}) {
    SCOPED_TRACE(speed_kn);
    testing::write_bytes(log, "# vormik sight log\n# dr time=2026-12-17T17:30:00.0Z lat=38.7 lon=-9.3 course=250 speed=" +
                                  std::to_string(speed_kn) +
                                  "\nsight,status,body,time,hs,limb,he,ic,temperature,pressure\n"
                                  "1,taken,Capella,2026-12-17T17:34:16.1Z,39 04.0,lower,3m,0,10,1010\n");
    HeadlessBackend backend;
    backend.utc = kStart;  // 73 hours after the log's DR
    Console console(backend);
    backend.refill = [&](HeadlessBackend&) {
      const std::string said = screen_row(console, kMessageRow);
      if (speed_kn > 0)
        EXPECT_EQ(said, " The log's DR is carried 73 hours to now: for a new DR, start a new log");
      else
        EXPECT_EQ(said.find("carried"), std::string::npos) << said;  // a still DR holds at any age
      return false;
    };
    run_until_script_ends(console, setup_in(log));
  }
}

// The numbers of the sights the table shows, top to bottom.
std::vector<int> sights_shown(const Console& console) {
  std::vector<int> numbers;
  for (int row = kFirstTakenRow; row < kFirstTakenRow + kTakenRows; ++row) {
    const std::string text = screen_row(console, row);
    if (!text.empty()) numbers.push_back(std::stoi(text));
  }
  return numbers;
}

// The number of the sight marked as chosen at its row's end (in the table
// the cursor keys choose in); 0 for none.
int sight_marked(const Console& console) {
  int marked = 0;
  for (int row = kFirstTakenRow; row < kFirstTakenRow + kTakenRows; ++row)
    if (screen_row(console, row).ends_with("«")) {
      EXPECT_EQ(marked, 0) << "two sights marked";
      marked = std::stoi(screen_row(console, row));
    }
  return marked;
}

// A round of twelve sights, twice the table's page: the table follows the
// sights as they come in; Tab and the cursor keys bring back each one, the
// heading's arrows telling of the sights above and below; O and Enter switch
// the sight chosen off, as the log says.
TEST(SessionRound, EverySightOfARoundOfTwelveCanBeChosenAndSwitchedOff) {
  testing::TempDirectory dir("vormik-round");
  const auto log = dir.path() / "log.csv";
  const sight_log::SessionSetup setup = setup_in(log);
  HeadlessBackend backend;
  backend.utc = kStart;
  for (int i = 0; i < 12; ++i) take_sight(backend, setup, static_cast<std::size_t>(i % 4), kStart + 60.0 * (i + 1));
  Console console(backend);
  // The arrows at the heading's end, ↑ and ↓ in code page 437.
  const auto arrows = [&] {
    return testing::trim_right(console.screen().row_text(kTakenHeadingRow).substr(kTakenHeading.size()));
  };
  backend.refill = [&, step = 0](HeadlessBackend& b) mutable {
    switch (step++) {
      case 0:
        EXPECT_EQ(sights_shown(console), (std::vector{7, 8, 9, 10, 11, 12}));
        EXPECT_EQ(sight_marked(console), 0) << "the cursor keys choose the body";
        EXPECT_EQ(arrows(), "     \x18");
        b.type("\t");
        for (int i = 0; i < 9; ++i) b.press(scan::Up);
        return true;
      case 1:
        EXPECT_EQ(sights_shown(console), (std::vector{3, 4, 5, 6, 7, 8}));
        EXPECT_EQ(sight_marked(console), 3);
        EXPECT_EQ(arrows(), "     \x18\x19");
        b.press(scan::PgUp);  // to the first, no further
        return true;
      case 2:
        EXPECT_EQ(sights_shown(console), (std::vector{1, 2, 3, 4, 5, 6}));
        EXPECT_EQ(sight_marked(console), 1);
        EXPECT_EQ(arrows(), "      \x19");
        b.press(scan::PgDn);
        b.press(scan::Down);
        b.type("O");
        b.enter();
        return true;
      case 3: {
        EXPECT_EQ(sights_shown(console), (std::vector{3, 4, 5, 6, 7, 8}));
        EXPECT_EQ(sight_marked(console), 8);
        EXPECT_EQ(screen_row(console, kMessageRow), " Sight 8 switched off: Deneb");
        EXPECT_NE(screen_row(console, kFirstTakenRow + 5).find(" off "), std::string::npos)
            << screen_row(console, kFirstTakenRow + 5);
        const std::string logged = read_bytes(log);
        EXPECT_TRUE(logged.ends_with("\n8,off,Deneb,2026-12-20T18:38:00.0Z," +
                                     testing::true_reading(setup.bodies[3], kStart + 480, setup, kTruth) +
                                     ",lower,3m,-1.2,5,1020\n"))
            << logged;
        return false;
      }
    }
    return false;
  };
  run_until_script_ends(console, setup);
}

// The Ho of a row of the sights taken, in minutes of arc: the second altitude of the row.
double ho_shown_arcmin(const std::string& row) {
  const std::regex altitude(R"((\d+)° (\d\d\.\d)')");
  auto found = std::sregex_iterator(row.begin(), row.end(), altitude);
  if (found == std::sregex_iterator() || ++found == std::sregex_iterator()) {
    ADD_FAILURE() << "no Ho in " << row;
    return NAN;
  }
  return std::stod((*found)[1]) * 60 + std::stod((*found)[2]);
}

// A Sun sight taken of the upper limb with the lower one set: in the sights
// taken L corrects the sight chosen, a record appended to the log after the
// first; its Ho is less by the Sun's diameter, twice the 16.3′ of the
// almanac's daily page for 20 December.
TEST(SessionRound, LInTheSightsTakenCorrectsTheLimbOfTheSightChosen) {
  testing::TempDirectory dir("vormik-round");
  const auto log = dir.path() / "log.csv";
  sight_log::SessionSetup setup = testing::session_setup(log, {reduction::kSun});
  setup.observer = {3.0, -1.2, 5, 1020};
  constexpr double kAt = kStart - 4 * 3600;  // 14:30, the Sun some 15° up
  HeadlessBackend backend;
  backend.utc = kAt - 5;
  const std::string hs = testing::true_reading(reduction::kSun, kAt, setup, kTruth, 2 * 16.3);
  backend.type_at(kAt, " ");
  backend.enter(hs);
  Console console(backend);
  double lower_ho = NAN;
  backend.refill = [&, step = 0](HeadlessBackend& b) mutable {
    if (step++ > 0) return false;
    const std::string row = screen_row(console, kFirstTakenRow);
    EXPECT_NE(row.find("Sun LL"), std::string::npos) << row;
    lower_ho = ho_shown_arcmin(screen_row(console, kFirstTakenRow));
    b.type("\tL");
    return true;
  };
  run_until_script_ends(console, setup);
  const std::string row = screen_row(console, kFirstTakenRow);
  EXPECT_NE(row.find("Sun UL"), std::string::npos) << row;
  EXPECT_NEAR(lower_ho - ho_shown_arcmin(row), 2 * 16.3, 0.15) << row;
  EXPECT_EQ(screen_row(console, kMessageRow), " Sight 1 corrected to the upper limb: Sun");
  const std::string record = "1,taken,Sun,2026-12-20T14:30:00.0Z," + hs;
  EXPECT_TRUE(read_bytes(log).ends_with("\n" + record + ",lower,3m,-1.2,5,1020\n" + record + ",upper,3m,-1.2,5,1020\n"))
      << read_bytes(log);
}

TEST(SessionRound, TheSheetSaysHowPrintingWent) {
  for (const bool ready : {true, false}) {
    testing::TempDirectory dir("vormik-round");
    const sight_log::SessionSetup setup = setup_in(dir.path() / "log.csv");
    HeadlessBackend backend;
    backend.utc = kStart;
    if (!ready) backend.printer_fails_after = 0;
    take_sight(backend, setup, 0, kStart + 60);
    take_sight(backend, setup, 1, kStart + 120);
    backend.type("GP");
    Console console(backend);
    run_until_script_ends(console, setup);
    EXPECT_NE(screen_row(console, 1).find("PLOTTING SHEET"), std::string::npos);
    EXPECT_EQ(screen_row(console, 25), ready ? " Printed" : " Printer is not ready");
  }
}

}  // namespace
}  // namespace vormik
