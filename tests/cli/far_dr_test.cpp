// A moving DR carried for days or months from its time runs far off (into a
// pole along a rhumb line) and makes good sights look like gross errors:
// reduce, fix, identify, noon and session refuse it before anything is
// reduced, naming where the DR's time came from; a still DR, or one near the
// sights, is taken as before.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/session_command.h"
#include "ephemeris/precise_almanac.h"
#include "support/command_runs.h"
#include "support/sky_sights.h"
#include "support/temp_directory.h"

namespace vormik {
namespace {

using testing_cli::run_command;

int body_index(std::string_view name) {
  for (int i = 0; i < ephemeris::kSkyBodyCount; ++i)
    if (name == ephemeris::sky_body_name(i)) return i;
  ADD_FAILURE() << name;
  return 0;
}

// Sights a navigator at 38° 40′ N 9° 20′ W would read at these instants of
// 15 March 2026 (18 and more: the days after), from a height of eye of 3 m.
std::string sights_csv(const std::vector<std::pair<std::string, ephemeris::UtcInstant>>& sights) {
  std::string csv = "body,time,hs,he\n";
  for (const auto& [name, when] : sights) {
    const PlacedSight s =
        testing_sky::sight_from(body_index(name), when, {38 + 40.0 / 60, -(9 + 20.0 / 60)}, {3, 0, 10, 1010});
    char line[160];
    std::snprintf(line, sizeof line, "%s,%04d-%02d-%02dT%02d:%02d:%02.0fZ,%.6f,3m\n", name.c_str(), when.year,
                  when.month, when.day, when.hour, when.minute, when.second, s.sight.hs_deg);
    csv += line;
  }
  return csv;
}

std::string after_header(const std::string& csv) { return csv.substr(csv.find('\n') + 1); }

// An NMEA sentence with its checksum.
std::string sentence(const std::string& body) {
  unsigned sum = 0;
  for (const char c : body) sum ^= static_cast<unsigned char>(c);
  char tail[8];
  std::snprintf(tail, sizeof tail, "*%02X\r\n", sum);
  return "$" + body + tail;
}

class FarDr : public ::testing::Test {
 protected:
  void SetUp() override {
    // Three stars at dusk, and the same with a fourth three days later.
    write("dusk.csv", sights_csv({{"Polaris", {2026, 3, 15, 19, 18, 0}},
                                  {"Pollux", {2026, 3, 15, 19, 20, 0}},
                                  {"Sirius", {2026, 3, 15, 19, 22, 0}}}));
    write("days.csv", sights_csv({{"Polaris", {2026, 3, 15, 19, 18, 0}},
                                  {"Pollux", {2026, 3, 15, 19, 20, 0}},
                                  {"Sirius", {2026, 3, 18, 19, 10, 0}}}));
    write("week.csv", sights_csv({{"Polaris", {2026, 3, 15, 19, 18, 0}},
                                  {"Pollux", {2026, 3, 18, 19, 10, 0}},
                                  {"Sirius", {2026, 3, 22, 19, 0, 0}}}));
    // A row refused before them: the DR is the one fault told.
    write("bad-row.csv", "body,time,hs,he\nVega,2026-03-15T19:10:00Z,34x,3m\n" + after_header(read("dusk.csv")));
    write("unknown.csv", "body,time,hs,zn\n?,2026-03-15T19:18:00Z,38 30.0,2\n");
    write("old.log", "# vormik sight log\n"
                     "# dr time=2025-03-15T19:00:00.0Z lat=38.666667 lon=-9.333333 course=250 speed=6\n"
                     "sight,status,body,time,hs,limb,he,ic,temperature,pressure\n"
                     "1,taken,Polaris,2026-03-15T19:18:00.0Z,38 30.0,lower,3m,0,10,1010\n");
    write("ship.nmea", sentence("GPRMC,190000.00,A,3840.0000,N,00920.0000,W,6.0,250.0,150326,,,A"));
  }

  std::string file(const std::string& name) const { return (dir_.path() / name).string(); }
  void write(const std::string& name, const std::string& text) const { std::ofstream(file(name)) << text; }
  std::string read(const std::string& name) const { return testing::read_bytes(file(name)); }

