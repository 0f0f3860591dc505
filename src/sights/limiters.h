// The limiters of a listing: the lowest Hs, the azimuth window and the faintest magnitude.
#pragma once

namespace vormik {

// The azimuth window; with from > to it runs from `from` through north to `to`.
struct ZnWindow {
  float from = 0, to = 360;
  float high = 360;  // to, or to + 360 when the window runs through north
  // Both ends are inclusive; a NaN or infinite Zn is never in the window.
  bool contains(float zn) const;
};

// The window from scan_from_zn to scan_to_zn, degrees.
ZnWindow zn_window(float scan_from_zn, float scan_to_zn);

// A body whose Hs is at least min_hs − 0.01 is listed; a NaN or infinite Hs never.
bool passes_min_hs(float min_hs, double hs);

// A star brighter than max_magnitude + 0.01 (or as bright) is listed.
bool passes_max_magnitude(float max_magnitude, float magnitude);

}  // namespace vormik
