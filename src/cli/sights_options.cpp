#include "cli/sights_options.h"

#include <cmath>
#include <string>

#include "cli/dut1_option.h"
#include "notation/angle_text.h"
#include "notation/date_time_text.h"
#include "notation/decimal_text.h"
#include "notation/position_text.h"
#include "reduction/dr_carry.h"
#include "sights/accepted_values.h"

namespace vormik {
namespace {

using O = SightsOptions;
using Id = SightColumnId;

constexpr std::string_view kLatitudeForms = "0 to 90 degrees, as 38N40.0, 38°40.0'N or -33.87";
constexpr std::string_view kLongitudeForms = "0 to 180 degrees, as 9W20.0, 009°20.0'W or -9.33";
constexpr std::string_view kSightsFileForms = "needs a file name, or - for standard input";

// The help with its "{}" filled by `forms`.
std::string filled(std::string_view help, std::string_view forms) {
  std::string text(help);
  if (const size_t at = text.find("{}"); at != std::string::npos) text.replace(at, 2, forms);
  return text;
}

template <const std::string_view& Forms>
std::string fill_forms(std::string_view help) {
  return filled(help, Forms);
}

template <Id Column>
std::string fill_column(std::string_view help) {
  const SightColumn& c = sight_column(Column);
  return filled(help, std::string(c.meaning) + ": " + c.forms());
}

template <SightColumnSet Columns>
std::string fill_columns(std::string_view help) {
  return filled(help, sight_column_list(Columns));
}

std::string fill_azimuth(std::string_view help) { return filled(help, range_text(kAzimuthAccepted)); }
std::string fill_speed(std::string_view help) { return filled(help, range_text(kSpeedAccepted)); }
std::string fill_dut1(std::string_view help) { return dut1_help() + std::string(help); }
std::string fill_nmea_wait(std::string_view help) { return filled(help, range_text(kNmeaWaitAccepted)); }
std::string fill_dr_carry(std::string_view help) {
  return filled(help, std::to_string(std::lround(reduction::kMaxDrCarryHours)));
}

bool take_help(O& o, std::string_view, std::string&) {
  o.help = true;
  return true;
}

bool take_sights(O& o, std::string_view value, std::string& why) {
  if (value.empty()) why = kSightsFileForms;
  else o.sights_file = std::string(value);
  return why.empty();
}

template <Id Column>
bool take_column(O& o, std::string_view value, std::string& why) {
  const SightColumn& c = sight_column(Column);
  if (c.read(value, o.given)) return true;
  why = column_refusal(c, value);
  return false;
}

std::optional<double> position_degrees(std::string_view text, char positive, char negative, int max_degrees) {
  const auto p = read_position(text, positive, negative, max_degrees);
  if (!p) return std::nullopt;
  const double whole = std::floor(p->packed / 100);
  const double degrees = whole + (p->packed - whole * 100) / 60;
  if (!(degrees <= max_degrees)) return std::nullopt;
  return p->letter == negative ? -degrees : degrees;
}

bool take_lat(O& o, std::string_view value, std::string& why) {
  o.dr_option = "--lat";
  o.lat_deg = position_degrees(value, 'N', 'S', 90);
  if (!o.lat_deg) why = "latitude must be " + std::string(kLatitudeForms);
  return why.empty();
}

bool take_lon(O& o, std::string_view value, std::string& why) {
  o.dr_option = "--lon";
  o.lon_deg = position_degrees(value, 'E', 'W', 180);
  if (!o.lon_deg) why = "longitude must be " + std::string(kLongitudeForms);
  return why.empty();
}

bool take_dr_time(O& o, std::string_view value, std::string& why) {
  o.dr_option = "--dr-time";
  o.dr_time = read_iso_instant(value);
  if (!o.dr_time) why = "the DR time must be an ISO 8601 time with Z or an offset, as 2026-12-20T18:00Z";
  else if (!second_exists(*o.dr_time)) why = kNoSuchLeapSecond;
  return why.empty();
}

// A decimal within `range` into `into`; else `refusal` and the range with `unit`.
bool take_within(double& into, std::string_view value, const AcceptedRange& range, std::string_view refusal,
                 std::string_view unit, std::string& why) {
  const std::optional<double> v = read_decimal_within(value, range.low, range.high);
  if (!v) {
    why = std::string(refusal) + " must be " + range_text(range) + " " + std::string(unit);
    return false;
  }
  into = *v;
  return true;
}

bool take_course(O& o, std::string_view value, std::string& why) {
  o.dr_option = "--course";
  return take_within(o.course_deg, value, kAzimuthAccepted, "the course", "degrees true", why);
}

bool take_speed(O& o, std::string_view value, std::string& why) {
  o.dr_option = "--speed";
  return take_within(o.speed_kn, value, kSpeedAccepted, "the speed", "knots", why);
}

bool take_nmea(O& o, std::string_view value, std::string& why) {
  o.nmea = nmea_source::read_source_name(value, why);
  return o.nmea.has_value();
}

bool take_nmea_wait(O& o, std::string_view value, std::string& why) {
  return take_within(o.nmea_wait_s, value, kNmeaWaitAccepted, "the wait", "seconds", why);
}

bool take_dut1_of_sights(O& o, std::string_view value, std::string& why) { return take_dut1(o.dut1_s, value, why); }

bool take_format_of_command(O& o, std::string_view value, std::string& why) {
  return take_format(o.format, value, o.formats, o.command, why);
}

bool take_at(O& o, std::string_view value, std::string& why) {
  o.at = read_iso_instant(value);
  if (!o.at) why = "the fix time must be ISO 8601 with its offset, as 2026-12-20T18:34:12Z";
  else if (!second_exists(*o.at)) why = kNoSuchLeapSecond;
  return why.empty();
}

bool take_plot(O& o, std::string_view value, std::string& why) {
  if (value.empty()) why = "needs a file name, or - for standard output";
  else o.plot = std::string(value);
  return why.empty();
}

std::string fill_sigma(std::string_view help) { return filled(help, range_text(kSigmaAccepted)); }
std::string fill_max_intercept(std::string_view help) { return filled(help, range_text(kMaxInterceptAccepted)); }

bool take_sigma(O& o, std::string_view value, std::string& why) {
  double sigma = 0;
  if (!take_within(sigma, value, kSigmaAccepted, "a sight's standard error", "minutes of arc", why)) return false;
  o.sigma_arcmin = sigma;
  return true;
}

bool take_max_intercept(O& o, std::string_view value, std::string& why) {
  return take_within(o.max_intercept_nm, value, kMaxInterceptAccepted, "the largest intercept", "miles", why);
}

// Read as an altitude is: whole degrees and minutes, or decimal degrees, up to 90.
bool take_window(double& into, std::string_view value, std::string& why) {
  const std::optional<double> degrees = read_sextant_altitude(value);
  if (!degrees || *degrees <= 0) {
    why = "must be degrees above 0 and up to 90, as 5 or 2.5";
    return false;
  }
  into = *degrees;
  return true;
}

bool take_no_runs(O& o, std::string_view, std::string&) {
  o.runs = false;
  return true;
}

bool take_bias(O& o, std::string_view, std::string&) {
  o.bias = true;
  return true;
}

bool take_assumed(O& o, std::string_view, std::string&) {
  o.assumed = true;
  return true;
}

// "1950-01-01 to 2049-12-31": the days of the almanac.
std::string almanac_days() {
  return std::to_string(ephemeris::kFirstYear) + "-01-01 to " + std::to_string(ephemeris::kLastYear) + "-12-31";
}

std::string fill_almanac_days(std::string_view help) { return filled(help, almanac_days()); }

bool take_date(O& o, std::string_view value, std::string& why) {
  const std::optional<PackedDate> d = read_iso_date(value);
  if (!d || d->year < ephemeris::kFirstYear || d->year > ephemeris::kLastYear) {
    why = "the date must be YYYY-MM-DD, " + almanac_days();
    return false;
  }
  const int day_month = static_cast<int>(d->day_month);
  o.date = SightsOptions::Date{static_cast<int>(d->year), day_month % 100, day_month / 100};
  return true;
}

bool take_hs_within(O& o, std::string_view value, std::string& why) { return take_window(o.window.hs_deg, value, why); }
bool take_zn_within(O& o, std::string_view value, std::string& why) { return take_window(o.window.zn_deg, value, why); }

bool take_log(O& o, std::string_view value, std::string& why) {
  if (value.empty()) why = "needs a file name";
  else o.log = std::string(value);
  return why.empty();
}

bool take_bodies(O& o, std::string_view value, std::string& why) {
  o.best_bodies = value == "best";
  if (o.best_bodies) return true;
  std::vector<int> bodies;
  for (std::size_t start = 0; start <= value.size();) {
    const std::size_t end = std::min(value.find(',', start), value.size());
    SightFieldValues v;
    if (!sight_column(Id::Body).read(value.substr(start, end - start), v) || v.body == kUnknownBody) {
      why = "must be bodies of the listing separated by commas, as Sun,Moon,Vega, or best";
      return false;
    }
    bodies.push_back(*v.body);
    start = end + 1;
  }
  o.bodies = std::move(bodies);
  return true;
}

bool take_night(O& o, std::string_view, std::string&) {
  o.night = true;
  return true;
}

constexpr CommandSet kAll = kSightsCommands;
constexpr CommandSet kSession = kSessionCommand;
constexpr CommandSet kShared = kAll | kSession;
constexpr CommandSet kFix = kFixCommand;
constexpr CommandSet kReduceFix = kReduceCommand | kFixCommand;
constexpr CommandSet kIdentify = kIdentifyCommand;
constexpr CommandSet kNoon = kNoonCommand;
constexpr CommandSet kReduce = kReduceCommand;

constexpr Option<O> kTable[] = {
    {"--date", "DATE", "the ship's date, YYYY-MM-DD, {}: the noon of that day at the ship (the date of "
                       "--dr-time in the DR's zone when not given)", take_date, kNoon, fill_almanac_days},
    {"--sights", "FILE", "CSV of sights (- reads standard input) whose header names, in any case, some of the "
                         "columns {} (any other is passed over)", take_sights, kReduceFix | kNoon,
     fill_columns<kSightColumnsButZn>},
    {"--sights", "FILE", "CSV of sights (- reads standard input) whose header names, in any case, some of the "
                         "columns {} (any other is passed over)", take_sights, kIdentify,
     fill_columns<kEverySightColumn>},
    {"", "", "One sight by options; with --sights, the value of each column that a row\nleaves empty:\n", nullptr,
     kAll},
    {"", "", "For the Hs planned and the sights' empty fields:\n", nullptr, kNoon},
    {"--body", "NAME", "{}", take_column<Id::Body>, kAll, fill_column<Id::Body>},
    {"--time", "TIME", "{}", take_column<Id::Time>, kAll, fill_column<Id::Time>},
    {"--hs", "ANGLE", "{} (34 12.3 may be two arguments, 39 04 42 three)", take_column<Id::Hs>, kAll, fill_column<Id::Hs>, true},
    {"--limb", "LIMB", "{}", take_column<Id::Limb>, kAll, fill_column<Id::Limb>},
    {"", "", "The observer (default: the saved inputs' height of eye and index correction):\n", nullptr, kSession},
    {"--he", "HEIGHT", "{}", take_column<Id::HeightOfEye>, kShared | kNoon, fill_column<Id::HeightOfEye>},
    {"--ic", "MINUTES", "{}", take_column<Id::IndexCorrection>, kShared | kNoon, fill_column<Id::IndexCorrection>},
    {"--temperature", "C", "{}", take_column<Id::Temperature>, kShared | kNoon, fill_column<Id::Temperature>},
    {"--pressure", "HPA", "{}", take_column<Id::Pressure>, kShared | kNoon, fill_column<Id::Pressure>},
    {"--zn", "DEG", "{}", take_column<Id::Zn>, kAll, fill_column<Id::Zn>},
    {"", "", "The dead reckoning:\n", nullptr, kShared | kNoon},
    {"--lat", "LAT", "the DR latitude, {} (north positive)", take_lat, kShared | kNoon, fill_forms<kLatitudeForms>},
    {"--lon", "LON", "the DR longitude, {} (east positive)", take_lon, kShared | kNoon, fill_forms<kLongitudeForms>},
    {"--dr-time", "TIME", "when the DR holds (ISO 8601, as 2026-12-20T18:00Z); the first sight's time when not "
                          "given; a moving DR within {} hours of every sight", take_dr_time, kAll, fill_dr_carry},
    {"--dr-time", "TIME", "when the DR holds (ISO 8601, as 2026-12-20T18:00Z); the session's start when not "
                          "given; a moving DR within {} hours of the start", take_dr_time, kSession, fill_dr_carry},
    {"--dr-time", "TIME", "when the DR holds (ISO 8601); the noon of --date when not given; a moving DR within {} "
                          "hours of the noon and the sights", take_dr_time, kNoon, fill_dr_carry},
    {"--course", "DEG", "the course true, {} degrees (default 0)", take_course, kShared | kNoon, fill_azimuth},
    {"--speed", "KN", "the speed, {} knots (default 0: the ship still)", take_speed, kShared | kNoon, fill_speed},
    {"--nmea", "SOURCE", "instead of these, the DR, course and speed at the first sight from the ship's NMEA "
                         "0183 (RMC, GGA, VTG): a log FILE, - (standard input) or HOST:PORT (TCP); fix also "
                         "tells the fix's distance and bearing from the GPS position at the fix time",
     take_nmea, kReduceFix},
    {"--nmea", "SOURCE", "instead of these, the DR, course and speed at the session's start from the ship's "
                         "NMEA 0183 (RMC, GGA, VTG): a log FILE, - (standard input) or HOST:PORT (TCP)",
     take_nmea, kSession},
    {"--nmea-wait", "SECONDS", "how long to read a pipe or a TCP stream, {} (default 30; one silent for 10 "
                               "seconds is given up at once)", take_nmea_wait, kReduceFix | kSession, fill_nmea_wait},
    {"", "", "", nullptr, kShared | kNoon},
    {"--dut1", "SECONDS", " (default 0)", take_dut1_of_sights, kShared | kNoon, fill_dut1},
    {"--bodies", "LIST", "the bodies to watch, as Sun,Moon,Vega, or best for the plan's best sights now (as "
                         "vormik plan --best 4, or 3 or 2); default: those the saved inputs' listing takes by "
                         "magnitude", take_bodies, kSession},
    {"--log", "FILE", "the sight log (default VORMIK-SIGHTS-YYYY-MM-DD.csv of the UTC date); a log that holds "
                      "sights is resumed", take_log, kSession},
    {"--night", "", "night colours: red and amber on black", take_night, kSession},
    {"--at", "TIME", "the fix time (ISO 8601); the last sight's time when not given", take_at, kFix},
    {"--sigma", "MINUTES", "a sight's standard error known beforehand, {} minutes of arc: the 95% ellipse is "
                           "sized by it (two sights give one), unless the residuals are wider than it allows; "
                           "without it, by the residuals' spread", take_sigma, kFix, fill_sigma},
    {"--max-intercept", "MILES", "a sight whose intercept from the DR is more than this, {} miles (default 60), "
                                 "is more than a DR error explains: left out of the fix, its candidate bodies named",
     take_max_intercept, kFix, fill_max_intercept},
    {"--max-intercept", "MILES", "warn of a sight whose intercept from the DR is more than this, {} miles "
                                 "(default 60): more than a DR error explains", take_max_intercept, kReduce,
     fill_max_intercept},
    {"--hs-within", "DEG", "how far the predicted Hs may lie from the measured one: degrees, above 0 and up to 90 (default 5)", take_hs_within,
     kIdentify},
    {"--zn-within", "DEG", "how far the predicted Zn may lie from the measured one: degrees, above 0 and up to 90 (default 10)", take_zn_within,
     kIdentify},
    {"--assumed", "", "also each sight from the assumed position of the sight-reduction tables (the whole "
                      "degree of latitude nearest the DR, the longitude that makes LHA whole degrees): its Hc, "
                      "Zn and intercept", take_assumed, kReduceCommand},
    {"--assumed", "", "also each line from the assumed position of the sight-reduction tables (the whole "
                      "degree of latitude nearest the DR, the longitude that makes LHA whole degrees), and the "
                      "fix where the lines so drawn meet", take_assumed, kFix},
    {"--bias", "", "solve for an error common to every Hs with the position (three sights or more, spread over "
                   "more than 180° of azimuth)", take_bias, kFix},
    {"--no-runs", "", "take every sight as a line of its own; else the sights of one body within 10 minutes are "
                      "a run, one line whose weight is its sights", take_no_runs, kFix},
    {"--format", "FORMAT", "text (the default), csv or json", take_format_of_command, (kAll & ~kFix) | kNoon},
    {"--format", "FORMAT", "text (the default), csv, json, or gpx (GPX 1.1 waypoints of the fix and the DR, for a "
                           "chart plotter)", take_format_of_command, kFix},
    {"--plot", "FILE", "draw the plotting sheet as SVG into FILE (- for standard output, instead of the fix)",
     take_plot, kFix},
    {"--help", "", "show this text", take_help, kShared | kNoon},
};

}  // namespace

std::span<const Option<SightsOptions>> sights_option_table() { return kTable; }

}  // namespace vormik
