#include "cli/output_values.h"

#include <charconv>
#include <cmath>

#include "almanac/angle_helpers.h"
#include "text/cp437.h"

namespace vormik {
namespace {

// Where the pieces of a body line stand (SightRow::line starts at screen column 9).
constexpr size_t kNameAt = 0, kNameLength = 16;
constexpr size_t kSignAt = 17;  // the "-" of " -"
constexpr size_t kHsAt = 18, kHsLength = 10;
constexpr size_t kZnAt = 39, kZnLength = 6;
constexpr size_t kMagnitudeAt = 58;

constexpr double kScale = 1e6;  // 10 to the kNumberDecimals
constexpr double kLargestScaled = 1e12;

std::string_view trimmed(std::string_view s) {
  const size_t first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

std::string_view piece(std::string_view line, size_t at, size_t length = std::string_view::npos) {
  return at < line.size() ? trimmed(line.substr(at, length)) : std::string_view{};
}

void append_two_digits(std::string& out, double v) {
  const int n = static_cast<int>(v);
  out += static_cast<char>('0' + n / 10 % 10);
  out += static_cast<char>('0' + n % 10);
}

template <typename T>
void append_shortest(std::string& out, T value) {
  char text[32];
  const auto r = std::to_chars(text, text + sizeof text, value);
  out.append(text, r.ptr);
}

}  // namespace

bool append_number(std::string& out, double value) {
  if (!std::isfinite(value)) return false;
  const double scaled = std::round(value * kScale);
  if (std::fabs(scaled) >= kLargestScaled) {
    append_shortest(out, value);
    return true;
  }
  // The digits of the scaled whole number, with the point put in front of its last decimals.
  char digits[24];
  const auto whole = static_cast<long long>(std::fabs(scaled));
  char* end = std::to_chars(digits, digits + sizeof digits, whole).ptr;
  const auto count = static_cast<int>(end - digits);
  if (scaled < 0) out += '-';
  if (count <= kNumberDecimals) {
    out += '0';
  } else {
    out.append(digits, static_cast<size_t>(count - kNumberDecimals));
  }
  const char* decimals_end = end;
  const char* decimals_begin = count <= kNumberDecimals ? digits : end - kNumberDecimals;
  while (decimals_end > decimals_begin && decimals_end[-1] == '0') --decimals_end;
  if (decimals_end == decimals_begin) return true;
  out += '.';
  if (count < kNumberDecimals) out.append(static_cast<size_t>(kNumberDecimals - count), '0');
  out.append(decimals_begin, decimals_end);
  return true;
}

bool append_number(std::string& out, float value) {
  if (!std::isfinite(value)) return false;
  append_shortest(out, value);
  return true;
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
  t.name = piece(line, kNameAt, kNameLength);
  t.below_horizon = kSignAt < line.size() && line[kSignAt] == '-';
  t.hs = piece(line, kHsAt, kHsLength);
  t.zn = piece(line, kZnAt, kZnLength);
  t.magnitude = piece(line, kMagnitudeAt);
  return t;
}

void append_cp437_as_utf8(std::string& out, std::string_view cp437_text) {
  size_t plain = 0;  // the start of a run of printable ASCII, copied as it is
  for (size_t i = 0; i < cp437_text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(cp437_text[i]);
    if (byte >= 0x20 && byte < 0x7F) continue;
    out.append(cp437_text.data() + plain, i - plain);
    append_utf8(out, cp437_to_unicode(byte));
    plain = i + 1;
  }
  out.append(cp437_text.data() + plain, cp437_text.size() - plain);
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
