#include "cli/sights_reckoning.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/option_value.h"
#include "cli/stop_signals.h"
#include "notation/date_time_text.h"
#include "nmea_source/stream_positions.h"
#include "reduction/dr_carry.h"

namespace vormik {
namespace {

using std::chrono::milliseconds;

// No DR from the stream: nothing can be reduced or fixed.
constexpr int kNoDeadReckoningStatus = 1;
// A live stream that sends nothing for this long has stopped.
constexpr milliseconds kQuietBound{10000};

nmea_source::ReadBounds read_bounds(const SightsOptions& o) {
  nmea_source::ReadBounds bounds;
  bounds.total = milliseconds(std::llround(o.nmea_wait_s * 1000));
  bounds.quiet = std::min(kQuietBound, bounds.total);
  bounds.stopped = [] { return stop_signal_received() != 0; };
  return bounds;
}

std::string hours_text(double seconds) {
  return std::to_string(std::llround(std::fabs(seconds) / 3600)) + " hours";
}

// A day of dead reckoning, as far as a DR is carried to a sight or to the fix.
constexpr double kLongestReckoningHours = 24;

// A DR carried more than a day is most often a date typed wrong: every line
// then misses by the ship's run, and the gross errors that follow would not
// say why. The navigator is told of it, with the instant furthest from the DR;
// beyond reduction::kMaxDrCarryHours the commands refuse it.
void warn_of_long_reckoning(const reduction::DeadReckoning& dr, std::span<const InputSight> sights,
                            const std::optional<ephemeris::UtcInstant>& fix_time, std::ostream& err) {
  if (!reduction::dr_moves(dr)) return;
  std::vector<ephemeris::UtcInstant> times;
  times.reserve(sights.size() + 1);
  for (const InputSight& s : sights) times.push_back(s.sight.time);
  if (fix_time) times.push_back(*fix_time);
  const reduction::DrCarry carry = reduction::dr_carry(dr, times);
  if (std::fabs(carry.hours) > kLongestReckoningHours)
    err << "vormik: the DR of " << iso_instant_text(dr.time) << " is carried " << hours_text(carry.hours * 3600)
        << ", to " << iso_instant_text(times[carry.farthest]) << ": more than a day of dead reckoning (is a date wrong?)\n";
}

// Why the stream gave no DR, for its one line.
std::string no_dead_reckoning_text(const nmea_source::StreamPositions& read, const nmea_source::ReadBounds& bounds) {
  const nmea::StreamDeadReckoning& dr = read.dr;
  switch (dr.status) {
    case nmea::DeadReckoningStatus::Ok: break;
    case nmea::DeadReckoningStatus::NoFix: {
      const std::string ended = nmea_source::stream_end_text(read, bounds);
      return "no GPS fix in its " + std::to_string(read.counts.lines) + " lines" +
             (ended.empty() ? std::string() : " (it " + ended + ")");
    }
    case nmea::DeadReckoningStatus::TooFar:
      return "its fix nearest the first sight, " + iso_instant_text(dr.nearest_fix) + ", is " +
             hours_text(dr.seconds_from_fix) + " from it: more than a day of dead reckoning";
    case nmea::DeadReckoningStatus::NoMotion:
      return "no fix within a day of the first sight gives the course and speed";
  }
  return {};
}

}  // namespace

SightsReckoning sights_dead_reckoning(const SightsOptions& options, std::span<const InputSight> sights,
                                      const std::optional<ephemeris::UtcInstant>& fix_time, std::ostream& err) {
  SightsReckoning reckoning;
  if (!options.nmea) {
    reckoning.dr = dead_reckoning(options, sights);
    warn_of_long_reckoning(reckoning.dr, sights, fix_time, err);
    return reckoning;
  }
  reckoning.from_nmea = true;
  ephemeris::UtcInstant first = sights.empty() ? fix_time.value_or(ephemeris::UtcInstant{}) : sights.front().sight.time;
  for (const InputSight& s : sights)
    if (reduction::seconds_between(s.sight.time, first) > 0) first = s.sight.time;
  const nmea_source::ReadBounds bounds = read_bounds(options);
  const nmea_source::StreamPositions read = nmea_source::read_stream_positions(*options.nmea, first, fix_time, bounds);
  const std::string name = "--nmea " + quoted_value(nmea_source::source_text(*options.nmea)) + ": ";
  const std::string ended = nmea_source::stream_end_text(read, bounds);
  switch (read.end) {
    case nmea_source::StreamEnd::CannotOpen:
      reckoning.failed = usage_error(err, name + ended);
      return reckoning;
    case nmea_source::StreamEnd::Failed:
    case nmea_source::StreamEnd::TooLarge:
      err << "vormik: " << name << ended << '\n';
      reckoning.failed = kNoDeadReckoningStatus;
      return reckoning;
    case nmea_source::StreamEnd::Stopped:
      err << "vormik: " << name << "stopped by signal " << stop_signal_received() << '\n';
      reckoning.failed = kSignalStatusBase + stop_signal_received();
      return reckoning;
    case nmea_source::StreamEnd::Passed:
    case nmea_source::StreamEnd::Ended:
    case nmea_source::StreamEnd::Quiet:
    case nmea_source::StreamEnd::TimeUp: break;
  }
  if (const std::string skipped = nmea::skipped_lines_text(read.counts); !skipped.empty())
    err << "vormik: " << name << skipped << '\n';
  if (read.dr.status != nmea::DeadReckoningStatus::Ok) {
    err << "vormik: " << name << no_dead_reckoning_text(read, bounds) << '\n';
    reckoning.failed = kNoDeadReckoningStatus;
    return reckoning;
  }
  if (!ended.empty())
    err << "vormik: " << name << "the stream " << ended << "; the DR is from its fix of "
        << iso_instant_text(read.dr.nearest_fix) << '\n';
  reckoning.dr = read.dr.dr;
  if (read.gps_at_fix) reckoning.gps_at_fix = read.gps_at_fix->position;
  warn_of_long_reckoning(reckoning.dr, sights, fix_time, err);
  return reckoning;
}

}  // namespace vormik
