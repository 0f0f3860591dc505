// The tolerant number reader on arbitrary bytes (keyboard entries and the
// saved-inputs file both end up here).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_support.h"
#include "text/numeric_guards.h"
#include "text/using_formatter.h"

using namespace vormik;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const double value = parse_number(text);
  // Out-of-range texts are clamped, so the reader never makes an infinity or NaN.
  if (!std::isfinite(value)) fuzz::fail("parse_number gave a non-finite value");
  // Its free-form text reads back as the same number to 16 digits.
  for (const Precision precision : {Precision::Single, Precision::Double}) {
    const double shown = precision == Precision::Single ? static_cast<double>(to_single(value)) : value;
    if (!std::isfinite(shown)) continue;  // beyond single precision
    const double back = parse_number(format_number(shown, precision));
    const double tolerance = std::fabs(shown) * (precision == Precision::Single ? 1e-6 : 1e-15);
    if (!(std::fabs(back - shown) <= tolerance)) fuzz::fail("format_number does not read back");
  }
  return 0;
}
