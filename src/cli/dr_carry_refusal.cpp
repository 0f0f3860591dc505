#include "cli/dr_carry_refusal.h"

#include <cmath>
#include <vector>

#include "cli/option_value.h"
#include "cli/output_values.h"
#include "notation/date_time_text.h"
#include "reduction/dr_carry.h"

namespace vormik {
namespace {

// "8760.3 hours before" when `hours` is positive, "50.0 hours after" when not.
std::string hours_text(double hours, const char* positive, const char* negative) {
  return formatted("%.1f hours ", std::fabs(hours)) + (hours >= 0 ? positive : negative);
}

std::string limit_text() {
  return formatted("a moving DR is carried %.0f hours at most", reduction::kMaxDrCarryHours);
}

}  // namespace

DrOrigin dr_origin(const SightsOptions& o, const reduction::DeadReckoning& dr, bool from_nmea, std::string_view near) {
  const std::string time = iso_instant_text(dr.time);
  if (from_nmea)
    return {"--nmea " + quoted_value(nmea_source::source_text(*o.nmea)) + ": its DR, from the fix of " + time + ",",
            "give sights of two days at most from one stream"};
  if (o.dr_from_log)
    return {"--sights " + quoted_value(o.sights_file.value_or("-")) + ": the DR of its # dr lines, at " + time + ",",
            "give --lat, --lon and --dr-time nearer " + std::string(near)};
  if (o.dr_time) return {"--dr-time " + time, "give the DR time nearer " + std::string(near)};
  return {"the DR, at the first sight's time " + time + " (no --dr-time),",
          "give --dr-time nearer the sights, or sights of two days at most"};
}

int HeldMessages::refuse(std::string_view message) {
  held_.str("");
  return usage_error(err_, message);
}

std::optional<std::string> far_dr_refusal(std::string_view command, const DrOrigin& origin,
                                          const reduction::DeadReckoning& dr, const ephemeris::UtcInstant& to,
                                          std::string_view what) {
  const reduction::DrCarry carry = reduction::dr_carry(dr, std::span(&to, 1));
  if (carry.status == reduction::DrCarryStatus::Ok) return std::nullopt;
  return std::string(command) + ": " + origin.subject + " is " + hours_text(carry.hours, "before", "after") + " " +
         std::string(what) + " (" + iso_instant_text(to) + "); " + limit_text() + ": " + origin.remedy;
}

std::optional<std::string> far_dr_refusal(std::string_view command, const DrOrigin& origin,
                                          const reduction::DeadReckoning& dr, std::span<const InputSight> sights) {
  std::vector<ephemeris::UtcInstant> times;
  times.reserve(sights.size());
  for (const InputSight& s : sights) times.push_back(s.sight.time);
  const reduction::DrCarry carry = reduction::dr_carry(dr, times);
  if (carry.status == reduction::DrCarryStatus::Ok) return std::nullopt;
  // The farthest from the DR's time is the earliest or the latest.
  const char* what = sights.size() == 1 ? "the sight" : carry.hours < 0 ? "the first sight" : "the last sight";
  return far_dr_refusal(command, origin, dr, times[carry.farthest], what);
}

std::optional<std::string> far_sight_reason(const reduction::DeadReckoning& dr, const ephemeris::UtcInstant& time) {
  const reduction::DrCarry carry = reduction::dr_carry(dr, std::span(&time, 1));
  if (carry.status == reduction::DrCarryStatus::Ok) return std::nullopt;
  return "time \"" + iso_instant_text(time) + "\": " + hours_text(carry.hours, "after", "before") + " the DR's time " + iso_instant_text(dr.time) + "; " + limit_text();
}

}  // namespace vormik
