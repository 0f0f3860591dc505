#include "sight_log/log_records.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "position_fix/rhumb_line.h"

namespace vormik::sight_log {
namespace {

std::string number_text(double value) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

// A CSV field, quoted when it holds a comma, a quote or blanks at its ends.
std::string csv_field(std::string_view text) {
  const bool quote = text.find_first_of(",\"") != std::string_view::npos || text.starts_with(' ') ||
                     text.ends_with(' ');
  if (!quote) return std::string(text);
  std::string field = "\"";
  for (const char c : text) {
    if (c == '"') field += '"';
    field += c;
  }
  return field + '"';
}

}  // namespace

ephemeris::UtcInstant cut_to_tenth(ephemeris::UtcInstant t) {
  t.second = std::floor(t.second * 10 + 1e-6) / 10;
  return t;
}

std::string log_time_text(const ephemeris::UtcInstant& t) {
  const ephemeris::UtcInstant cut = cut_to_tenth(t);
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%04.1fZ", cut.year, cut.month, cut.day, cut.hour,
                cut.minute, cut.second);
  return text;
}

std::string dr_line(const DrRecord& dr) {
  return "# dr time=" + log_time_text(dr.time) + " lat=" + number_text(dr.position.lat_deg) +
         " lon=" + number_text(position_fix::written_longitude(dr.position.lon_deg)) + " course=" + number_text(dr.motion.course_deg) +
         " speed=" + number_text(dr.motion.speed_kn) + "\n";
}

std::string opening_lines(const DrRecord& dr) {
  return std::string(kLogTitle) + "\n" + dr_line(dr) + std::string(kColumnHeader) + "\n";
}

std::string sight_line(const SightRecord& r) {
  const reduction::Sight& s = r.sight;
  std::string line = r.watch_timed ? std::string(kWatchTimedPrefix) + "sight=" + std::to_string(r.number) + "\n" : "";
  line += std::to_string(r.number);
  line += r.status == SightStatus::Taken ? ",taken," : ",off,";
  line += csv_field(ephemeris::sky_body_name(s.body));
  line += "," + log_time_text(s.time);
  line += "," + csv_field(r.hs_text);
  line += s.limb == reduction::Limb::Upper ? ",upper" : ",lower";
  line += "," + number_text(s.height_of_eye_m) + "m";
  line += "," + number_text(s.index_correction_arcmin);
  line += "," + number_text(s.temperature_c);
  line += "," + number_text(s.pressure_hpa);
  return line + "\n";
}

std::string observer_line(const ObserverRecord& r) {
  const ObserverSettings& o = r.observer;
  return "# observer time=" + log_time_text(r.time) + " he=" + number_text(o.height_of_eye_m) +
         "m ic=" + number_text(o.index_correction_arcmin) + " temperature=" + number_text(o.temperature_c) +
         " pressure=" + number_text(o.pressure_hpa) + " watch=" + number_text(r.watch_error_s) + "\n";
}

std::string note_line(std::string_view text) {
  std::string line = "# note ";
  for (const char c : text) line += static_cast<unsigned char>(c) < 32 ? ' ' : c;
  return line + "\n";
}

}  // namespace vormik::sight_log
