// Everything the navigator tells the program: the entered fields in their packed
// forms and the decimal values derived from them.
#pragma once
#include <string>

namespace vormik {

struct InputSet {
  // Entered fields.
  double dr_latitude = 3748;            // DDMM.m
  std::string dr_latitude_hemisphere;   // "N" or "S"; empty counts as "N"
  double dr_longitude = 12224;          // DDDMM.m
  std::string dr_longitude_side;        // "W" or "E"; empty counts as "W"
  double day_month = 407;               // DDMM
  double year = 1988;
  std::string time_base = "ET";         // "ET", "MT", "S", "D" or "G"
  double zone_time = 120000;            // hhmmss
  double height_of_eye = 10;            // feet
  double index_correction = 0;          // minutes of arc, signed
  float min_hs = 10;                    // degrees
  float scan_from_zn = 0;               // degrees
  float scan_to_zn = 360;               // degrees
  float max_magnitude = 2.1f;

  // Derived fields.
  double latitude_deg = 0;         // north positive
  double longitude_deg = 0;        // west positive, east negative
  double zone_time_hours = 0;
  double index_correction_deg = 0;
  double day = 0;
  double month = 0;
};

}  // namespace vormik
