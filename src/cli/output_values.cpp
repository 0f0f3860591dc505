#include "cli/output_values.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "almanac/angle_helpers.h"
#include "notation/angle_text.h"
#include "position_fix/rhumb_line.h"
#include "sights/body_line.h"

namespace vormik {
namespace {

using namespace body_line_cells;
constexpr size_t kMinusAt = kSign + 1;  // the "-" of " -"

constexpr double kScale = 1e6;  // 10 to the kNumberDecimals
constexpr double kLargestScaled = 1e12;

// Without the blanks around it (a loop: find_first_not_of calls memchr for each byte).
std::string_view trimmed(std::string_view s) {
  size_t first = 0, last = s.size();
  while (first < last && s[first] == ' ') ++first;
  while (last > first && s[last - 1] == ' ') --last;
  return s.substr(first, last - first);
}

std::string_view piece(std::string_view line, size_t at, size_t length = std::string_view::npos) {
  return at < line.size() ? trimmed(line.substr(at, length)) : std::string_view{};
}

void append_two_digits(std::string& out, double v) {
  const int n = static_cast<int>(v);
  out += static_cast<char>('0' + n / 10 % 10);
  out += static_cast<char>('0' + n % 10);
}

void append_shortest(std::string& out, double value) {
  char text[32];
  const auto r = std::to_chars(text, text + sizeof text, value);
  out.append(text, r.ptr);
}

}  // namespace

bool append_number(std::string& out, double value) {
  if (!std::isfinite(value)) return false;
  const double scaled = std::fabs(value) * kScale + 0.5;  // rounded half away from zero below
  if (scaled >= kLargestScaled) {
    append_shortest(out, value);
    return true;
  }
  const auto n = static_cast<unsigned long long>(scaled);
  const auto unit = static_cast<unsigned long long>(kScale);
  char text[40];
  char* p = text;
  if (value < 0 && n != 0) *p++ = '-';
  p = std::to_chars(p, text + 24, n / unit).ptr;
  unsigned long long fraction = n % unit;
  if (fraction != 0) {
    *p++ = '.';
    for (int i = kNumberDecimals - 1; i >= 0; --i, fraction /= 10) p[i] = static_cast<char>('0' + fraction % 10);
    int length = kNumberDecimals;
    while (p[length - 1] == '0') --length;
    p += length;
  }
  out.append(text, p);
  return true;
}

double longitude_number(double lon_deg) {
  return position_fix::written_longitude(std::round(lon_deg * kScale) / kScale);
}

std::string formatted(const char* format, double v) {
  char text[48];
  std::snprintf(text, sizeof text, format, v);
  return text;
}

std::string course_speed_text(const position_fix::Motion& motion) {
  return formatted("course %03.0f°", shown_azimuth(motion.course_deg, 0)) + formatted(" at %.1f knots", motion.speed_kn);
}

void append_clock_time(std::string& out, double hours) {
  const Hhmmss t = hours_to_hhmmss(hours);
  append_two_digits(out, t.hours);
  out += ':';
  append_two_digits(out, t.minutes);
  out += ':';
  append_two_digits(out, t.seconds);
}

BodyTexts body_texts(const SightRow& row) {
  const std::string_view line = row.line();
  BodyTexts t;
  t.name = piece(line, kName, kNameWidth);
  t.below_horizon = kMinusAt < line.size() && line[kMinusAt] == '-';
  t.hs = piece(line, kHs, kHsWidth);
  t.zn = piece(line, kZn, kZnWidth);
  t.magnitude = piece(line, kMagnitude);
  return t;
}

std::string_view kind_name(BodyKind kind) {
  switch (kind) {
    case BodyKind::Sun: return "sun";
    case BodyKind::Moon: return "moon";
    case BodyKind::Planet: return "planet";
    case BodyKind::Star: return "star";
  }
  return "star";
}

}  // namespace vormik
