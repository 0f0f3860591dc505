#include "cli/plan_command.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/batch_reader.h"
#include "cli/command_line.h"
#include "storage/saved_inputs.h"
#include "support/command_runs.h"
#include "support/temp_directory.h"

namespace vormik {
namespace {

using testing::TempDirectory;
using testing::write_bytes;

using Outcome = testing_cli::CommandOutcome;

Outcome plan(const std::vector<std::string>& args, const std::string& input = "") {
  return testing_cli::run_command("plan", args, input);
}

size_t count_lines(const std::string& text, std::string_view starting_with = "") {
  size_t n = 0;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) n += line.starts_with(starting_with);
  return n;
}

TEST(PlanCommand, RefusedArgumentsSayWhyAndWriteNothing) {
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  const std::vector<Case> cases = {
      {{"--lat", "95N00"}, "vormik: --lat \"95N00\": latitude must be 0 to 90 degrees, as 38N40.0 or -33.87\n"},
      {{"--lat=38X40"},
       "vormik: --lat \"38X40\": latitude must be written as 38N40.0, 38°40.0'N, 38 40.0 N or -33.87 (north "
       "positive)\n"},
      {{"--lat", "90N75"}, "vormik: --lat \"90N75\": latitude must be 0 to 90 degrees, as 38N40.0 or -33.87\n"},
      {{"--lon", "9X20"},
       "vormik: --lon \"9X20\": longitude must be written as 9W20, 151E13.5, 151 13.5 E or -122.4 (east positive)\n"},
      {{"--lon", "181"},
       "vormik: --lon \"181\": longitude must be 0 to 180 degrees, as 9W20, 151E13.5 or -122.4 (east positive)\n"},
      {{"--date", "2026-02-30"},
       "vormik: --date \"2026-02-30\": date must be a day from 1950-01-01 to 2049-12-31, as 2026-03-15\n"},
      {{"--date", "2026-3-15"}, "vormik: --date \"2026-3-15\": date must be written as YYYY-MM-DD, as 2026-03-15\n"},
      {{"--base", "x"}, "vormik: --base \"x\": time base must be et, mt, s, d or g\n"},
      {{"--time", "25:00"},
       "vormik: --time \"25:00\": time must be 00:00:00 to 24:00:00, minutes and seconds below 60, as 17:00:00\n"},
      {{"--time", "12:61"},
       "vormik: --time \"12:61\": time must be 00:00:00 to 24:00:00, minutes and seconds below 60, as 17:00:00\n"},
      {{"--time", "7:30"}, "vormik: --time \"7:30\": time must be written as hh:mm:ss, hh:mm or hhmmss, as 17:00:00\n"},
      {{"--base", "et", "--time", "17:00:00"}, "vormik: --time: a time needs the time base s, d or g, not ET\n"},
      {{"--time", "17:00:00"}, "vormik: --time: a time needs the time base s, d or g, not ET\n"},
      {{"--he", "31m"}, "vormik: --he \"31m\": height of eye must be 0 to 99.9 feet, as 10, or metres as 3m\n"},
      {{"--ic", "-20"}, "vormik: --ic \"-20\": index correction must be -19 to 19 minutes of arc, as -1.5\n"},
      {{"--min-hs", "-45"}, "vormik: --min-hs \"-45\": Min Hs must be 0 to 90 degrees, or -90 for every body\n"},
      {{"--zn", "300"}, "vormik: --zn \"300\": azimuth window must be FROM-TO, each 0 to 360 degrees, as 300-60\n"},
      {{"--max-mag", "5"}, "vormik: --max-mag \"5\": Max Magn must be -10 to 4, as 2.1\n"},
      {{"--format", "xml"}, "vormik: --format \"xml\": format must be text, csv or json\n"},
      {{"--lat"}, "vormik: --lat needs a value; try \"vormik plan --help\"\n"},
      {{"--bogus"}, "vormik: plan: unknown option \"--bogus\"; try \"vormik plan --help\"\n"},
      {{"lat", "38N40"}, "vormik: plan: unknown option \"lat\"; try \"vormik plan --help\"\n"},
      {{"--no-saved=1"}, "vormik: plan: unknown option \"--no-saved=1\"; try \"vormik plan --help\"\n"},
      {{"--saved", "/nonexistent/VORMIK22Q.DAT"},
       "vormik: --saved \"/nonexistent/VORMIK22Q.DAT\": cannot read the file: No such file or directory\n"},
      {{"--saved", "/"}, "vormik: --saved \"/\": cannot read the file: Is a directory\n"},
      {{"--saved", "/dev/null"}, "vormik: --saved \"/dev/null\": cannot read the file: not a regular file\n"},
      {{"--batch", "/nonexistent.csv"},
       "vormik: --batch \"/nonexistent.csv\": cannot read the file: No such file or directory\n"},
      {{"--batch", "/"}, "vormik: --batch \"/\": cannot read the file: Is a directory\n"},
      {{"--best", "5"}, "vormik: --best \"5\": best sights must be 2, 3 or 4\n"},
      {{"--best", "3", "--best-hs", "70-15"},
       "vormik: --best-hs \"70-15\": the Hs band must be LOW-HIGH, 0 to 90 degrees, LOW not above HIGH, as 15-70\n"},
      {{"--best-hs", "10-20"}, "vormik: --best-hs: the Hs band of the best sights needs --best 2, 3 or 4\n"},
      {{"--plot", "x.svg", "--batch", "-"}, "vormik: --plot: a sky plot shows one listing, not a --batch\n"},
      {{"--plot", "/nonexistent/sky.svg"},
       "vormik: --plot \"/nonexistent/sky.svg\": cannot write the file: No such file or directory\n"},
      // A value is shown as it may go to a terminal.
      {{"--lat", "\033]0;x\a"},
       "vormik: --lat \"\\x1B]0;x\\x07\": latitude must be written as 38N40.0, 38°40.0'N, 38 40.0 N or -33.87 (north "
       "positive)\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"--no-saved"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Outcome o = plan(args);
    // A plot that cannot be written is no usage error, but writes nothing either.
    const int status = c.err.find("cannot write") != std::string::npos ? 1 : kUsageErrorStatus;
    EXPECT_EQ(o.status, status) << c.args[0];
    EXPECT_EQ(o.out, "") << c.args[0];
    EXPECT_EQ(o.err, c.err) << c.args[0];
  }
}

TEST(PlanCommand, JsonInputsAreTheOptionsWithTheirSigns) {
  struct Case {
    std::vector<std::string> options;
    std::string inputs;  // the JSON's inputs object
  };
  const std::vector<Case> cases = {
      {{"--lat", "38N40", "--lon", "9W20", "--date", "2026-03-15"},
       R"({"latitude":38.666667,"longitude":-9.333333,"date":"2026-03-15","base":"ET","time":null,"he_ft":10,)"
       R"("ic_arcmin":0,"min_hs":10,"zn_from":0,"zn_to":360,"max_mag":2.1})"},
      {{"--lat", "33S52", "--lon", "151E13.5", "--date", "1995-03-15", "--base", "s", "--time", "19:00",
        "--he", "3m", "--ic", "-1.5", "--min-hs", "-90", "--zn", "300-60", "--max-mag", "4"},
       R"({"latitude":-33.866667,"longitude":151.225,"date":"1995-03-15","base":"S","time":"19:00:00",)"
       R"("he_ft":9.84252,"ic_arcmin":-1.5,"min_hs":-90,"zn_from":300,"zn_to":60,"max_mag":4})"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"--no-saved", "--format", "json"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const Outcome o = plan(args);
    ASSERT_EQ(o.status, 0) << o.err;
    const size_t from = o.out.find("{", 1), to = o.out.find("}", from);
    EXPECT_EQ(o.out.substr(from, to + 1 - from), c.inputs);
  }
}

TEST(PlanCommand, BestSightsBandMayReachTheZenith) {
  const Outcome o = plan({"--no-saved", "--format", "json", "--best", "3", "--best-hs", "15-90"});
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_NE(o.out.find(R"("hs_from":15,"hs_to":90,)"), std::string::npos) << o.out;
  EXPECT_EQ(plan({"--no-saved", "--best", "3", "--best-hs", "15-90.1"}).status, kUsageErrorStatus);
}

TEST(PlanCommand, BatchRowsAreListedOrReported) {
  struct Case {
    const char* what;
    std::string input;
    std::vector<std::string> options;
    int status;
    std::vector<long long> listed;  // the rows with a JSON line
    std::string err;
  };
  const std::vector<Case> cases = {
      {"every row good, LF and CR LF, a blank line, no last line end",
       "lat,lon,date\n38N40,9W20,2026-03-15\r\n\n-33.87,151.22,1995-03-15", {}, 0, {1, 2}, ""},
      {"a header in any case, a column that is no input",
       "LAT,Notes,Lon,notes\n38N40,\"first night, calm\",9W20,\n\n10S,,20E,x\n", {}, 0, {1, 2},
       "vormik: --batch: ignoring the columns \"Notes\", \"notes\"; the inputs are "
       "lat,lon,date,base,time,he,ic,min_hs,zn,max_mag\n"},
      {"a byte order mark, quoted fields, blanks around fields",
       "\xEF\xBB\xBFlat , base\n\"38 40.0 N\" , \"et\"\n \"1\"\"\" ,mt\n", {}, 1, {1},
       "vormik: row 2: lat \"1\"\": latitude must be written as 38N40.0, 38°40.0'N, 38 40.0 N or -33.87 (north positive)\n"},
      {"bad values, bad records, the rest listed",
       "date,min_hs\n2026-03-15,10\n2026-02-30,10\n,\n\"2026-03-15,10\n2026-03-15,10,1\n2026\"-03,1\n1988-07-04,-45\n",
       {}, 1, {1, 3},
       "vormik: row 2: date \"2026-02-30\": date must be a day from 1950-01-01 to 2049-12-31, as 2026-03-15\n"
       "vormik: row 4: not a CSV record (a quote out of place, or too many fields)\n"
       "vormik: row 5: 3 fields where the header names 2\n"
       "vormik: row 6: not a CSV record (a quote out of place, or too many fields)\n"
       "vormik: row 7: min_hs \"-45\": Min Hs must be 0 to 90 degrees, or -90 for every body\n"},
      {"too few fields", "lat,lon\n38N40\n", {}, 1, {}, "vormik: row 1: 1 fields where the header names 2\n"},
      {"a time with a twilight base, from the row or the options",
       "base,time\ns,17:00:00\net,17:00:00\net,\ng,\n", {}, 1, {1, 3, 4},
       "vormik: row 2: time: a time needs the time base s, d or g, not ET\n"},
      {"the options' time against the rows' bases", "base\ns\nmt\n", {"--time", "06:00:00"}, 1, {1},
       "vormik: row 2: time: a time needs the time base s, d or g, not MT\n"},
      {"a row's field over the options", "lat\n\n10S\n", {"--lat", "20N"}, 0, {1}, ""},
      {"a line over the bound", "lat\n" + std::string(kMaxBatchLineBytes + 1, '1') + "\n10N\n", {}, 1, {2},
       "vormik: row 1: longer than 1024 bytes\n"},
      {"a line at the bound, with CR LF", "lat\n10N" + std::string(kMaxBatchLineBytes - 3, ' ') + "\r\n", {}, 0,
       {1}, ""},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"--no-saved", "--batch", "-", "--format", "json"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const Outcome o = plan(args, c.input);
    EXPECT_EQ(o.status, c.status) << c.what;
    EXPECT_EQ(o.err, c.err) << c.what;
    std::string rows;
    for (const long long row : c.listed) rows += "{\"row\":" + std::to_string(row) + ",";
    std::string got;
    std::istringstream lines(o.out);
    for (std::string line; std::getline(lines, line);) got += line.substr(0, line.find(',') + 1);
    EXPECT_EQ(got, rows) << c.what;
  }
}

TEST(PlanCommand, EveryRowIsWrittenAlsoWhenItListsNoBody) {
  const std::string rows = "lat,base,time,min_hs\n38N40,g,12:00,\n89N,et,,\n38N40,g,12:00,90\n";
  const std::vector<std::string> options = {"--no-saved", "--lon", "9W20", "--date", "2026-03-15", "--batch", "-"};
  std::vector<std::string> csv = options, text = options;
  csv.insert(csv.end(), {"--format", "csv"});
  const Outcome records = plan(csv, rows);
  ASSERT_EQ(records.status, 0) << records.err;
  std::string rows_without_bodies;
  size_t listed = 0;
  std::istringstream lines(records.out);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("1,") && line.ends_with(",listed\r")) ++listed;
    if (line.starts_with("2,") || line.starts_with("3,")) rows_without_bodies += line + "\n";
  }
  EXPECT_GT(listed, 5U);
  EXPECT_EQ(rows_without_bodies,
            "2,,,,,,,,,,,,,,,,,indefinable\r\n"
            "3,12:00:00,2026-03-15,12:00:00,,,,,,,,,,,,,,none_listed\r\n");
  // The text names each row's inputs before its listing.
  const Outcome listings = plan(text, rows);
  std::string named;
  std::istringstream text_lines(listings.out);
  for (std::string line; std::getline(text_lines, line);) named += line.starts_with("Row ") ? line + "\n" : "";
  EXPECT_EQ(named,
            "Row 1: 38° 40.0' N  9° 20.0' W on 2026-03-15, GMT 12:00:00\n"
            "Row 2: 89° 00.0' N  9° 20.0' W on 2026-03-15, ZT none (the mid-point of evening twilight does not "
            "occur): no bodies are listed\n"
            "Row 3: 38° 40.0' N  9° 20.0' W on 2026-03-15, GMT 12:00:00\n");
  EXPECT_TRUE(listings.out.starts_with("Row 1: ")) << listings.out;
}

TEST(PlanCommand, TheTextBeginsWithTheInputs) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--lat", "38N40", "--lon", "9W20", "--date", "2026-03-15"},
       "38° 40.0' N  9° 20.0' W on 2026-03-15, ZT 18:25:57 (mid-point of evening twilight), GMT 19:25:57\n"
       "    Mid-point of evening     Sunset      17 44\n"},
      // The default position and date; the GMT falls on the next day.
      {{}, "37° 48.0' N  122° 24.0' W on 1988-07-04, ZT 20:24:51 (mid-point of evening twilight), GMT 04:24:51 "
           "on 1988-07-05\n"},
      {{"--lat", "33S52", "--lon", "151E13", "--base", "d", "--time", "07:30"},
       "33° 52.0' S  151° 13.0' E on 1988-07-04, ZT 07:30:00 (daylight time), GMT 20:30:00 on 1988-07-03\n"},
  };
  for (const auto& [options, begins] : cases) {
    std::vector<std::string> args = {"--no-saved"};
    args.insert(args.end(), options.begin(), options.end());
    const Outcome o = plan(args);
    EXPECT_EQ(o.out.substr(0, begins.size()), begins);
  }
}

