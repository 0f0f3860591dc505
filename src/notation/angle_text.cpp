#include "notation/angle_text.h"

#include <charconv>
#include <initializer_list>
#include <cmath>
#include <cstdio>

namespace vormik {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// digits [. digits], the whole of `text`.
std::optional<double> plain_number(std::string_view text) {
  size_t i = 0, digits = 0;
  while (i < text.size() && is_digit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && is_digit(text[i])) ++i, ++digits;
  }
  if (digits == 0 || i != text.size() || text.size() > 24) return std::nullopt;
  double v = 0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
  return v;
}

std::string_view trimmed_left(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  return s;
}

std::string_view trimmed(std::string_view s) {
  s = trimmed_left(s);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// Removes the first of `marks` that `text` starts with; false when none.
bool remove_mark(std::string_view& text, std::initializer_list<std::string_view> marks) {
  for (const std::string_view mark : marks)
    if (text.starts_with(mark)) {
      text.remove_prefix(mark.size());
      return true;
    }
  return false;
}

// The number at the front of `text` (digits and points), taken off it.
std::string_view take_number(std::string_view& text) {
  size_t end = 0;
  while (end < text.size() && (is_digit(text[end]) || text[end] == '.')) ++end;
  const std::string_view number = text.substr(0, end);
  text.remove_prefix(end);
  return number;
}

struct AngleParts {
  std::string_view degrees, minutes, seconds;  // seconds empty when not written
};

// The parts of "D M", "D°M′", "D-M" and, with seconds after the minutes,
// "D M S", "D°M′S″" (or D°M'S", D°M'S''), "D-M-S"; false when it is none.
bool split_angle(std::string_view text, AngleParts& parts) {
  size_t end = 0;
  while (end < text.size() && is_digit(text[end])) ++end;
  if (end == 0 || end == text.size()) return false;
  parts.degrees = text.substr(0, end);
  std::string_view rest = text.substr(end);
  const bool dashes = rest.front() == '-';
  if (!remove_mark(rest, {"°", "º", "-"}) && rest.front() != ' ') return false;
  rest = trimmed_left(rest);
  parts.minutes = take_number(rest);
  if (parts.minutes.empty()) return false;
  const bool marked = remove_mark(rest, {"'", "′"});
  if (rest.empty()) return true;
  if (dashes && !marked) {
    if (!remove_mark(rest, {"-"})) return false;
  } else if (rest.front() != ' ' && !marked) {
    return false;
  }
  rest = trimmed_left(rest);
  parts.seconds = take_number(rest);
  if (parts.seconds.empty()) return false;
  remove_mark(rest, {"″", "\"", "''"});
  return rest.empty();
}

bool whole_number(std::string_view text) {
  for (const char c : text)
    if (!is_digit(c)) return false;
  return !text.empty();
}

}  // namespace

std::optional<double> read_sextant_altitude(std::string_view text) {
  text = trimmed(text);
  if (text.ends_with("°") || text.ends_with("º")) text.remove_suffix(2);
  if (const auto decimal = plain_number(text)) {
    if (*decimal > 90) return std::nullopt;
    return *decimal;
  }
  AngleParts parts;
  if (!split_angle(text, parts)) return std::nullopt;
  const auto degrees = plain_number(parts.degrees);
  const auto minutes = plain_number(parts.minutes);
  if (!degrees || !minutes || !(*minutes < 60)) return std::nullopt;
  double value = *degrees + *minutes / 60;
  if (!parts.seconds.empty()) {
    // Seconds follow whole minutes only.
    const auto seconds = plain_number(parts.seconds);
    if (!whole_number(parts.minutes) || !seconds || !(*seconds < 60)) return std::nullopt;
    value += *seconds / 3600;
  }
  if (!(value <= 90)) return std::nullopt;
  return value;
}

void append_degrees_minutes(std::string& out, double degrees, int degree_digits) {
  // Tenths of a minute, rounded once, so that 59.96′ shows as the next degree.
  const long long tenths = std::llround(std::fabs(degrees) * 600);
  char text[48];
  std::snprintf(text, sizeof text, "%0*lld° %02lld.%lld′", degree_digits, tenths / 600, tenths % 600 / 10,
                tenths % 10);
  out += text;
}

double shown_azimuth(double degrees, int decimals) {
  const double scale = std::pow(10.0, decimals), circle = 360 * scale;
  const double rounded = std::fmod(std::round(std::fmod(degrees, 360.0) * scale) + circle, circle);
  return rounded / scale;
}

double shown_axis(double degrees) { return std::fmod(shown_azimuth(degrees, 0), 180.0); }

std::string hour_angle_text(double degrees) {
  constexpr double kTenthsInCircle = 360 * 600;
  const double tenths = std::fmod(std::round(std::fmod(degrees, 360.0) * 600) + kTenthsInCircle, kTenthsInCircle);
  std::string s;
  append_degrees_minutes(s, tenths / 600, 3);
  return s;
}

std::string altitude_text(double degrees) {
  std::string s = degrees * 600 <= -0.5 ? "-" : "";
  append_degrees_minutes(s, degrees);
  return s;
}

std::string declination_text(double degrees) {
  std::string s = degrees < 0 ? "S " : "N ";
  append_degrees_minutes(s, degrees, 2);
  return s;
}

void append_signed_minutes(std::string& out, double arcmin) {
  const long long tenths = std::llround(arcmin * 10);
  char text[40];
  std::snprintf(text, sizeof text, "%c%lld.%lld′", tenths < 0 ? '-' : '+', std::llabs(tenths) / 10,
                std::llabs(tenths) % 10);
  out += text;
}

}  // namespace vormik
