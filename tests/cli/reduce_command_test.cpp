// vormik reduce and vormik identify as a script runs them: sights built from
// a true track through the inverse of the corrections, written as a sights
// file in its several forms, reduced back; the refusals and exit statuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "ephemeris/precise_almanac.h"
#include "notation/csv_fields.h"
#include "reduction/dead_reckoning.h"
#include "reduction/sextant_altitude.h"
#include "support/command_runs.h"

namespace vormik {
namespace {

using Outcome = testing_cli::CommandOutcome;
using testing_cli::run_command;

Outcome run(const std::vector<std::string>& args, const std::string& input = "") { return run_command(args, input); }

// The CSV records of an output, the header first.
std::vector<std::vector<std::string>> records(const std::string& csv) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(csv);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> fields;
    size_t count = 0;
    EXPECT_TRUE(split_csv_line(line, fields, count, 64)) << line;
    fields.resize(count);
    rows.push_back(fields);
  }
  return rows;
}

size_t column(const std::vector<std::string>& header, std::string_view name) {
  for (size_t i = 0; i < header.size(); ++i)
    if (header[i] == name) return i;
  ADD_FAILURE() << "no column " << name;
  return 0;
}

// A ship off Lisbon running 245° at 12 knots; the DR holds at 18:00 UTC.
const reduction::DeadReckoning kTrack{{38.67, -9.33}, {2026, 12, 20, 18, 0, 0}, {245, 12}};

struct Planned {
  int body;
  ephemeris::UtcInstant time;
  reduction::Limb limb;
  const char* he;  // as the file writes it
  double he_m;
  double ic, temperature, pressure;
};

// The sextant reading at the true position of the track, written as "34 12.345".
std::string hs_text(const Planned& p) {
  reduction::Sight s;
  s.body = p.body;
  s.time = p.time;
  s.limb = p.limb;
  s.height_of_eye_m = p.he_m;
  s.index_correction_arcmin = p.ic;
  s.temperature_c = p.temperature;
  s.pressure_hpa = p.pressure;
  const ephemeris::TimeScales when = ephemeris::time_scales(p.time, 0).scales;
  const reduction::SightAlmanac almanac{ephemeris::precise_place(p.body, when).place,
                                        ephemeris::precise_place(reduction::kSun, when).place};
  const double hs = reduction::sextant_altitude_deg(s, reduction::dr_position_at(kTrack, p.time), almanac);
  char text[40];
  std::snprintf(text, sizeof text, "%d %.5f", static_cast<int>(hs), (hs - std::floor(hs)) * 60);
  return text;
}

TEST(ReduceCommand, SightsBuiltFromTheTrackReduceToNothingFromIt) {
  using reduction::Limb;
  // Morning, noon and evening sights of a day's run: a star, the Sun's two
  // limbs, the Moon, Saturn, Venus, Mars, the height of eye in feet and in metres.
  const Planned sights[] = {
      {15, {2026, 12, 20, 7, 2, 10}, Limb::Lower, "9.8", 9.8 * 0.3048, 0, 4, 1021},          // a morning star
      {0, {2026, 12, 20, 12, 40, 0}, Limb::Lower, "3m", 3, -1.2, 14, 1018},
      {0, {2026, 12, 20, 12, 45, 30}, Limb::Upper, "3 m", 3, -1.2, 14, 1018},
      {1, {2026, 12, 20, 17, 55, 0}, Limb::Lower, "12ft", 12 * 0.3048, 0.8, 10, 1010},
      {4, {2026, 12, 20, 18, 25, 0}, Limb::Lower, "12", 12 * 0.3048, 0.8, 10, 1010},  // Saturn
      {reduction::kVenus, {2026, 12, 20, 7, 0, 0}, Limb::Lower, "2.5m", 2.5, 0, 4, 1021},
      {reduction::kMars, {2026, 12, 20, 6, 40, 0}, Limb::Lower, "2.5m", 2.5, 0, 4, 1021},
  };
  std::string csv = "body,time,hs,limb,he,ic,temperature,pressure\n";
  for (const Planned& p : sights) {
    char time[32];
    std::snprintf(time, sizeof time, "%04d-%02d-%02dT%02d:%02d:%02.0fZ", p.time.year, p.time.month, p.time.day,
                  p.time.hour, p.time.minute, p.time.second);
    char line[200];
    std::snprintf(line, sizeof line, "%s,%s,%s,%s,%s,%g,%g,%g\n", ephemeris::sky_body_name(p.body), time,
                  hs_text(p).c_str(), p.limb == Limb::Upper ? "upper" : "", p.he, p.ic, p.temperature, p.pressure);
    csv += line;
  }
  const Outcome o = run({"reduce", "--sights", "-", "--lat", "38N40.2", "--lon", "9W19.8", "--dr-time",
                         "2026-12-20T18:00Z", "--course", "245", "--speed", "12", "--format", "csv"},
                        csv);
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.err, "");
  const auto rows = records(o.out);
  ASSERT_EQ(rows.size(), std::size(sights) + 1);
  const size_t intercept = column(rows[0], "intercept_nm"), difference = column(rows[0], "hs_minus_planned");
  for (size_t i = 1; i < rows.size(); ++i) {
    EXPECT_NEAR(std::stod(rows[i][intercept]), 0, 0.02) << rows[i][1];
    // The planned Hs is the reading at the DR, here the true position: each
    // limb's, Venus's and Mars's centre of light's as the vectors give it.
    EXPECT_NEAR(std::stod(rows[i][difference]), 0, 0.03) << rows[i][1];
  }
}

