#include "sights/display_texts.h"

#include <algorithm>

#include "almanac/angle_helpers.h"
#include "text/cp437.h"
#include "text/using_formatter.h"

namespace vormik {
namespace {

// The templates, read once.
const UsingTemplate kAngleTwoDigits(cp437("\\      \\###° ##.#' \\\\  "));
const UsingTemplate kAngleOneDigit(cp437("\\      \\###° 0#.#' \\\\  "));
const UsingTemplate kTwoDigits("## ");
const UsingTemplate kTwoDigitsLeadingZero("0# ");
const UsingTemplate kSecondsAndSuffix("##  \\ \\");
const UsingTemplate kSecondsLeadingZeroAndSuffix("0#  \\ \\");

// Hours, minutes or seconds with a leading zero below 10.
ShortText two_digits(double value) {
  return (value < 10 ? kTwoDigitsLeadingZero : kTwoDigits).format_fixed<ShortText::kCapacity>({value});
}

bool indefinable(PlacedTexts& out, double last_whole_hours) {
  if (last_whole_hours != INDEFINABLE_HOUR) return false;
  out.add(0, "INDEFINABLE");
  return true;
}

}  // namespace

PlacedTexts angle_display(std::string_view label, double degrees, std::string_view side) {
  const Ddmm d = degrees_to_ddmm(degrees);
  float whole = d.whole_degrees;
  float minutes = d.minutes;
  if (minutes >= 59.95f) {  // would show as 60.0
    minutes = 0;
    whole += 1;
  }
  const UsingTemplate& tmpl = minutes < 9.95f ? kAngleOneDigit : kAngleTwoDigits;
  ShortText text = tmpl.format_fixed<ShortText::kCapacity>({label, whole, minutes, side});
  text.set_size(std::min(text.view().size(), tmpl.width()));  // a field keeps to its width
  PlacedTexts out;
  out.add(0, text);
  return out;
}

PlacedTexts clock_time_display(double& last_whole_hours, std::string_view label, double hours,
                               std::string_view suffix) {
  PlacedTexts out;
  if (indefinable(out, last_whole_hours)) return out;
  const Hhmmss t = hours_to_hhmmss(hours);
  last_whole_hours = t.hours;
  out.add(0, label);
  out.add(9, two_digits(t.hours));
  out.add(12, two_digits(t.minutes));
  const UsingTemplate& seconds = t.seconds < 10 ? kSecondsLeadingZeroAndSuffix : kSecondsAndSuffix;
  out.add(15, seconds.format_fixed<ShortText::kCapacity>({t.seconds, suffix}));
  return out;
}

PlacedTexts event_time_display(double& last_whole_hours, std::string_view label, double hours) {
  PlacedTexts out;
  if (indefinable(out, last_whole_hours)) return out;
  const HhMm t = hours_to_hh_mm(hours);
  last_whole_hours = t.hours;
  out.add(0, label);
  out.add(12, two_digits(t.hours));
  out.add(15, two_digits(t.minutes));
  return out;
}

PlacedTexts time_line_display(double& last_whole_hours, const InputSet& in) {
  return clock_time_display(last_whole_hours, in.time_base == "G" ? "GMT" : "    ", in.zone_time_hours, "");
}

}  // namespace vormik
