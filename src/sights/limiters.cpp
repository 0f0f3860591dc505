#include "sights/limiters.h"

#include <cmath>

namespace vormik {

bool ZnWindow::contains(float zn) const {
  if (!std::isfinite(zn)) return false;
  float z = zn;
  if (from > to && z <= to) z += 360;
  return !(z < from || z > high);
}

ZnWindow zn_window(float scan_from_zn, float scan_to_zn) {
  ZnWindow w;
  w.from = scan_from_zn;
  w.to = scan_to_zn;
  w.high = w.from > w.to ? w.to + 360 : w.to;
  return w;
}

bool passes_min_hs(float min_hs, double hs) { return std::isfinite(hs) && !(static_cast<double>(min_hs) - 0.01 > hs); }

bool passes_max_magnitude(float max_magnitude, float magnitude) {
  return static_cast<double>(max_magnitude) + 0.01 >= magnitude;
}

}  // namespace vormik