// reduce's planned Hs is what plan --almanac precise lists for the body at the
// sight's time and the DR (time base G lists at exactly that time), but for the
// listing's own refraction formula, its Moon's semi-diameter and parallax, and
// Venus's phase, which it leaves out: within 0.3' this high up.
TEST(ReduceCommand, PlannedHsIsWhatThePlanLists) {
  struct Case {
    const char *lat, *lon, *date, *time, *he, *ic;
    std::vector<std::string> bodies;
  };
  const Case cases[] = {
      {"38N40", "9W20", "2026-12-20", "16:00:00", "10", "-1.5", {"Sun", "Moon", "Saturn", "Vega"}},
      {"33S52", "151E13", "2031-06-05", "05:41:37", "3m", "2.3", {"Sun", "Venus", "Canopus", "Rigil Kentaurus"}},
  };
  for (const Case& c : cases) {
    const Outcome plan = run({"plan", "--no-saved", "--almanac", "precise", "--lat", c.lat, "--lon", c.lon, "--date",
                              c.date, "--base", "g", "--time", c.time, "--he", c.he, "--ic", c.ic, "--min-hs", "-90",
                              "--max-mag", "4", "--format", "csv"});
    ASSERT_EQ(plan.status, 0) << plan.err;
    const auto listed = records(plan.out);
    ASSERT_GT(listed.size(), 1u);
    const size_t name = column(listed[0], "body"), listed_hs = column(listed[0], "hs");
    for (const std::string& body : c.bodies) {
      const std::string time = std::string(c.date) + "T" + c.time + "Z";
      const Outcome reduced = run({"reduce", "--body", body, "--time", time, "--hs", "30", "--lat", c.lat, "--lon",
                                   c.lon, "--he", c.he, "--ic", c.ic, "--format", "csv"});
      ASSERT_EQ(reduced.status, 0) << reduced.err;
      const auto rows = records(reduced.out);
      ASSERT_EQ(rows.size(), 2u) << reduced.out;
      const std::string listed_name = body == "Sun" || body == "Moon" ? body + " LL" : body;
      const auto row = std::find_if(listed.begin() + 1, listed.end(),
                                    [&](const std::vector<std::string>& r) { return r[name] == listed_name; });
      ASSERT_NE(row, listed.end()) << listed_name << " is not listed";
      EXPECT_NEAR(std::stod(rows[1][column(rows[0], "planned_hs")]) * 60, std::stod((*row)[listed_hs]) * 60, 0.3)
          << body << " at " << time << ", " << c.lat << " " << c.lon;
    }
  }
}

TEST(ReduceCommand, TextIsASightReductionForm) {
  const Outcome o = run({"reduce", "--body", "Sun", "--time", "2026-12-20T12:34:12Z", "--hs", "27 50.0", "--lat",
                         "38N40", "--lon", "9W20", "--he", "3m", "--ic", "-1.0"});
  ASSERT_EQ(o.status, 0) << o.err;
  for (const char* line : {"Sight 1  Sun, lower limb  2026-12-20T12:34:12Z\n", "  Hs                  27° 50.0′\n",
                           "  IC                      -1.0′\n", "  Dip                     -3.0′  height of eye 3.0 m\n",
                           "  Ha                  27° 46.0′\n", "  Semi-diameter          +16.3′\n"})
    EXPECT_NE(o.out.find(line), std::string::npos) << line << o.out;
  for (const char* label : {"\n  Refraction ", "\n  Parallax ", "\n  Ho ", "\n  GHA ", "\n  Dec               S 23°",
                            "\n  LHA ", "\n  Hc ", "\n  Zn ", "\n  Intercept ", "\n  Planned Hs ", "\n  Hs - planned "})
    EXPECT_NE(o.out.find(label), std::string::npos) << label;
}

