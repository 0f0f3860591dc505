#include "cli/command_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "cli/session_command.h"

namespace vormik {
namespace {

struct Outcome {
  std::optional<int> status;
  std::string out;
  std::string err;
  bool night = false;  // the screen is to start in night colours
};

Outcome run(const std::vector<std::string_view>& args) {
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
  ScreenStart start;
  const std::optional<int> status = run_command_line(args, in, out, err, start);
  return {status, out.str(), err.str(), start.night};
}

TEST(CommandLine, ArgumentsGiveStatusAndTexts) {
  struct Case {
    std::vector<std::string_view> args;
    std::optional<int> status;
    const char* out;  // a regular expression matched against the whole text
    std::string err;
    bool night = false;
  };
  const std::vector<Case> cases = {
      {{}, std::nullopt, "", ""},
      {{"--night"}, std::nullopt, "", "", true},
      {{"--night", "x"}, 2, "", "vormik: unexpected argument \"x\"; try \"vormik --help\"\n"},
      {{"--help"}, 0, "Usage: vormik \\[COMMAND\\]\n(.|\n)*", ""},
      {{"--version"}, 0, "vormik [0-9]+\\.[0-9]+\n", ""},
      {{"--bogus"}, 2, "", "vormik: unknown argument \"--bogus\"; try \"vormik --help\"\n"},
      {{"-h"}, 2, "", "vormik: unknown argument \"-h\"; try \"vormik --help\"\n"},
      {{"--HELP"}, 2, "", "vormik: unknown argument \"--HELP\"; try \"vormik --help\"\n"},
      {{"--help="}, 2, "", "vormik: unknown argument \"--help=\"; try \"vormik --help\"\n"},
      {{""}, 2, "", "vormik: unknown argument \"\"; try \"vormik --help\"\n"},
      {{"--help", "x"}, 2, "", "vormik: unexpected argument \"x\"; try \"vormik --help\"\n"},
      {{"--version", "--help"}, 2, "", "vormik: unexpected argument \"--help\"; try \"vormik --help\"\n"},
      // Bytes that would steer the terminal are shown, not sent; printable UTF-8 is kept.
      {{"\033[2J\xC3\xA9"}, 2, "", "vormik: unknown argument \"\\x1B[2J\xC3\xA9\"; try \"vormik --help\"\n"},
      {{"\xC2\x9B\xFF\xC3"}, 2, "", "vormik: unknown argument \"\\xC2\\x9B\\xFF\\xC3\"; try \"vormik --help\"\n"},
  };
  for (const Case& c : cases) {
    std::string what;
    for (const std::string_view arg : c.args) what += " [" + std::string(arg) + "]";
    const Outcome outcome = run(c.args);
    EXPECT_EQ(outcome.status, c.status) << what;
    EXPECT_TRUE(std::regex_match(outcome.out, std::regex(c.out))) << what << " gave out: " << outcome.out;
    EXPECT_EQ(outcome.err, c.err) << what;
    EXPECT_EQ(outcome.night, c.night) << what;
  }
}

TEST(CommandLine, HelpListsEveryCommandAndFitsTheTerminal) {
  const std::string help = run({"--help"}).out;
  for (const char* command : {"  vormik  ", "  vormik plan  ", "  vormik --night  ", "  vormik --help  ", "  vormik --version  "}) {
    EXPECT_NE(help.find(command), std::string::npos) << command;
  }
  std::istringstream lines(help);
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 79U) << line;
}

TEST(CommandLine, ALongArgumentIsCutInTheMessage) {
  const std::string arg(5000, 'x');
  const Outcome outcome = run({arg});
  EXPECT_EQ(outcome.status, 2);
  EXPECT_LT(outcome.err.size(), 120U);
  EXPECT_NE(outcome.err.find("xxx...\""), std::string::npos);
}

TEST(CommandLine, AFailedWriteOfTheAnswerIsAnError) {
  std::ostringstream out;
  out.setstate(std::ios::badbit);
  std::ostringstream err;
  std::istringstream in;
  EXPECT_EQ(run_command_line(std::vector<std::string_view>{"--version"}, in, out, err), 1);
  EXPECT_EQ(err.str(), "vormik: cannot write to standard output\n");
}

}  // namespace
}  // namespace vormik

namespace vormik {
namespace {

TEST(CommandLine, SessionStartsTheScreenWithItsOptions) {
  // 18:00 UTC today: a moving DR is taken only near the clock at the start.
  const ephemeris::UtcInstant now = system_utc_now();
  char dr_time[32];
  std::snprintf(dr_time, sizeof dr_time, "%04d-%02d-%02dT18:00:00Z", now.year, now.month, now.day);
  const std::vector<std::string_view> args = {"session", "--lat",    "38N40", "--lon", "9W20.0",   "--course", "45",
                                              "--speed", "6.5",      "--he",  "3m",    "--bodies", "Sun,vega", "--log",
                                              "x.csv",   "--dr-time", dr_time, "--night"};
  std::istringstream in;
  std::ostringstream out, err;
  ScreenStart start;
  EXPECT_EQ(run_command_line(args, in, out, err, start), std::nullopt) << err.str();
  ASSERT_TRUE(start.session);
  const sight_log::SessionSetup& s = *start.session;
  EXPECT_DOUBLE_EQ(s.dr.position.lat_deg, 38 + 40.0 / 60);
  EXPECT_DOUBLE_EQ(s.dr.position.lon_deg, -(9 + 20.0 / 60));
  EXPECT_EQ(s.dr.time.hour, 18);
  EXPECT_FALSE(s.dr_at_start);
  EXPECT_EQ(s.dr.motion.course_deg, 45);
  EXPECT_EQ(s.dr.motion.speed_kn, 6.5);
  EXPECT_EQ(s.observer.height_of_eye_m, 3);
  EXPECT_EQ(s.bodies, (std::vector<int>{0, 6 + 4}));  // Vega, the fifth star of the catalogue
  EXPECT_EQ(s.log_path, "x.csv");
  EXPECT_TRUE(start.night);

  struct Refused {
    std::vector<std::string_view> args;
    std::string err;
  };
  const Refused refused[] = {
      {{"session", "--lat", "38N40"}, "vormik: session: the DR position needs both --lat and --lon\n"},
      {{"session", "--bodies", "Sun,?"}, "vormik: --bodies \"Sun,?\": must be bodies of the listing separated by commas, as Sun,Moon,Vega, or best\n"},
      {{"session", "--hs", "30"}, "vormik: session: unknown option \"--hs\"; try \"vormik session --help\"\n"},
      {{"session", "--nmea", "ship.nmea", "--lat", "38N40", "--lon", "9W20"},
       "vormik: session: --nmea gives the DR, course and speed: leave out --lon\n"},
  };
  for (const Refused& r : refused) {
    std::ostringstream o, e;
    ScreenStart s2;
    EXPECT_EQ(run_command_line(r.args, in, o, e, s2), 2);
    EXPECT_EQ(e.str(), r.err);
    EXPECT_FALSE(s2.session);
  }
}

}  // namespace
}  // namespace vormik
