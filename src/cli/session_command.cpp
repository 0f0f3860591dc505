#include "cli/session_command.h"

#include <cmath>
#include <ctime>
#include <string>

#include "almanac/star_catalogue.h"
#include "cli/command_line.h"
#include "cli/dr_carry_refusal.h"
#include "cli/option_value.h"
#include "cli/sights_options.h"
#include "cli/best_sights.h"
#include "cli/plan_listing.h"
#include "cli/sights_reckoning.h"
#include "reduction/dead_reckoning.h"
#include "sights/listed_body.h"
#include "sights/derived_inputs.h"
#include "storage/saved_inputs.h"

namespace vormik {
namespace {

constexpr double kMetresPerFoot = 0.3048;

void write_session_help(std::ostream& out) {
  out << "Usage: vormik session [OPTION]...\n"
         "The sight session in this terminal (80x25): the live Hs of each body to\n"
         "preset the sextant, Space to mark a sight and type its reading, each sight\n"
         "reduced as it is taken and written to the sight log before it is shown,\n"
         "the running fix as the lines come in. Without options it starts from the\n"
         "saved inputs (VORMIK22Q.DAT) as the planner does.\n";
  write_options_help(out, sights_option_table(), kSessionCommand);
  out << "\nvormik fix --sights LOG gives the session's fix from its log. See man vormik\n"
         "for the keys and the log's format.\n";
}

InputSet saved_inputs() {
  InputSet in;
  int opening_mode = 0;
  load_inputs(in, opening_mode, ".");
  derive_from_entered_fields(in);
  return in;
}

// The setup of the saved inputs: the DR, HE and IC, the limiters and the
// bodies the listing takes by magnitude.
sight_log::SessionSetup setup_from_saved_inputs(const InputSet& in) {
  sight_log::SessionSetup setup;
  setup.dr.position = {in.latitude_deg, -in.longitude_deg};
  setup.observer.height_of_eye_m = in.height_of_eye * kMetresPerFoot;
  setup.observer.index_correction_arcmin = in.index_correction;
  setup.min_hs_deg = in.min_hs;
  setup.scan_from_zn_deg = in.scan_from_zn;
  setup.scan_to_zn_deg = in.scan_to_zn;
  for (int body = 0; body < ephemeris::kSkyFirstStar; ++body) setup.bodies.push_back(body);
  const StarCatalogue& stars = star_catalogue();
  for (std::size_t i = 0; i < stars.size(); ++i)
    if (in.max_magnitude + 0.01f >= stars[i].magnitude)
      setup.bodies.push_back(ephemeris::kSkyFirstStar + static_cast<int>(i));
  return setup;
}

// DDMM.m of degrees, as the main screen's position fields hold them.
double packed_degrees(double degrees) {
  const double whole = std::floor(degrees);
  return whole * 100 + std::round((degrees - whole) * 600) / 10;
}

// The plan's best sights at `at` from the DR: the listing of the saved inputs
// (their limiters and magnitude) at that GMT, its best four, or three, or two.
std::vector<int> best_bodies(InputSet in, const position_fix::GeoPosition& dr, const ephemeris::UtcInstant& at) {
  in.dr_latitude = packed_degrees(std::fabs(dr.lat_deg));
  in.dr_latitude_hemisphere = dr.lat_deg < 0 ? "S" : "N";
  in.dr_longitude = packed_degrees(std::fabs(dr.lon_deg));
  in.dr_longitude_side = dr.lon_deg < 0 ? "W" : "E";
  in.time_base = "G";
  in.zone_time = at.hour * 10000 + at.minute * 100 + std::floor(at.second);
  in.day_month = at.day * 100 + at.month;
  in.year = at.year;
  const PlanListing p = plan_listing(in);
  std::vector<int> bodies;
  for (const int count : {4, 3, 2}) {
    const BestSights best = choose_best_sights(p.list.listed(), {count}, sun_altitude(p));
    for (const std::size_t row : best.chosen) bodies.push_back(listed_body(p.list.listed()[row]));
    if (!bodies.empty()) break;
  }
  return bodies;
}

}  // namespace

ephemeris::UtcInstant system_utc_now() {
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  gmtime_r(&now, &t);
  return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, static_cast<double>(t.tm_sec)};
}

std::optional<int> read_session_command(std::span<const std::string_view> args, std::ostream& out,
                                        std::ostream& err, sight_log::SessionSetup& setup, bool& night,
                                        const ephemeris::UtcInstant& now) {
  SightsOptions options;
  options.command = "session";
  if (!read_options(sights_option_table(), {"session", kSessionCommand}, args, options, err)) return kUsageErrorStatus;
  if (options.help) {
    write_session_help(out);
    return 0;
  }
  if (options.lat_deg.has_value() != options.lon_deg.has_value())
    return usage_error(err, "session: the DR position needs both --lat and --lon");
  if (options.nmea && !options.dr_option.empty())
    return usage_error(err, "session: --nmea gives the DR, course and speed: leave out " + std::string(options.dr_option));
  const InputSet in = saved_inputs();
  setup = setup_from_saved_inputs(in);
  if (options.lat_deg) setup.dr.position = {*options.lat_deg, *options.lon_deg};
  setup.dr.motion = {options.course_deg, options.speed_kn};
  setup.dr_at_start = !options.dr_time;
  if (options.dr_time) setup.dr.time = *options.dr_time;
  const SightFieldValues& given = options.given;
  if (given.height_of_eye_m) setup.observer.height_of_eye_m = *given.height_of_eye_m;
  if (given.index_correction_arcmin) setup.observer.index_correction_arcmin = *given.index_correction_arcmin;
  if (given.temperature_c) setup.observer.temperature_c = *given.temperature_c;
  if (given.pressure_hpa) setup.observer.pressure_hpa = *given.pressure_hpa;
  setup.dut1_s = options.dut1_s;
  if (options.nmea) {
    // The ship's own position, course and speed now, read before the screen starts.
    const SightsReckoning from_stream = sights_dead_reckoning(options, {}, now, err);
    if (from_stream.failed) return from_stream.failed;
    setup.dr = from_stream.dr;
    setup.dr_at_start = false;
  }
  if (!setup.dr_at_start) {
    const DrOrigin origin = dr_origin(options, setup.dr, options.nmea.has_value(), "now");
    if (const auto far = far_dr_refusal("session", origin, setup.dr, now, "the clock at the start"))
      return usage_error(err, *far);
  }
  if (options.bodies) setup.bodies = *options.bodies;
  if (options.best_bodies) {
    setup.bodies = best_bodies(in, setup.dr_at_start ? setup.dr.position : reduction::dr_position_at(setup.dr, now), now);
    if (setup.bodies.empty())
      return usage_error(err, "session: --bodies best: fewer than two bodies between 15° and 70° now");
  }
  if (options.log) setup.log_path = *options.log;
  setup.inputs.push_back(kSavedInputsFileName);
  if (options.nmea && options.nmea->kind == nmea_source::SourceKind::File) setup.inputs.push_back(options.nmea->file);
  night = night || options.night;
  return std::nullopt;
}

}  // namespace vormik
