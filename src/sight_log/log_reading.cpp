#include "sight_log/log_reading.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <unordered_map>
#include <utility>

#include "notation/csv_fields.h"
#include "notation/date_time_text.h"
#include "notation/decimal_text.h"
#include "sight_records/sight_columns.h"
#include "sight_records/sights_header.h"
#include "sight_records/sight_row.h"
#include "text/shown_argument.h"

namespace vormik::sight_log {
namespace {

constexpr std::string_view kDrPrefix = "# dr ";
constexpr std::string_view kObserverPrefix = "# observer ";
constexpr std::size_t kLogFields = 10;

// The value of `key=` among the blank-separated words of `text`.
std::optional<std::string_view> word_value(std::string_view text, std::string_view key) {
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find(' ', start), text.size());
    const std::string_view word = text.substr(start, end - start);
    if (word.size() > key.size() && word.starts_with(key) && word[key.size()] == '=')
      return word.substr(key.size() + 1);
    start = end + 1;
  }
  return std::nullopt;
}

std::optional<DrRecord> read_dr(std::string_view text, std::string& why) {
  DrRecord dr;
  const auto time = word_value(text, "time");
  const auto t = time ? read_iso_instant(*time) : std::nullopt;
  const auto lat = word_value(text, "lat");
  const auto lon = word_value(text, "lon");
  const auto course = word_value(text, "course");
  const auto speed = word_value(text, "speed");
  const auto lat_deg = lat ? read_decimal_within(*lat, -90, 90) : std::nullopt;
  const auto lon_deg = lon ? read_decimal_within(*lon, -180, 180) : std::nullopt;
  const auto course_deg = course ? read_decimal_within(*course, 0, 360) : std::nullopt;
  const auto speed_kn = speed ? read_decimal_within(*speed, 0, 60) : std::nullopt;
  if (t && !second_exists(*t)) {
    why = "time=" + std::string(*time) + ": " + std::string(kNoSuchLeapSecond);
    return std::nullopt;
  }
  if (!t || !lat_deg || !lon_deg || !course_deg || !speed_kn) {
    why = "a dead reckoning needs time=, lat= (-90 to 90), lon= (-180 to 180), course= (0 to 360) and speed= "
          "(0 to 60)";
    return std::nullopt;
  }
  dr.time = *t;
  dr.position = {*lat_deg, *lon_deg};
  dr.motion = {*course_deg, *speed_kn};
  return dr;
}

// The settings of an observer line, each read as its column of a sight is.
std::optional<ObserverRecord> read_observer(std::string_view text, std::string& why) {
  ObserverRecord r;
  SightFieldValues v;
  const auto column = [&](SightColumnId id, std::string_view key) {
    const auto value = word_value(text, key);
    return value && sight_column(id).read(*value, v);
  };
  const auto time = word_value(text, "time");
  const auto t = time ? read_iso_instant(*time) : std::nullopt;
  const auto watch = word_value(text, "watch");
  const auto watch_s = watch ? read_decimal_within(*watch, -kMostWatchErrorS, kMostWatchErrorS) : std::nullopt;
  if (!t || !column(SightColumnId::HeightOfEye, "he") || !column(SightColumnId::IndexCorrection, "ic") ||
      !column(SightColumnId::Temperature, "temperature") || !column(SightColumnId::Pressure, "pressure") || !watch_s) {
    why = "the observer's settings need time=, he=, ic=, temperature=, pressure= and watch= (seconds, within " +
          std::to_string(static_cast<int>(kMostWatchErrorS)) + ")";
    return std::nullopt;
  }
  r.time = *t;
  r.observer = {*v.height_of_eye_m, *v.index_correction_arcmin, *v.temperature_c, *v.pressure_hpa};
  r.watch_error_s = *watch_s;
  return r;
}

// A sight's number, 1 or more.
std::optional<int> sight_number(std::string_view text) {
  int number = 0;
  const auto parsed = std::from_chars(text.data(), text.data() + text.size(), number);
  if (parsed.ec != std::errc() || parsed.ptr != text.data() + text.size() || number < 1) return std::nullopt;
  return number;
}

// A value from the file as a message quotes it: nothing in it steers the
// terminal, and a long one is cut.
std::string shown_value(std::string_view value) { return "\"" + shown_argument(value) + "\""; }

std::vector<const SightColumn*> logged_sight_columns() {
  const SightsHeader header = read_sights_header(kColumnHeader.substr(kColumnHeader.find(",body") + 1), {});
  return header.columns;
}

}  // namespace

