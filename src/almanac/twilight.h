// Times of the Sun's twilight events and of the mid-point of the twilight
// sight period (the Sun's centre 9° below the horizon), for "MT" and "ET".
#pragma once
#include <array>

#include "model/almanac_records.h"
#include "almanac/angle_helpers.h"

namespace vormik {

// Zenith distances of the Sun's centre, degrees.
inline constexpr double NAUTICAL_ZENITH = 102;
inline constexpr double CIVIL_ZENITH = 96;
inline constexpr double SUNRISE_ZENITH = 90.8333;  // as stored, not 90 + 50/60
inline constexpr double MID_POINT_ZENITH = 99;

// The Sun as the twilight solves of one run use it, computed once for the
// approximate time of the mid-point.
struct SunEventData {
  bool morning = false;              // "MT"; false for "ET"
  double day_of_year = 0;            // N
  double approximate_time_days = 0;  // t
  double right_ascension_hours = 0;  // RA, quadrant of the true longitude
  double sin_declination = 0;
  double cos_declination = 0;
};

// Day of the year, approximate time and the Sun's right ascension and declination.
//
// Given:
//   morning           true for the morning events, false for the evening ones
//   day, month, year  the local date
//   longitude_deg     degrees, west positive
// Returned:
//   the Sun data shared by every solve_sun_event of the run
SunEventData sun_event_data(bool morning, double day, double month, double year, double longitude_deg);

// One solve: the result of a time conversion as the screen sees it.
struct SunEventSolve {
  bool found = false;
  SightTime sight_time;  // as it was when not found
  double last_whole_hours = INDEFINABLE_HOUR;  // 99 when not found
};

// Time at which the Sun's centre reaches the zenith distance z, in one closed pass.
//
// Given:
//   zenith_deg  z, degrees (102 nautical, 96 civil, 90.8333 sunrise/sunset, 99 mid-point)
//   sun         SunEventData of this run
//   latitude_deg, longitude_deg  degrees, north and west positive
//   day         day of the month of the local date
//   previous    SightTime before the solve
// Returned:
//   found: sight_time with gmt_hours (0 … 24, not rounded to seconds), gmt_day
//   (day − 1, day or day + 1), sight_zone_hours (standard zone by floor(λ/15 + 0.5),
//   0 … 24) and zone_time_hhmmss; zone_description is left as it was;
//   last_whole_hours = whole hours of the zone time.
//   not found (|cos H| > 1, or NaN inputs): previous unchanged, last_whole_hours 99.
SunEventSolve solve_sun_event(double zenith_deg, const SunEventData& sun, double latitude_deg,
                              double longitude_deg, double day, const SightTime& previous);

// One twilight line of the main screen.
struct TwilightEvent {
  const char* label = "";  // "Sunset"/"Civil"/"Nautical" (ET), "Nautical"/"Civil"/"Sunrise" (MT)
  double zenith_deg = 0;
  bool found = false;
  double sight_zone_hours = 0;  // the value handed to show_event_time
  double last_whole_hours = INDEFINABLE_HOUR;  // what the solve stored
};

// What compute_twilight worked out, in the order the screen shows it.
//
// A displayer replays the screen so that last_whole_hours runs exactly through
// the same values (each display tests last_whole_hours == 99 before it converts,
// and each conversion it makes stores its own whole hours):
//   1. last_whole_hours = mid_point.last_whole_hours;
//      rows 7 and 8 col 3: "  Mid-point of morning"/"  Mid-point of evening" and
//      "      sight period";
//      show_clock_time(9, 5, "ZT", mid_point.sight_time.sight_zone_hours, "S");
//      show_clock_time(10, 5, "GMT", mid_point.sight_time.gmt_hours, "").
//      (A failed solve leaves 99, so both lines read "INDEFINABLE".)
//   2. for i = 0, 1, 2 (rows 7, 8, 9):
//      last_whole_hours = events[i].last_whole_hours;
//      show_event_time(7 + i, 58, events[i].label, events[i].sight_zone_hours).
//   3. last_whole_hours = final_mid_point.last_whole_hours; the listing starts
//      from final_mid_point.sight_time and lists no bodies when this is 99.
struct TwilightReport {
  bool morning = false;  // "MT"; false for "ET"
  SunEventSolve mid_point;
  std::array<TwilightEvent, 3> events{};
  SunEventSolve final_mid_point;
};

// The whole twilight run: mid-point, the three events in screen-row order, mid-point again.
//
// Given:
//   morning           true for "MT", false for "ET"
//   day, month, year  the local date
//   latitude_deg, longitude_deg  degrees, north and west positive
//   previous          SightTime before the run (kept by failed solves)
// Returned:
//   TwilightReport; each solve starts from the SightTime the one before left.
TwilightReport compute_twilight(bool morning, double day, double month, double year, double latitude_deg,
                                double longitude_deg, const SightTime& previous);

}  // namespace vormik