TEST(ReduceCommand, EchoesTheHeightOfEyeAsGiven) {
  // A foot is 0.3048 m: 10 ft 3.048 m, 9.5 ft 2.8956 m, 12 ft 3.6576 m.
  const struct {
    std::string option, field, note;
  } cases[] = {
      {"10", "", "height of eye 10 ft = 3.0 m"},      {"9.5ft", "", "height of eye 9.5 ft = 2.9 m"},
      {"3m", "", "height of eye 3.0 m"},              {"3m", "12ft", "height of eye 12 ft = 3.7 m"},
      {"10", "2.5 m", "height of eye 2.5 m"},         {"", "", "height of eye 0.0 m"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"reduce", "--sights", "-", "--lat", "38N40", "--lon", "9W20"};
    if (!c.option.empty()) args.insert(args.end(), {"--he", c.option});
    const Outcome o = run(args, "body,time,hs,he\nSun,2026-12-20T12:34:12Z,27 50.0," + c.field + "\n");
    ASSERT_EQ(o.status, 0) << o.err;
    const std::size_t dip = o.out.find("  Dip  "), note = o.out.find("  height", dip);
    ASSERT_NE(note, std::string::npos) << o.out;
    EXPECT_EQ(o.out.substr(note + 2, o.out.find('\n', note) - note - 2), c.note) << c.option << " " << c.field;
  }
}

TEST(ReduceCommand, HelpFitsTheTerminal) {
  for (const char* command : {"reduce", "identify"}) {
    const Outcome o = run({command, "--help"});
    EXPECT_EQ(o.status, 0);
    EXPECT_NE(o.out.find("--sights"), std::string::npos) << command;
    std::istringstream lines(o.out);
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 79U) << command << ": " << line;
  }
}

TEST(ReduceCommand, RefusesBadOptionsWithOneLineAndNoOutput) {
  const std::vector<std::string> sight = {"--body", "Sun", "--time", "2026-12-20T12:00Z", "--hs", "30"};
  const struct {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"--lat", "38N40", "--lon", "9W20", "--bogus"},
       "vormik: reduce: unknown option \"--bogus\"; try \"vormik reduce --help\"\n"},
      {{"--lat", "38N40"}, "vormik: reduce: the DR position is needed: --lat and --lon, or --nmea\n"},
      {{"--lat", "38N40", "--lon", "9W20", "--format", "gpx"},
       "vormik: --format \"gpx\": reduce writes text, csv or json\n"},
      {{"--lat", "38N40", "--lon", "9W20", "--hs", "30", "--time", "2026-12-20T12:00Z"},
       "vormik: reduce: a sight needs --body (or give a --sights file)\n"},
      {{"--lat", "38N40", "--lon", "9W20", "--sights", "/nonexistent/sights.csv"},
       "vormik: --sights \"/nonexistent/sights.csv\": cannot read the file: No such file or directory\n"},
      {{"--lat", "38N40", "--lon", "9W20", "--sights", "/"},
       "vormik: --sights \"/\": cannot read the file: Is a directory\n"},
      {{"--lat", "38N40", "--lon", "9W20", "--limb", "upper", "--body", "Vega", "--time", "2026-12-20T12:00Z", "--hs",
        "30"},
       "vormik: --limb \"upper\": only the Sun and the Moon are observed by a limb\n"},
      {{"--lat", "38N40", "--lon", "9W20", "--he", "-3"},
       "vormik: --he \"-3\": must be feet, or metres as 3m, up to 100 m\n"},
      // The DR from the ship's NMEA stream, in place of the options that give it.
      {{"--nmea", "ship.nmea", "--speed", "6"},
       "vormik: reduce: --nmea gives the DR, course and speed: leave out --speed\n"},
      {{"--nmea", "-", "--sights", "-"}, "vormik: reduce: --sights - and --nmea - cannot both read standard input\n"},
      {{"--nmea", ""}, "vormik: --nmea \"\": needs a file, - for standard input, or HOST:PORT\n"},
      {{"--nmea", "nav.local:0"},
       "vormik: --nmea \"nav.local:0\": the port must be 1 to 65535, as nav.local:10110 (a file of that name: "
       "./nav.local:0)\n"},
      {{"--nmea", "ship.nmea", "--nmea-wait", "0"}, "vormik: --nmea-wait \"0\": the wait must be 1 to 600 seconds\n"},
      {{"--nmea", "/nonexistent/ship.nmea", "--body", "Sun", "--time", "2026-12-20T12:00Z", "--hs", "30"},
       "vormik: --nmea \"/nonexistent/ship.nmea\": cannot open: No such file or directory\n"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"reduce"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Outcome o = run(args);
    EXPECT_EQ(o.status, kUsageErrorStatus) << c.err;
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, c.err);
  }
}

