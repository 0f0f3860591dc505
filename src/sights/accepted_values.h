// The values each entered field accepts at entry. The saved-inputs file and the
// command line are held to the same, so that no listing starts from a value the
// navigator could not have typed.
#pragma once
#include <string_view>

#include "model/input_set.h"

namespace vormik {

struct AcceptedRange {
  double low, high;
  bool contains(double v) const { return v >= low && v <= high; }  // never NaN
};

inline constexpr AcceptedRange kLatitudeAccepted{0, 9000};          // DDMM.m, the magnitude
inline constexpr AcceptedRange kLongitudeAccepted{0, 18000};        // DDDMM.m, the magnitude
inline constexpr AcceptedRange kZoneTimeAccepted{0, 240000};        // hhmmss
inline constexpr AcceptedRange kHeightOfEyeAccepted{0, 99.9};       // feet
inline constexpr AcceptedRange kIndexCorrectionAccepted{-19, 19};   // minutes of arc
inline constexpr AcceptedRange kMinHsAccepted{0, 90};               // degrees; -90 as well
inline constexpr AcceptedRange kScanZnAccepted{0, 360};             // degrees
inline constexpr AcceptedRange kMaxMagnitudeAccepted{-10, 4};

bool min_hs_accepted(double v);                     // 0 … 90, or -90
bool year_accepted(double year);                    // a whole year 1950 … 2049
bool day_month_accepted(double ddmm);               // a whole DDMM of 101 … 3212 with month 0 … 12, not 2000
bool time_base_accepted(std::string_view base);     // "ET", "MT", "S", "D", "G"
bool hemisphere_accepted(std::string_view letter);  // "N", "S" or empty
bool side_accepted(std::string_view letter);        // "W", "E" or empty

// Gives every entered field that holds a value its entry would refuse (NaN and
// infinities included) the default of a new InputSet. The zone time is checked
// too, though the file does not hold it.
void keep_accepted_values(InputSet& in);

}  // namespace vormik