TEST(PlanCommand, ABatchWithABadHeaderIsAUsageError) {
  struct Case {
    std::string input;
    std::vector<std::string> options;
    std::string err;
  };
  const std::vector<Case> cases = {
      {"", {}, "vormik: --batch \"-\": no header line naming the columns\n"},
      {"\n38N40\n", {}, "vormik: --batch \"-\": no header line naming the columns\n"},
      {"lat,LAT\n", {}, "vormik: --batch: the column \"LAT\" is named twice in the header\n"},
      {"lat,\"lon\n", {},
       "vormik: --batch: the header must be a CSV record of up to 64 columns, some of "
       "lat,lon,date,base,time,he,ic,min_hs,zn,max_mag\n"},
      {"lat" + std::string(64, ',') + "\n", {},
       "vormik: --batch: the header must be a CSV record of up to 64 columns, some of "
       "lat,lon,date,base,time,he,ic,min_hs,zn,max_mag\n"},
      {std::string(kMaxBatchLineBytes + 1, 'x') + "\n", {}, "vormik: --batch: the header line is too long\n"},
      {"lat\n10N\n", {"--time", "10:00"}, "vormik: --time: a time needs the time base s, d or g, not ET\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"--no-saved", "--batch", "-", "--format", "csv"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const Outcome o = plan(args, c.input);
    EXPECT_EQ(o.status, kUsageErrorStatus) << c.input;
    EXPECT_EQ(o.out, "") << c.input;
    EXPECT_EQ(o.err, c.err) << c.input;
  }
}

TEST(PlanCommand, EachRowIsListedAsTheFirstListingAfterStartUp) {
  const std::string rows = "lat,base,time\n60N,et,\n10N,g,12:00\n70N,mt,\n10N,g,12:00\n";
  const Outcome batch = plan({"--no-saved", "--batch", "-", "--format", "csv"}, rows);
  ASSERT_EQ(batch.status, 0);
  // The second and fourth rows come out alike, whatever came before them.
  std::string second, fourth;
  std::istringstream lines(batch.out);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("2,")) second += line.substr(2);
    if (line.starts_with("4,")) fourth += line.substr(2);
  }
  EXPECT_FALSE(second.empty());
  EXPECT_EQ(second, fourth);
  const Outcome one = plan({"--no-saved", "--lat", "10N", "--base", "g", "--time", "12:00", "--format", "csv"});
  EXPECT_EQ(count_lines(one.out), 1 + count_lines(batch.out, "2,"));
}

