// Largest and root-mean-square error of a set of comparisons, with a
// description of the worst one.
#pragma once
#include <cmath>
#include <string>

namespace accuracy {

struct ErrorStats {
  long count = 0;
  double max = 0;
  double sum_of_squares = 0;
  std::string worst;  // what was compared where the largest error occurred

  // One comparison; describe() is called only when it is the worst so far. A
  // NaN counts as an infinite error.
  template <class Describe>
  void add(double error, Describe&& describe) {
    const double e = std::isnan(error) ? INFINITY : std::fabs(error);
    ++count;
    sum_of_squares += e * e;
    if (count == 1 || e > max) {
      max = e;
      worst = describe();
    }
  }

  double rms() const { return count == 0 ? 0 : std::sqrt(sum_of_squares / count); }
};

}  // namespace accuracy