  testing::TempDirectory dir_{"vormik-far-dr"};
};

const std::vector<std::string> kDr = {"--lat", "38N40", "--lon", "9W20", "--course", "250"};

std::vector<std::string> with(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST_F(FarDr, AMovingDrFarFromTheSightsIsRefusedNamingWhereItsTimeCameFrom) {
  const std::string year_before = "2025-03-15T19:00:00Z";
  const struct {
    std::string command;
    std::vector<std::string> args;
    std::string message;  // the whole of standard error
  } cases[] = {
      {"fix", with(kDr, {"--speed", "6", "--dr-time", year_before, "--sights", file("dusk.csv")}),
       "vormik: fix: --dr-time 2025-03-15T19:00:00Z is 8760.4 hours before the last sight (2026-03-15T19:22:00Z); a "
       "moving DR is carried 48 hours at most: give the DR time nearer the sights\n"},
      // The DR time after the sights, a fix time far from them.
      {"fix", with(kDr, {"--speed", "6", "--dr-time", "2026-03-18T12:00:00Z", "--sights", file("dusk.csv")}),
       "vormik: fix: --dr-time 2026-03-18T12:00:00Z is 64.7 hours after the first sight (2026-03-15T19:18:00Z); a "
       "moving DR is carried 48 hours at most: give the DR time nearer the sights\n"},
      {"fix", with(kDr, {"--speed", "6", "--at", "2026-03-20T19:00:00Z", "--sights", file("dusk.csv")}),
       "vormik: fix: the DR, at the first sight's time 2026-03-15T19:18:00Z (no --dr-time), is 119.7 hours before "
       "the fix time of --at (2026-03-20T19:00:00Z); a moving DR is carried 48 hours at most: give --dr-time "
       "nearer the sights, or sights of two days at most\n"},
      {"fix", with(kDr, {"--speed", "6", "--sights", file("days.csv")}),
       "vormik: fix: the DR, at the first sight's time 2026-03-15T19:18:00Z (no --dr-time), is 71.9 hours before "
       "the last sight (2026-03-18T19:10:00Z); a moving DR is carried 48 hours at most: give --dr-time nearer the "
       "sights, or sights of two days at most\n"},
      {"fix", {"--sights", file("old.log")},
       "vormik: fix: --sights \"" + file("old.log") + "\": the DR of its # dr lines, at 2025-03-15T19:00:00Z, is "
       "8760.3 hours before the sight (2026-03-15T19:18:00Z); a moving DR is carried 48 hours at most: give --lat, "
       "--lon and --dr-time nearer the sights\n"},
      {"fix", {"--nmea", file("ship.nmea"), "--sights", file("days.csv")},
       "vormik: fix: --nmea \"" + file("ship.nmea") + "\": its DR, from the fix of 2026-03-15T19:00:00Z, is 72.2 "
       "hours before the last sight (2026-03-18T19:10:00Z); a moving DR is carried 48 hours at most: give sights "
       "of two days at most from one stream\n"},
      {"fix", with(kDr, {"--speed", "6", "--dr-time", year_before, "--sights", file("bad-row.csv")}),
       "vormik: fix: --dr-time 2025-03-15T19:00:00Z is 8760.4 hours before the last sight (2026-03-15T19:22:00Z); a "
       "moving DR is carried 48 hours at most: give the DR time nearer the sights\n"},
      {"reduce", with(kDr, {"--speed", "6", "--dr-time", year_before, "--sights", file("bad-row.csv"), "--format", "csv"}),
       "vormik: reduce: --dr-time 2025-03-15T19:00:00Z is 8760.3 hours before the first sight "
       "(2026-03-15T19:18:00Z); a moving DR is carried 48 hours at most: give the DR time nearer the sights\n"},
      {"reduce", {"--sights", file("old.log"), "--format", "json"},
       "vormik: reduce: --sights \"" + file("old.log") + "\": the DR of its # dr lines, at 2025-03-15T19:00:00Z, is "
       "8760.3 hours before the first sight (2026-03-15T19:18:00Z); a moving DR is carried 48 hours at most: give "
       "--lat, --lon and --dr-time nearer the sights\n"},
      {"reduce", {"--nmea", file("ship.nmea"), "--sights", file("days.csv")},
       "vormik: reduce: --nmea \"" + file("ship.nmea") + "\": its DR, from the fix of 2026-03-15T19:00:00Z, is 72.2 "
       "hours before the last sight (2026-03-18T19:10:00Z); a moving DR is carried 48 hours at most: give sights "
       "of two days at most from one stream\n"},
      {"identify", with(kDr, {"--speed", "6", "--dr-time", year_before, "--sights", file("unknown.csv")}),
       "vormik: identify: --dr-time 2025-03-15T19:00:00Z is 8760.3 hours before the sight (2026-03-15T19:18:00Z); "
       "a moving DR is carried 48 hours at most: give the DR time nearer the sights\n"},
      {"noon", with(kDr, {"--speed", "6", "--dr-time", year_before, "--date", "2026-03-15"}),
       "vormik: noon: --dr-time 2025-03-15T19:00:00Z is 8753.6 hours before the ship's noon (2026-03-15T12:37:20Z); "
       "a moving DR is carried 48 hours at most: give the DR time nearer the ship's noon\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command + " " + c.args[c.args.size() - 1]);
    const testing_cli::CommandOutcome run = run_command(c.command, c.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.message);
  }
}

TEST_F(FarDr, AStillDrHoldsAtAnyTimeAndAMovingOneNearTheSights) {
  // A still DR at the ship, a year before, and a week's sights reduced from it.
  const auto fix = run_command("fix", with(kDr, {"--dr-time", "2025-03-15T19:00:00Z", "--sights", file("week.csv")}));
  EXPECT_EQ(fix.status, 0) << fix.err;
  EXPECT_NE(fix.out.find("Fix"), std::string::npos) << fix.out;
  const auto reduce = run_command("reduce", with(kDr, {"--speed", "0", "--sights", file("week.csv"), "--format", "csv"}));
  EXPECT_EQ(reduce.status, 0) << reduce.err;
  EXPECT_EQ(std::count(reduce.out.begin(), reduce.out.end(), '\n'), 4) << reduce.out;
  // Moving, its time 18 minutes before the first sight.
  const auto near = run_command("fix", with(kDr, {"--speed", "6", "--dr-time", "2026-03-15T19:00:00Z", "--sights",
                                                  file("dusk.csv")}));
  EXPECT_EQ(near.status, 0) << near.err;
}

// reduce writes each sight as it is read: a later sight too far from the DR
// is refused as its row, the ones before it written.
TEST_F(FarDr, ReduceRefusesALaterSightTooFarAsItsRow) {
  const auto run = run_command("reduce", with(kDr, {"--speed", "6", "--sights", file("days.csv"), "--format", "csv"}));
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 3) << run.out;
  EXPECT_EQ(run.err,
            "vormik: row 3: time \"2026-03-18T19:10:00Z\": 71.9 hours after the DR's time 2026-03-15T19:18:00Z; a "
            "moving DR is carried 48 hours at most\n");
}

TEST_F(FarDr, TheSessionRefusesAMovingDrFarFromTheClockAtTheStart) {
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(dir_.path());  // no saved inputs here
  const ephemeris::UtcInstant now{2027, 1, 2, 17, 0, 0};
  const struct {
    std::vector<std::string> args;
    std::optional<int> status;
    std::string err;
  } cases[] = {
      {with(kDr, {"--speed", "6", "--dr-time", "2026-03-15T19:00:00Z"}), 2,
       "vormik: session: --dr-time 2026-03-15T19:00:00Z is 7030.0 hours before the clock at the start "
       "(2027-01-02T17:00:00Z); a moving DR is carried 48 hours at most: give the DR time nearer now\n"},
      {with(kDr, {"--speed", "6", "--dr-time", "2027-01-02T16:00:00Z"}), std::nullopt, ""},
      {with(kDr, {"--speed", "0", "--dr-time", "2026-03-15T19:00:00Z"}), std::nullopt, ""},
      {with(kDr, {"--speed", "6"}), std::nullopt, ""},  // the DR holds at the start
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[c.args.size() - 1]);
    const std::vector<std::string_view> views(c.args.begin(), c.args.end());
    std::ostringstream out, err;
    sight_log::SessionSetup setup;
    bool night = false;
    EXPECT_EQ(read_session_command(views, out, err, setup, night, now), c.status);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), c.err);
  }
  std::filesystem::current_path(before);
}

}  // namespace
}  // namespace vormik