TEST(PlanCommand, ABatchStopsWhenItsOutputCannotBeWritten) {
  std::string rows = "lat\n";
  for (int i = 0; i < 2000; ++i) rows += "10N\n91N\n";  // a bad row after every good one
  std::istringstream in(rows);
  std::ostringstream out, err;
  out.setstate(std::ios::badbit);
  const std::vector<std::string_view> args = {"plan", "--no-saved", "--batch", "-"};
  EXPECT_EQ(run_command_line(args, in, out, err), 1);
  // It ended at the first listing it could not write, not at the end of the input.
  EXPECT_EQ(err.str(), "vormik: cannot write to standard output\n");
}

TEST(PlanCommand, InputsStartFromTheSavedFile) {
  TempDirectory dir;
  InputSet saved;
  saved.dr_latitude = 3352;
  saved.dr_latitude_hemisphere = "S";
  saved.time_base = "S";
  save_inputs(saved, 0, dir.path());
  const std::string file = (dir.path() / kSavedInputsFileName).string();
  const auto json_of = [](const Outcome& o) { return o.out.substr(0, o.out.find("\"sight\"")); };
  const Outcome named = plan({"--saved", file, "--format", "json"});
  EXPECT_NE(named.out.find("\"latitude\":-33.866667"), std::string::npos) << named.out;
  EXPECT_NE(named.out.find("\"base\":\"S\",\"time\":\"12:00:00\""), std::string::npos) << named.out;
  // The file in the current directory, unless --no-saved.
  const std::filesystem::path here = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  const Outcome current = plan({"--format", "json"});
  const Outcome none = plan({"--no-saved", "--format", "json"});
  std::filesystem::current_path(here);
  EXPECT_EQ(json_of(current), json_of(named));
  EXPECT_NE(none.out.find("\"latitude\":37.8,"), std::string::npos) << none.out;
  // Options set the inputs over the file.
  const Outcome over = plan({"--saved", file, "--lat", "10N", "--format", "json"});
  EXPECT_NE(over.out.find("\"latitude\":10,"), std::string::npos) << over.out;
}

