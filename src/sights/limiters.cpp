#include "sights/limiters.h"

namespace vormik {

bool ZnWindow::contains(float zn) const {
  float z = zn;
  if (from > to && z <= to) z += 360;
  return !(z < from || z > high);
}

ZnWindow zn_window(const InputSet& in) {
  ZnWindow w;
  w.from = in.scan_from_zn;
  w.to = in.scan_to_zn;
  w.high = w.from > w.to ? w.to + 360 : w.to;
  return w;
}

bool passes_min_hs(const InputSet& in, double hs) { return !(static_cast<double>(in.min_hs) - 0.01 > hs); }

bool passes_max_magnitude(const InputSet& in, float magnitude) {
  return static_cast<double>(in.max_magnitude) + 0.01 >= magnitude;
}

}  // namespace vormik
