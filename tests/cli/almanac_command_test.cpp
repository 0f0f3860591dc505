#include "cli/almanac_command.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "notation/date_time_text.h"
#include "support/command_runs.h"

namespace vormik {
namespace {

using Outcome = testing_cli::CommandOutcome;

Outcome almanac(const std::vector<std::string>& args) { return testing_cli::run_command("almanac", args); }

TEST(AlmanacCommand, RefusedArgumentsSayWhyAndWriteNothing) {
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  const std::string kDate = "the date must be YYYY-MM-DD, 1950-01-01 to 2049-12-31\n";
  const std::string kInstant =
      "the instant must be YYYY-MM-DDThh:mm[:ss[.s]] with Z or an offset (+01:00), 1950 to 2049 in UTC\n";
  const std::vector<Case> cases = {
      {{}, "vormik: almanac: needs --date YYYY-MM-DD or --at YYYY-MM-DDThh:mm:ssZ; try \"vormik almanac --help\"\n"},
      {{"--date", "2026-12-20", "--at", "2026-12-20T00:00Z"},
       "vormik: --at: give the day's pages (--date) or one instant (--at), not both\n"},
      {{"--date", "2026-02-30"}, "vormik: --date \"2026-02-30\": " + kDate},
      {{"--date", "1949-12-31"}, "vormik: --date \"1949-12-31\": " + kDate},
      {{"--date=2050-01-01"}, "vormik: --date \"2050-01-01\": " + kDate},
      {{"--date", "20261220"}, "vormik: --date \"20261220\": " + kDate},
      {{"--at", "2026-12-20T18:34:12"}, "vormik: --at \"2026-12-20T18:34:12\": " + kInstant},
      {{"--at", "1950-01-01T00:30+01:00"}, "vormik: --at \"1950-01-01T00:30+01:00\": " + kInstant},
      {{"--at", "2049-12-31T23:30-01:00"}, "vormik: --at \"2049-12-31T23:30-01:00\": " + kInstant},
      {{"--at", "2026-12-20", "--dut1", "0"}, "vormik: --at \"2026-12-20\": " + kInstant},
      {{"--at", "2016-12-30T23:59:60Z"},
       "vormik: --at \"2016-12-30T23:59:60Z\": second 60 is a leap second, and that minute of UTC has none\n"},
      {{"--date", "2026-12-20", "--dut1", "1.2"},
       "vormik: --dut1 \"1.2\": DUT1 must be seconds, -0.9 to 0.9, as -0.15\n"},
      {{"--date", "2026-12-20", "--dut1", "0.1s"},
       "vormik: --dut1 \"0.1s\": DUT1 must be seconds, -0.9 to 0.9, as -0.15\n"},
      {{"--date", "2026-12-20", "--dut1", "nan"},
       "vormik: --dut1 \"nan\": DUT1 must be seconds, -0.9 to 0.9, as -0.15\n"},
      {{"--date", "2026-12-20", "--almanac", "exact"},
       "vormik: --almanac \"exact\": the almanac must be precise or compact\n"},
      {{"--date", "2026-12-20", "--format", "xml"}, "vormik: --format \"xml\": format must be text, csv or json\n"},
      {{"--date"}, "vormik: --date needs a value; try \"vormik almanac --help\"\n"},
      {{"--lat", "38N40"}, "vormik: almanac: unknown option \"--lat\"; try \"vormik almanac --help\"\n"},
      {{"2026-12-20"}, "vormik: almanac: unknown option \"2026-12-20\"; try \"vormik almanac --help\"\n"},
      {{"--date", "\033]0;x\a"}, "vormik: --date \"\\x1B]0;x\\x07\": " + kDate},
  };
  for (const Case& c : cases) {
    const Outcome o = almanac(c.args);
    const std::string what = c.args.empty() ? "(none)" : c.args[0];
    EXPECT_EQ(o.status, kUsageErrorStatus) << what;
    EXPECT_EQ(o.out, "") << what;
    EXPECT_EQ(o.err, c.err) << what;
  }
}

TEST(AlmanacCommand, HelpNamesEveryOptionAndFitsTheTerminal) {
  const Outcome o = almanac({"--help"});
  EXPECT_EQ(o.status, 0);
  for (const char* option : {"--date", "--at", "--dut1", "--almanac", "--format", "--help"})
    EXPECT_NE(o.out.find(option), std::string::npos) << option;
  std::istringstream lines(o.out);
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 79U) << line;
}

// The day's page of the golden date, against the file checked by an
// independent computation (tests/reference/almanac_page_reference.py).
TEST(AlmanacCommand, TheDailyPageMatchesItsGolden) {
  const Outcome o = almanac({"--date", "2026-12-20"});
  ASSERT_EQ(o.status, 0) << o.err;
  std::ifstream file(VORMIK_TEST_DIR "/golden/almanac_2026-12-20.txt", std::ios::binary);
  ASSERT_TRUE(file) << "no golden file";
  std::ostringstream golden;
  golden << file.rdbuf();
  EXPECT_EQ(o.out, golden.str());
  // Every block fits a terminal of 80 columns (the marks □ ■ are one column each).
  std::istringstream lines(o.out);
  for (std::string line; std::getline(lines, line);) {
    size_t columns = 0;
    for (const char c : line) columns += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    EXPECT_LE(columns, 80U) << line;
  }
}

TEST(AlmanacCommand, AnOffsetGivesTheSameInstantAsItsUtc) {
  const Outcome utc = almanac({"--at", "2026-12-20T18:34:12Z", "--format", "json"});
  const Outcome offset = almanac({"--at", "2026-12-20T19:34:12+01:00", "--format", "json"});
  ASSERT_EQ(utc.status, 0) << utc.err;
  EXPECT_EQ(utc.out, offset.out);
  EXPECT_TRUE(utc.out.starts_with("{\"instant\":\"2026-12-20T18:34:12Z\",\"almanac\":\"precise\",\"dut1\":0,"))
      << utc.out.substr(0, 80);
  // DUT1 moves the Earth's rotation: +0.5 s turns every GHA by 0.125′ (7.5″).
  const Outcome dut1 = almanac({"--at", "2026-12-20T18:34:12Z", "--dut1", "0.5", "--format", "json"});
  EXPECT_NE(dut1.out, utc.out);
}

TEST(IsoInstant, ReadsADateAndTimeWithItsOffsetIntoUtc) {
  struct Case {
    const char* text;
    bool accepted;
    ephemeris::UtcInstant utc;
  };
  const Case cases[] = {
      {"2026-12-20T18:34:12Z", true, {2026, 12, 20, 18, 34, 12}},
      {"2026-12-20t18:34:12z", true, {2026, 12, 20, 18, 34, 12}},
      {"2026-12-20 18:34Z", true, {2026, 12, 20, 18, 34, 0}},
      {"2026-12-20T18:34:12.25Z", true, {2026, 12, 20, 18, 34, 12.25}},
      {"2026-12-20T19:34:12+01:00", true, {2026, 12, 20, 18, 34, 12}},
      {"2026-12-20T19:34:12+0100", true, {2026, 12, 20, 18, 34, 12}},
      {"2026-12-20T19:34:12+01", true, {2026, 12, 20, 18, 34, 12}},
      {"2026-12-31T20:00:00-05:30", true, {2027, 1, 1, 1, 30, 0}},    // into the next year
      {"2026-03-01T00:10+00:20", true, {2026, 2, 28, 23, 50, 0}},     // back into February
      {"2024-03-01T00:10+00:20", true, {2024, 2, 29, 23, 50, 0}},     // a leap year's 29th
      {"2016-12-31T23:59:60Z", true, {2016, 12, 31, 23, 59, 60}},     // a leap second, kept
      {"2026-12-20T18:34:12", false, {}},                            // no offset
      {"2026-12-20T18:34:12+1:00", false, {}},
      {"2026-12-20T18:34:12+01:0", false, {}},
      {"2026-12-20T18:34:12+24:00", false, {}},
      {"2026-12-20T18:34:12.Z", false, {}},
      {"2026-12-20T18:34:12.1234567891Z", false, {}},                // more than 9 decimals
      {"2026-12-20T24:00:00Z", false, {}},
      {"2026-12-20T18:60Z", false, {}},
      {"2026-12-20T18:34:61Z", false, {}},
      {"2026-02-30T18:34Z", false, {}},
      {"2026-12-20X18:34Z", false, {}},
      {"2026-12-20T1834Z", false, {}},
      {"2026-12-20T18:34:12ZZ", false, {}},
      {"", false, {}},
  };
  for (const Case& c : cases) {
    const std::optional<ephemeris::UtcInstant> utc = read_iso_instant(c.text);
    ASSERT_EQ(utc.has_value(), c.accepted) << c.text;
    if (!utc) continue;
    EXPECT_EQ(utc->year, c.utc.year) << c.text;
    EXPECT_EQ(utc->month, c.utc.month) << c.text;
    EXPECT_EQ(utc->day, c.utc.day) << c.text;
    EXPECT_EQ(utc->hour, c.utc.hour) << c.text;
    EXPECT_EQ(utc->minute, c.utc.minute) << c.text;
    EXPECT_DOUBLE_EQ(utc->second, c.utc.second) << c.text;
  }
}

}  // namespace
}  // namespace vormik

