#include "cli/date_time_text.h"

#include <chrono>

namespace vormik {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The number of `length` digits at `start`, or -1.
int digits_at(std::string_view text, size_t start, size_t length) {
  if (start + length > text.size()) return -1;
  int value = 0;
  for (size_t i = start; i < start + length; ++i) {
    if (!is_digit(text[i])) return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

}  // namespace

std::optional<PackedDate> read_iso_date(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  const int year = digits_at(text, 0, 4);
  const int month = digits_at(text, 5, 2);
  const int day = digits_at(text, 8, 2);
  if (year < 0 || month < 0 || day < 0) return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                         std::chrono::day{static_cast<unsigned>(day)}};
  if (!date.ok()) return std::nullopt;
  return PackedDate{static_cast<double>(year), day * 100.0 + month};
}

std::optional<double> read_clock_time(std::string_view text) {
  int hours = -1, minutes = -1, seconds = 0;
  if (text.size() == 6) {
    hours = digits_at(text, 0, 2);
    minutes = digits_at(text, 2, 2);
    seconds = digits_at(text, 4, 2);
  } else if ((text.size() == 5 || text.size() == 8) && text[2] == ':') {
    hours = digits_at(text, 0, 2);
    minutes = digits_at(text, 3, 2);
    if (text.size() == 8) seconds = text[5] == ':' ? digits_at(text, 6, 2) : -1;
  }
  if (hours < 0 || minutes < 0 || seconds < 0 || minutes > 59 || seconds > 59) return std::nullopt;
  return hours * 10000.0 + minutes * 100.0 + seconds;
}

}  // namespace vormik
