// Template layout with an arbitrary template and arbitrary values: texts,
// singles and doubles of every bit pattern (NaN, infinities, subnormals, huge).
#include <fuzzer/FuzzedDataProvider.h>

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "text/using_formatter.h"

using namespace vormik;

namespace {

constexpr double kSpecial[] = {
    0.0, -0.0, 0.5, -0.5, 9.95, 99.95, 359.96, 1e15, 1e16, 1e17, 1e-5, 1e300, -1e300, 1e-300,
    std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
    std::numeric_limits<double>::min(), std::numeric_limits<double>::denorm_min(),
    std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
    std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::quiet_NaN(),
    std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min(), 1e39, -1e39,
};

double any_double(FuzzedDataProvider& in) {
  switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0: return in.PickValueInArray(kSpecial);
    case 1: return std::bit_cast<double>(in.ConsumeIntegral<std::uint64_t>());
    case 2: return in.ConsumeIntegralInRange(-100000, 100000) / 100.0;
    default: return in.ConsumeFloatingPoint<double>();
  }
}

float any_float(FuzzedDataProvider& in) {
  if (in.ConsumeBool()) return std::bit_cast<float>(in.ConsumeIntegral<std::uint32_t>());
  const double x = any_double(in);
  if (std::isnan(x)) return std::numeric_limits<float>::quiet_NaN();
  if (std::fabs(x) > std::numeric_limits<float>::max()) return std::copysign(std::numeric_limits<float>::infinity(), x);
  return static_cast<float>(x);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const std::string tmpl = in.ConsumeRandomLengthString(512);
  const std::size_t count = in.ConsumeIntegralInRange<std::size_t>(0, 8);
  std::vector<std::string> texts;  // kept alive while the values view them
  texts.reserve(count);
  std::vector<FormatValue> values;
  for (std::size_t i = 0; i < count && in.remaining_bytes() > 0; ++i) {
    switch (in.ConsumeIntegralInRange(0, 3)) {
      case 0:
        texts.push_back(in.ConsumeRandomLengthString(64));
        values.emplace_back(texts.back());
        break;
      case 1: values.emplace_back(any_float(in)); break;
      case 2: values.emplace_back(any_double(in)); break;
      default: values.emplace_back(in.ConsumeIntegral<int>()); break;
    }
  }
  const std::string out = format_using(tmpl, values);
  // Every template character stands for at most one output position, plus the
  // overflow mark and the digits of the widest number (309 + its decimals).
  if (out.size() > tmpl.size() * 2 + values.size() * 330 + 64) fuzz::fail("format_using output too long");

  for (const FormatValue& v : values) {
    if (v.kind == FormatValue::Kind::Text) continue;
    const Precision p = v.kind == FormatValue::Kind::Single ? Precision::Single : Precision::Double;
    const std::string bare = format_number_bare(v.number, p);
    if (bare.empty() || bare.size() > 40) fuzz::fail("format_number_bare text of odd length");
    (void)format_number(v.number, p);
  }
  return 0;
}
