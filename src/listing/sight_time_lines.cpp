#include "listing/sight_time_lines.h"

#include "almanac/time_display.h"
#include "text/cp437.h"
#include "text/using_formatter.h"

namespace vormik {

void show_twilight_lines(Console& console, const TwilightReport& report, double& last_whole_hours) {
  last_whole_hours = report.mid_point.last_whole_hours;
  console.move_cursor(7, 3);
  console.write_text(report.morning ? "  Mid-point of morning" : "  Mid-point of evening");
  console.end_line();
  console.move_cursor(8, 3);
  console.write_text("      sight period");
  console.end_line();
  show_clock_time(console, last_whole_hours, 9, 5, "ZT", report.mid_point.sight_time.sight_zone_hours, "S");
  show_clock_time(console, last_whole_hours, 10, 5, "GMT", report.mid_point.sight_time.gmt_hours, "");
  int row = 7;
  for (const TwilightEvent& event : report.events) {
    last_whole_hours = event.last_whole_hours;
    show_event_time(console, last_whole_hours, row++, 58, event.label, event.sight_zone_hours);
  }
  last_whole_hours = report.final_mid_point.last_whole_hours;
}

void show_lha_aries(Console& console, double lha_aries) {
  static const std::string kTemplate = cp437("\\  \\        ###.#°");
  static const std::string kLabel = cp437("LHAτ");
  console.move_cursor(10, 58);
  console.write_text(format_using(kTemplate, {kLabel, lha_aries}));
  console.end_line();
}

}  // namespace vormik
