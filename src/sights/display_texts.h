// The screen forms of angles and times: the DR position fields, clock times with
// seconds and twilight event times, as texts placed along their row.
#pragma once
#include <string_view>

#include "model/input_set.h"
#include "text/placed_text.h"

namespace vormik {

// Label in 8 positions, whole degrees, minutes to a tenth and the side letter:
// "DRL      38° 09.1' N   ". The sign of degrees is not shown.
PlacedTexts angle_display(std::string_view label, double degrees, std::string_view side);

// Label, then hours, minutes and seconds at offsets 9, 12 and 15 with the suffix
// after the seconds; "INDEFINABLE" alone while last_whole_hours is 99. Otherwise
// stores the whole hours of its conversion in last_whole_hours.
PlacedTexts clock_time_display(double& last_whole_hours, std::string_view label, double hours,
                               std::string_view suffix);

// Label, then hours and minutes at offsets 12 and 15; "INDEFINABLE" alone while
// last_whole_hours is 99. Otherwise stores the whole hours of its conversion.
PlacedTexts event_time_display(double& last_whole_hours, std::string_view label, double hours);

// The time line of the time bases with a typed time, at (7, 5): "GMT" or four
// blanks, then the zone time.
inline constexpr int kTimeLineRow = 7, kTimeLineCol = 5;
PlacedTexts time_line_display(double& last_whole_hours, const InputSet& in);

}  // namespace vormik
