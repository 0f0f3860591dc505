// The values that the CSV and JSON outputs write: numbers, clock times, and a
// body's screen texts.
#pragma once
#include <string>
#include <string_view>

#include "position_fix/rhumb_line.h"
#include "sights/sight_list.h"

namespace vormik {

// Decimal places of the numbers written ("18.784454"; 1e-6° is a few
// thousandths of a second of arc).
inline constexpr int kNumberDecimals = 6;

// A number rounded to kNumberDecimals places (halves away from zero), trailing
// zeros dropped ("37.8", "-0.5", "10"; a magnitude of 2.1f is "2.1"). An
// infinite or NaN number writes nothing and gives false.
bool append_number(std::string& out, double value);

// A longitude as the outputs write it (CSV, JSON, GPX): rounded as
// append_number rounds, then in the one form GPX takes, -180 ≤ lon < 180, so
// that the 180th meridian, and a longitude that rounds to it, is -180.
double longitude_number(double lon_deg);

// One number through a printf format with one double ("%.1f nm"), for the text forms.
std::string formatted(const char* format, double v);

// A moving ship's course and speed as the text forms write them: "course 250° at
// 6.0 knots".
std::string course_speed_text(const position_fix::Motion& motion);

// "hh:mm:ss" of decimal hours, rounded to the second as the screen shows them
// (23.99999 h is "24:00:00").
void append_clock_time(std::string& out, double hours);

// The texts of a body's screen line, code page 437, without the blanks around
// them; they view the row's line.
struct BodyTexts {
  std::string_view name;       // "Saturn"
  bool below_horizon = false;  // the Hs text then starts with "-"
  std::string_view hs;         // "18° 47.1'" without the sign
  std::string_view zn;         // "140.3°"
  std::string_view magnitude;  // "0.0"
};
BodyTexts body_texts(const SightRow& row);

// The kind of body in lower case: "sun", "moon", "planet", "star".
std::string_view kind_name(BodyKind kind);

}  // namespace vormik