bool is_sight_log(std::string_view first_line) {
  if (first_line.ends_with('\r')) first_line.remove_suffix(1);
  return first_line == kLogTitle;
}

std::optional<reduction::DeadReckoning> logged_track(const LogReading& reading) {
  if (reading.dead_reckonings.empty()) return std::nullopt;
  const DrRecord& first = reading.dead_reckonings.front();
  reduction::DeadReckoning dr{first.position, first.time, first.motion, {}};
  for (std::size_t i = 1; i < reading.dead_reckonings.size(); ++i)
    dr.changes.push_back({reading.dead_reckonings[i].time, reading.dead_reckonings[i].motion});
  return dr;
}

LogReading read_log(std::string_view text) {
  LogReading reading;
  SightRowReader rows(logged_sight_columns(), SightFieldValues{});
  std::vector<std::string> fields;
  std::unordered_map<int, std::size_t> index_of_number;  // where each sight stands in reading.sights
  long long number = 0;
  std::optional<int> watch_timed;  // the number a "# watch" line gave the record after it
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++number;
    if (line.ends_with('\r')) line.remove_suffix(1);
    const auto problem = [&](std::string why) { reading.problems.push_back({number, std::move(why)}); };
    if (line.size() > kMaxLogLineBytes) {
      problem("longer than " + std::to_string(kMaxLogLineBytes) + " bytes");
      continue;
    }
    if (line.starts_with(kDrPrefix)) {
      std::string why;
      if (const auto dr = read_dr(line.substr(kDrPrefix.size()), why)) reading.dead_reckonings.push_back(*dr);
      else problem(why);
      continue;
    }
    if (line.starts_with(kObserverPrefix)) {
      std::string why;
      if (const auto observer = read_observer(line.substr(kObserverPrefix.size()), why)) reading.observer = *observer;
      else problem(why);
      continue;
    }
    if (line.starts_with(kWatchTimedPrefix)) {
      const auto sight = word_value(line.substr(kWatchTimedPrefix.size()), "sight");
      watch_timed = sight ? sight_number(*sight) : std::nullopt;
      if (!watch_timed) problem("a watch-timed sight's line needs sight= (its number, 1 or more)");
      continue;
    }
    if (line.starts_with('#') || line == kColumnHeader || line.find_first_not_of(" \t") == std::string_view::npos)
      continue;
    // The "# watch" line before a record is of that record alone.
    const std::optional<int> watch_timed_number = std::exchange(watch_timed, std::nullopt);
    std::size_t count = 0;
    if (!split_csv_line(line, fields, count, kLogFields) || count != kLogFields) {
      problem("not a record of the columns " + std::string(kColumnHeader));
      continue;
    }
    SightRecord record;
    if (const auto sight = sight_number(fields[0])) record.number = *sight;
    else {
      problem("sight " + shown_value(fields[0]) + ": must be a sight number, 1 or more");
      continue;
    }
    if (fields[1] == "taken") record.status = SightStatus::Taken;
    else if (fields[1] == "off") record.status = SightStatus::Off;
    else {
      problem("status " + shown_value(fields[1]) + ": must be taken or off");
      continue;
    }
    // The two fields of the log are plain words: the sight's columns follow the second comma.
    const std::size_t second_comma = line.find(',', line.find(',') + 1);
    const SightRowResult row = rows.read(line.substr(second_comma + 1), number);
    if (row.status == RowStatus::BadFields && !row.bad_fields.empty()) {
      const FieldRefusal& bad = row.bad_fields.front();
      problem("sight " + fields[0] + ": " + std::string(bad.column->name) + " " + shown_value(bad.value) + ": " +
              column_refusal(*bad.column, bad.value));
      continue;
    }
    if (row.status != RowStatus::Ok) {
      problem("sight " + fields[0] + ": not a sight of the columns " + std::string(kColumnHeader));
      continue;
    }
    record.sight = row.sight.sight;
    record.hs_text = fields[4];
    record.watch_timed = watch_timed_number == record.number;
    const auto [at, first] = index_of_number.try_emplace(record.number, reading.sights.size());
    if (first) reading.sights.push_back(record);
    else reading.sights[at->second] = record;
  }
  std::sort(reading.sights.begin(), reading.sights.end(),
            [](const SightRecord& a, const SightRecord& b) { return a.number < b.number; });
  return reading;
}

}  // namespace vormik::sight_log