TEST(ReduceCommand, RefusedRowsAreToldAndTheOthersReduced) {
  const Outcome o = run({"reduce", "--sights", "-", "--lat", "38N40", "--lon", "9W20", "--format", "json"},
                        "body,time,hs\n"
                        "Sun,2026-12-20T12:00Z,27\n"
                        "?,2026-12-20T12:00Z,27\n"
                        "Sun,2026-12-20T12:00Z,95\n"
                        "Vega,2026-12-20T19:00Z,40\n");
  EXPECT_EQ(o.status, 1);
  // Each row told as it is reached.
  EXPECT_EQ(o.err,
            "vormik: row 2: body \"?\": an unknown body is for vormik identify to name\n"
            "vormik: row 3: hs \"95\": must be 0 to 90 degrees, as 34 12.3, 34°12.3', 34-12.3, 39 04 42 or 34.205\n");
  EXPECT_EQ(o.out.rfind("{\"sights\":[{\"row\":1,\"body\":\"Sun\"", 0), 0u) << o.out;
  EXPECT_NE(o.out.find("{\"row\":4,\"body\":\"Vega\""), std::string::npos);
  EXPECT_NE(o.out.find("\"corrections\":{\"ic\":0,\"dip\":0,"), std::string::npos);
}

TEST(ReduceCommand, SaysSoWhenTheSightsFileHoldsNoSight) {
  for (const char* format : {"text", "csv", "json"}) {
    const Outcome o = run({"reduce", "--sights", "-", "--lat", "38N40", "--lon", "9W20", "--format", format},
                          "body,time,hs\n\n");
    EXPECT_EQ(o.status, 0) << format;
    EXPECT_EQ(o.err, "vormik: reduce: the sights file holds no sight\n") << format;
  }
}

TEST(ReduceCommand, TellsOfADrCarriedMoreThanADay) {
  const std::string sights = "body,time,hs\nVega,2026-12-20T18:30:00Z,40\nDeneb,2026-12-20T18:35:00Z,60\n";
  const std::string told = "vormik: the DR of ";
  const struct {
    std::vector<std::string> args;
    std::string warning;  // empty: none
  } cases[] = {
      // Farther than 48 hours a moving DR is refused (far_dr_test.cpp).
      {{"reduce", "--dr-time", "2026-12-19T10:10Z", "--speed", "12"},
       "vormik: the DR of 2026-12-19T10:10:00Z is carried 32 hours, to 2026-12-20T18:30:00Z: more than a day of "
       "dead reckoning (is a date wrong?)\n"},
      {{"fix", "--dr-time", "2026-12-20T18:00Z", "--at", "2026-12-22T18:00Z", "--speed", "12"},
       "vormik: the DR of 2026-12-20T18:00:00Z is carried 48 hours, to 2026-12-22T18:00:00Z: more than a day of "
       "dead reckoning (is a date wrong?)\n"},
      {{"fix", "--dr-time", "2026-12-19T18:00Z", "--speed", "12"},
       "vormik: the DR of 2026-12-19T18:00:00Z is carried 25 hours, to 2026-12-20T18:35:00Z: more than a day of "
       "dead reckoning (is a date wrong?)\n"},
      {{"fix", "--dr-time", "2026-12-19T19:00Z", "--speed", "12"}, ""},  // 23.6 hours
      {{"reduce", "--dr-time", "2025-12-20T18:00Z", "--speed", "0"}, ""},  // a ship still keeps her position
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--sights", "-", "--lat", "38N40", "--lon", "9W20", "--course", "245"});
    const Outcome o = run(args, sights);
    const size_t at = o.err.find(told);
    if (c.warning.empty()) {
      EXPECT_EQ(at, std::string::npos) << o.err;
    } else {
      ASSERT_NE(at, std::string::npos) << c.warning;
      EXPECT_EQ(o.err.substr(at, c.warning.size()), c.warning);
    }
  }
}