namespace vormik {
namespace {

// The precise almanac serves the GMT of every local date in its years: an
// evening at 150° W on the last day is GMT 2050-01-01, a morning at 150° E on
// the first is GMT 1949-12-31; both list as the screen's formulas do.
TEST(PlanCommand, ThePreciseAlmanacListsTheGmtDateADayOutsideItsYears) {
  const auto plan = [](std::vector<std::string> args, const std::string& input) {
    args.insert(args.begin(), {"plan", "--no-saved", "--almanac", "precise"});
    const std::vector<std::string_view> views(args.begin(), args.end());
    std::istringstream in(input);
    std::ostringstream out, err;
    const std::optional<int> status = run_command_line(views, in, out, err);
    return Outcome{status, out.str(), err.str()};
  };
  const Outcome one = plan({"--date", "2049-12-31", "--lon", "150W"}, "");
  EXPECT_EQ(one.status, 0) << one.err;
  EXPECT_EQ(one.err, "");
  EXPECT_NE(one.out.find("Polaris"), std::string::npos) << one.out;
  const Outcome batch = plan({"--batch", "-", "--format", "csv"}, "date,lon,base\n1950-01-01,150E,mt\n1950-01-02,150E,mt\n");
  EXPECT_EQ(batch.status, 0) << batch.err;
  EXPECT_EQ(batch.err, "");
  EXPECT_NE(batch.out.find("\r\n1,"), std::string::npos) << batch.out.substr(0, 200);
  EXPECT_NE(batch.out.find("\r\n2,"), std::string::npos) << batch.out.substr(0, 200);
  const Outcome refused = plan({"--almanac", "exact"}, "");
  EXPECT_EQ(refused.status, kUsageErrorStatus);
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(refused.err, "vormik: --almanac \"exact\": the almanac must be precise or compact\n");
}

}  // namespace
}  // namespace vormik
