// Collects the errors of a table of reference cases and reports the largest
// against a named tolerance, so a test run shows how close every table comes.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace vormik::testing {

class ErrorTally {
 public:
  ErrorTally(std::string what, double tolerance) : what_(std::move(what)), tolerance_(tolerance) {}
  ErrorTally(const ErrorTally&) = delete;
  ErrorTally& operator=(const ErrorTally&) = delete;

  // One comparison; a NaN counts as an infinite error.
  void check(double got, double want, const std::string& label) {
    const double error = std::isnan(got) ? INFINITY : std::fabs(got - want);
    EXPECT_LE(error, tolerance_) << what_ << ": " << label << " got " << got << ", want " << want;
    if (!(error <= largest_)) {
      largest_ = error;
      worst_ = label;
    }
  }

  ~ErrorTally() {
    std::printf("  %-44s largest error %.3g (%s), tolerance %.3g\n", what_.c_str(), largest_, worst_.c_str(),
                tolerance_);
  }

 private:
  std::string what_;
  double tolerance_;
  double largest_ = 0;
  std::string worst_ = "-";
};

// Half a unit of the last of `decimals` shown digits, plus the rounding of a double.
inline double shown_digits(int decimals) { return 0.5 * std::pow(10.0, -decimals) * (1 + 1e-9); }

}  // namespace vormik::testing
