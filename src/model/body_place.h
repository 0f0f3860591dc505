// The current body's place and its reduction to Hc, Zn and Hs.
#pragma once
#include <string_view>

namespace vormik {

// The Sun and the Moon are observed by their lower limb; the others as points.
enum class BodyKind { Sun, Moon, Planet, Star };

struct BodyPlace {
  std::string_view name;          // "Sun LL", "Moon LL", a planet or a star name (static text)
  BodyKind kind = BodyKind::Star;
  float magnitude = 0;
  double gha = 0;                 // degrees, 0 … 360
  double declination = 0;         // degrees, north positive
  double semi_diameter = 0;       // Sun only, degrees
  double horizontal_parallax = 0; // Moon only, degrees
};

struct SightReduction {
  double lha = 0;       // degrees, 0 … 360
  double hc = 0;        // degrees
  double zn = 0;        // degrees from north clockwise
  float zn_single = 0;  // the copy the limiter and the listing use
  double hs = 0;        // degrees, may be negative
  float hs_degrees = 0; // whole degrees of |hs|
  float hs_minutes = 0; // minutes of |hs|
};

}  // namespace vormik
