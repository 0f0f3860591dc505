// The screen layouts of angles and times: the DR position fields, clock times
// with seconds and twilight event times. The only almanac code that writes to
// the console. Each display ends the screen line after every text it writes.
#pragma once
#include <string_view>

#include "ui/console.h"

namespace vormik {

// Label in 8 positions, whole degrees, minutes to a tenth and the side letter:
// "DRL      38° 09.1' N   ". The sign of degrees is not shown.
void show_angle(Console& console, int row, int col, std::string_view label, double degrees, std::string_view side);

// Label, then hours, minutes and seconds at columns +9, +12, +15 and the suffix
// after the seconds; "INDEFINABLE" alone while last_whole_hours is 99. Stores
// the whole hours of its conversion in last_whole_hours.
void show_clock_time(Console& console, double& last_whole_hours, int row, int col, std::string_view label,
                     double hours, std::string_view suffix);

// Label, then hours and minutes at columns +12 and +15; "INDEFINABLE" alone while
// last_whole_hours is 99. Stores the whole hours of its conversion.
void show_event_time(Console& console, double& last_whole_hours, int row, int col, std::string_view label,
                     double hours);

}  // namespace vormik
