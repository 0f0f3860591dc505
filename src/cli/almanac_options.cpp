#include "cli/almanac_options.h"

#include <string>

#include "cli/dut1_option.h"
#include "notation/date_time_text.h"

namespace vormik {
namespace {

constexpr std::string_view kTryHelp = "; try \"vormik almanac --help\"";

bool in_almanac_years(int year) { return year >= ephemeris::kFirstYear && year <= ephemeris::kLastYear; }

// "1950-01-01 to 2049-12-31": the almanac's years, each with `first` and `last` after it.
std::string almanac_years(std::string_view first, std::string_view last) {
  return std::to_string(ephemeris::kFirstYear) + std::string(first) + " to " + std::to_string(ephemeris::kLastYear) +
         std::string(last);
}

bool take_date(AlmanacOptions& o, std::string_view value, std::string& why) {
  const std::optional<PackedDate> packed = read_iso_date(value);
  if (!packed || !in_almanac_years(static_cast<int>(packed->year))) {
    why = "the date must be YYYY-MM-DD, " + almanac_years("-01-01", "-12-31");
    return false;
  }
  const auto day_month = static_cast<unsigned>(packed->day_month);
  o.date = std::chrono::year{static_cast<int>(packed->year)} / std::chrono::month{day_month % 100} /
           std::chrono::day{day_month / 100};
  return true;
}

bool take_at(AlmanacOptions& o, std::string_view value, std::string& why) {
  const std::optional<ephemeris::UtcInstant> utc = read_iso_instant(value);
  if (!utc || !in_almanac_years(utc->year)) {
    why = "the instant must be YYYY-MM-DDThh:mm[:ss[.s]] with Z or an offset (+01:00), " + almanac_years("", "") +
          " in UTC";
    return false;
  }
  if (!second_exists(*utc)) {
    why = kNoSuchLeapSecond;
    return false;
  }
  o.at = utc;
  return true;
}

bool take_dut1_of_almanac(AlmanacOptions& o, std::string_view value, std::string& why) {
  return take_dut1(o.dut1_s, value, why);
}

// The help with its "{}" filled by the almanac's years, each with `first` and `last` after it.
std::string with_years(std::string_view help, std::string_view first, std::string_view last) {
  std::string text(help);
  text.replace(text.find("{}"), 2, almanac_years(first, last));
  return text;
}

std::string fill_years(std::string_view help) { return with_years(help, "-01-01", "-12-31"); }
std::string fill_instant_years(std::string_view help) { return with_years(help, "", ""); }

std::string fill_dut1(std::string_view help) { return dut1_help() + std::string(help); }

bool take_almanac(AlmanacOptions& o, std::string_view value, std::string& why) {
  return take_almanac_choice(o.almanac, value, why);
}

bool take_format_of_almanac(AlmanacOptions& o, std::string_view value, std::string& why) {
  return take_format(o.format, value, kTextCsvJson, "almanac", why);
}

bool take_help(AlmanacOptions& o, std::string_view, std::string&) {
  o.help = true;
  return true;
}

constexpr Option<AlmanacOptions> kTable[] = {
    {"", "", ""},
    {"--date", "DATE", "YYYY-MM-DD, {}: for each hour of UT GHA Aries, the planets', the "
                       "Sun's and the Moon's GHA and Dec with v, d and HP; the stars' SHA and Dec; the "
                       "semi-diameters and meridian passages; twilight, sunrise, sunset, moonrise and moonset from "
                       "72 N to 60 S", take_date, kEveryCommand, fill_years},
    {"--at", "INSTANT", "YYYY-MM-DDThh:mm[:ss[.s]] with Z or an offset (2026-12-20T19:34:12+01:00), {} in UTC: "
                        "GHA, Dec, SHA, SD and HP of every body at that instant", take_at, kEveryCommand,
     fill_instant_years},
    {"--dut1", "SECONDS", " (0 when not given: up to 0.225' of GHA)", take_dut1_of_almanac, kEveryCommand, fill_dut1},
    {"--almanac", "NAME", "precise (the default) or compact (the full-screen program's own formulas, to compare "
                          "the two)", take_almanac},
    {"--format", "FORMAT", "text (the default; angles to 0.1'), csv (one record for each hour and body, RFC 4180, "
                           "CR LF line ends) or json (one object); degrees and minutes of arc to 6 decimals",
     take_format_of_almanac},
    {"--help", "", "show this text", take_help},
};

}  // namespace

std::span<const Option<AlmanacOptions>> almanac_option_table() { return kTable; }

std::optional<AlmanacOptions> read_almanac_options(std::span<const std::string_view> args, std::ostream& err) {
  AlmanacOptions options;
  if (!read_options(almanac_option_table(), {"almanac"}, args, options, err)) return std::nullopt;
  if (options.help) return options;
  if (options.date && options.at) {
    usage_error(err, "--at: give the day's pages (--date) or one instant (--at), not both");
    return std::nullopt;
  }
  if (!options.date && !options.at) {
    usage_error(err, "almanac: needs --date YYYY-MM-DD or --at YYYY-MM-DDThh:mm:ssZ" + std::string(kTryHelp));
    return std::nullopt;
  }
  return options;
}

}  // namespace vormik