TEST(PlanCommand, SaysSoWhenTheSavedFileIsNoSavedInputsFile) {
  TempDirectory dir;
  write_bytes(dir.path() / kSavedInputsFileName, "name,lat\r\nhome,3345\r\n");
  const std::string file = (dir.path() / kSavedInputsFileName).string();
  // Named on purpose, it is refused: a listing from the defaults would be of another place.
  const Outcome named = plan({"--saved", file, "--format", "json"});
  EXPECT_EQ(named.status, 2);
  EXPECT_EQ(named.out, "");
  EXPECT_EQ(named.err, "vormik: --saved \"" + file +
                           "\": not a saved-inputs file (no caption lines); name one the program saved, or drop "
                           "--saved\n");
  // Found in the current directory, it is passed over as the screen passes it over.
  const std::filesystem::path here = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  const Outcome current = plan({"--format", "json"});
  std::filesystem::current_path(here);
  EXPECT_EQ(current.status, 0);
  EXPECT_EQ(current.err, "vormik: VORMIK22Q.DAT: not a saved-inputs file (no caption lines); the defaults are used\n");
  EXPECT_NE(current.out.find("\"latitude\":37.8,"), std::string::npos) << current.out;
}

TEST(PlanCommand, HelpListsEveryOption) {
  const Outcome o = plan({"--help"});
  EXPECT_EQ(o.status, 0);
  for (const char* option : {"--saved", "--no-saved", "--lat", "--lon", "--date", "--base", "--time", "--he", "--ic",
                             "--min-hs", "--zn", "--max-mag", "--format", "--batch", "--best", "--best-hs", "--plot",
                             "--help", "1024 bytes", "plan-json.md", "\n  0 ", "\n  1 ", "\n  2 ",
                             "\n  128+n "})
    EXPECT_NE(o.out.find(option), std::string::npos) << option;
  std::istringstream lines(o.out);
  for (std::string line; std::getline(lines, line);) {
    size_t width = 0;  // characters, not bytes
    for (const char c : line) width += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    EXPECT_LE(width, 79U) << line;
  }
}

}  // namespace
}  // namespace vormik
