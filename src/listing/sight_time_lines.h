// The lines a listing writes on the main screen before its bodies: the
// twilight times and sight period, and the local hour angle of Aries.
#pragma once
#include "almanac/twilight.h"
#include "ui/console.h"

namespace vormik {

// Writes the mid-point lines (rows 7-10, left column) and the three twilight
// events (rows 7-9 from column 58) in the order they were solved, so that
// last_whole_hours runs through the same values; it ends with the final solve's.
void show_twilight_lines(Console& console, const TwilightReport& report, double& last_whole_hours);

// "LHAτ" and the local hour angle of Aries at (10,58).
void show_lha_aries(Console& console, double lha_aries);

}  // namespace vormik