TEST(IdentifyCommand, NamesTheStarWhoseSightWasTaken) {
  // Kochab (index 6 + its place in the catalogue) as sighted from the track at 18:30.
  int kochab = -1;
  for (int b = ephemeris::kSkyFirstStar; b < ephemeris::kSkyBodyCount; ++b)
    if (std::string(ephemeris::sky_body_name(b)) == "Kochab") kochab = b;
  ASSERT_GE(kochab, 0);
  const Planned p{kochab, {2026, 12, 20, 18, 30, 0}, reduction::Limb::Lower, "", 0, 0, 10, 1010};
  const reduction::GeoPosition truth = reduction::dr_position_at(kTrack, p.time);
  const ephemeris::TimeScales when = ephemeris::time_scales(p.time, 0).scales;
  const ephemeris::PrecisePlace place = ephemeris::precise_place(kochab, when).place;
  const double lha = std::remainder(place.gha_deg + truth.lon_deg, 360.0) * M_PI / 180;
  const double phi = truth.lat_deg * M_PI / 180, dec = place.dec_deg * M_PI / 180;
  const double zn = std::atan2(-std::cos(dec) * std::sin(lha),
                               std::cos(phi) * std::sin(dec) - std::sin(phi) * std::cos(dec) * std::cos(lha)) *
                    180 / M_PI;
  char zn_text[16];
  std::snprintf(zn_text, sizeof zn_text, "%.1f", zn < 0 ? zn + 360 : zn);
  const Outcome o = run({"identify", "--hs", hs_text(p), "--zn", zn_text, "--time", "2026-12-20T18:30:00Z",
                         "--lat", "38N40.2", "--lon", "9W19.8", "--format", "csv"});
  ASSERT_EQ(o.status, 0) << o.err;
  const auto rows = records(o.out);
  ASSERT_GE(rows.size(), 2u) << o.out;
  EXPECT_EQ(rows[1][column(rows[0], "body")], "Kochab");
  EXPECT_LT(std::stod(rows[1][column(rows[0], "separation")]), 0.1);

  // From a file: only the rows whose body is "?".
  const Outcome f = run({"identify", "--sights", "-", "--lat", "38N40.2", "--lon", "9W19.8", "--format", "json"},
                        "body,time,hs,zn\n"
                        "Sun,2026-12-20T12:00Z,27,180\n"
                        "?,2026-12-20T18:30:00Z," + hs_text(p) + "," + zn_text + "\n");
  ASSERT_EQ(f.status, 0) << f.err;
  EXPECT_EQ(f.out.rfind("{\"sights\":[{\"row\":2,", 0), 0u) << f.out;
  EXPECT_NE(f.out.find("\"candidates\":[{\"body\":\"Kochab\""), std::string::npos) << f.out;
  EXPECT_EQ(f.err, "");

  // A file without a "?": nothing to name, and said so.
  const Outcome named = run({"identify", "--sights", "-", "--lat", "38N40.2", "--lon", "9W19.8"},
                            "body,time,hs\nSun,2026-12-20T12:00Z,27\n");
  EXPECT_EQ(named.status, 0);
  EXPECT_EQ(named.out, "");
  EXPECT_EQ(named.err,
            "vormik: identify: no sight has the body ? to name (named sights are for vormik reduce and fix)\n");
}

TEST(IdentifyCommand, RefusesBadOptionsWithOneLineAndNoOutput) {
  const struct {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"--zn-within", "0"}, "vormik: --zn-within \"0\": must be degrees above 0 and up to 90, as 5 or 2.5\n"},
      {{"--hs-within"}, "vormik: --hs-within needs a value; try \"vormik identify --help\"\n"},
      {{"--zn", "400"}, "vormik: --zn \"400\": must be degrees true, 0 to 360\n"},
      {{"--plot", "x.svg"}, "vormik: identify: unknown option \"--plot\"; try \"vormik identify --help\"\n"},
      {{"--time", "2026-12-20T18:00Z"}, "vormik: identify: a sight needs --hs (or give a --sights file)\n"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"identify", "--lat", "38N40", "--lon", "9W20", "--hs", "30"};
    if (c.args.front() == "--time") args.pop_back(), args.pop_back();
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Outcome o = run(args);
    EXPECT_EQ(o.status, kUsageErrorStatus) << c.err;
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, c.err);
  }
}

}  // namespace
}  // namespace vormik
