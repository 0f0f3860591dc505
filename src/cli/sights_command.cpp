#include "cli/sights_command.h"

#include <string>

#include "cli/command_line.h"
#include "nmea_source/nmea_connection.h"

namespace vormik {
namespace {

void write_help(const SightsCommand& command, std::ostream& out) {
  out << command.usage << '\n';
  write_options_help(out, sights_option_table(), command.bit);
  out << '\n' << command.exit_status;
}

// "COMMAND: the DR position is needed: --lat and --lon", and the stream for
// the commands that take one.
std::string dr_needed(const SightsCommand& command) {
  return std::string(command.name) + ": the DR position is needed: --lat and --lon" +
         ((command.bit & (kReduceCommand | kFixCommand)) != 0 ? ", or --nmea" : "");
}

// The checks once every option is read: the DR position given, --sights or
// one sight by options. False with one line on err when they fail.
bool check_options(const SightsOptions& o, const SightsCommand& command, std::ostream& err) {
  const std::string prefix = std::string(command.name) + ": ";
  if (o.nmea && !o.dr_option.empty()) {
    usage_error(err, prefix + "--nmea gives the DR, course and speed: leave out " + std::string(o.dr_option));
    return false;
  }
  if (o.nmea && o.nmea->kind == nmea_source::SourceKind::StandardInput && o.sights_file == "-") {
    usage_error(err, prefix + "--sights - and --nmea - cannot both read standard input");
    return false;
  }
  // A log that cannot be read is a usage error, told before any row is.
  if (o.nmea && o.nmea->kind == nmea_source::SourceKind::File) {
    std::string why;
    if (!nmea_source::NmeaConnection::open(*o.nmea, {}, why)) {
      usage_error(err, "--nmea " + quoted_value(o.nmea->file) + ": " + why);
      return false;
    }
  }
  // A sight log holds its dead reckoning: told once the file is read.
  const bool from_log = o.sights_file && !o.lat_deg && !o.lon_deg;
  if (!o.nmea && (!o.lat_deg || !o.lon_deg) && !from_log) {
    usage_error(err, dr_needed(command));
    return false;
  }
  if (o.sights_file || !command.sights_needed) return true;
  const char* missing = !o.given.time ? "--time" : !o.given.hs_deg ? "--hs" : nullptr;
  if (missing == nullptr && command.body_needed && !o.given.body) missing = "--body";
  if (missing != nullptr) {
    usage_error(err, prefix + "a sight needs " + missing + " (or give a --sights file)");
    return false;
  }
  if (o.given.limb == reduction::Limb::Upper && o.given.body && !reduction::has_limb(*o.given.body)) {
    usage_error(err, "--limb \"upper\": only the Sun and the Moon are observed by a limb");
    return false;
  }
  return true;
}

}  // namespace

OpenedSights open_sights(const SightsCommand& command, std::span<const std::string_view> args, std::istream& in,
                         std::ostream& out, std::ostream& err) {
  OpenedSights opened;
  SightsOptions& options = opened.options;
  options.command = command.name;
  options.formats = command.formats;
  options.columns = command.columns;
  if (!read_options(sights_option_table(), {command.name, command.bit}, args, options, err)) {
    opened.done = kUsageErrorStatus;
    return opened;
  }
  if (options.help) {
    write_help(command, out);
    opened.done = 0;
    return opened;
  }
  if (!check_options(options, command, err)) {
    opened.done = kUsageErrorStatus;
    return opened;
  }
  if (!command.sights_needed && !options.sights_file) return opened;
  // The sight of the options is the one to name.
  if (!command.body_needed && !options.sights_file) options.given.body = kUnknownBody;
  if (!opened.source.open(options, in, err)) {
    opened.done = kUsageErrorStatus;
    return opened;
  }
  if (!options.lat_deg && !options.nmea) {
    // The sight log's dead reckoning (its last), as if given by the options.
    const std::optional<reduction::DeadReckoning>& dr = opened.source.logged_dr();
    if (!dr) {
      usage_error(err, dr_needed(command));
      opened.done = kUsageErrorStatus;
      return opened;
    }
    options.lat_deg = dr->position.lat_deg;
    options.lon_deg = dr->position.lon_deg;
    options.dr_time = dr->time;
    options.course_deg = dr->motion.course_deg;
    options.speed_kn = dr->motion.speed_kn;
    options.dr_changes = dr->changes;
    options.dr_from_log = true;
  }
  return opened;
}

}  // namespace vormik
