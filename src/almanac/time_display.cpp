#include "almanac/time_display.h"

#include <string>

#include "almanac/angle_helpers.h"
#include "text/cp437.h"
#include "text/using_formatter.h"

namespace vormik {
namespace {

const std::string kAngleTwoDigits = cp437("\\      \\###° ##.#' \\\\  ");
const std::string kAngleOneDigit = cp437("\\      \\###° 0#.#' \\\\  ");

// Hours, minutes or seconds with a leading zero below 10.
void show_two_digits(Console& console, int row, int col, double value) {
  console.move_cursor(row, col);
  console.write_text(format_using(value < 10 ? "0# " : "## ", {value}));
  console.end_line();
}

bool indefinable(Console& console, double last_whole_hours, int row, int col) {
  console.move_cursor(row, col);
  if (last_whole_hours != INDEFINABLE_HOUR) return false;
  console.write_text("INDEFINABLE");
  console.end_line();
  return true;
}

}  // namespace

void show_angle(Console& console, int row, int col, std::string_view label, double degrees, std::string_view side) {
  const Ddmm d = degrees_to_ddmm(degrees);
  float whole = d.whole_degrees;
  float minutes = d.minutes;
  if (minutes >= 59.95f) {  // would show as 60.0
    minutes = 0;
    whole += 1;
  }
  console.move_cursor(row, col);
  const std::string& tmpl = minutes < 9.95f ? kAngleOneDigit : kAngleTwoDigits;
  console.write_text(format_using(tmpl, {std::string(label), whole, minutes, std::string(side)}));
  console.end_line();
}

void show_clock_time(Console& console, double& last_whole_hours, int row, int col, std::string_view label,
                     double hours, std::string_view suffix) {
  if (indefinable(console, last_whole_hours, row, col)) return;
  const Hhmmss t = hours_to_hhmmss(hours);
  last_whole_hours = t.hours;
  console.write_text(label);
  console.end_line();
  show_two_digits(console, row, col + 9, t.hours);
  show_two_digits(console, row, col + 12, t.minutes);
  console.move_cursor(row, col + 15);
  console.write_text(format_using(t.seconds < 10 ? "0#  \\ \\" : "##  \\ \\", {t.seconds, std::string(suffix)}));
  console.end_line();
}

void show_event_time(Console& console, double& last_whole_hours, int row, int col, std::string_view label,
                     double hours) {
  if (indefinable(console, last_whole_hours, row, col)) return;
  const HhMm t = hours_to_hh_mm(hours);
  last_whole_hours = t.hours;
  console.write_text(label);
  console.end_line();
  show_two_digits(console, row, col + 12, t.hours);
  show_two_digits(console, row, col + 15, t.minutes);
}

}  // namespace vormik
