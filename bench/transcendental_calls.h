// The transcendental calls of the listings of the benchmarks, as the recorder
// (record_transcendental_calls.cpp) took them from the real computation: for
// each input set, every call of sin, cos, sincos, tan and atan in the order
// made, with its argument. The floor benchmark replays them.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace vormik::bench {

// How many input sets (testing::varied_inputs) every listing benchmark cycles through.
inline constexpr int kInputCount = 64;

enum class MathFunction : unsigned char { Sin, Cos, Sincos, Tan, Atan };
inline constexpr const char* kMathFunctionNames[] = {"sin", "cos", "sincos", "tan", "atan"};

struct MathCall {
  MathFunction function;
  double argument;
};

using ListingCalls = std::vector<MathCall>;

// The file: one line "listing" before the calls of each input set, then one
// line a call, "name argument" with the argument in hexadecimal (exact).
inline void save_calls(const char* path, const std::vector<ListingCalls>& listings) {
  std::FILE* f = std::fopen(path, "w");
  if (!f) std::abort();
  for (const ListingCalls& calls : listings) {
    std::fputs("listing\n", f);
    for (const MathCall& c : calls)
      std::fprintf(f, "%s %a\n", kMathFunctionNames[static_cast<int>(c.function)], c.argument);
  }
  if (std::fclose(f) != 0) std::abort();
}

inline std::vector<ListingCalls> load_calls(const char* path) {
  std::FILE* f = std::fopen(path, "r");
  if (!f) {
    std::fprintf(stderr, "cannot read %s\n", path);
    std::abort();
  }
  std::vector<ListingCalls> listings;
  char name[16];
  while (std::fscanf(f, "%15s", name) == 1) {
    if (std::string(name) == "listing") {
      listings.emplace_back();
      continue;
    }
    double argument = 0;
    if (listings.empty() || std::fscanf(f, "%la", &argument) != 1) std::abort();
    int function = 0;
    while (function < 5 && std::string(name) != kMathFunctionNames[function]) ++function;
    if (function == 5) std::abort();
    listings.back().push_back({static_cast<MathFunction>(function), argument});
  }
  std::fclose(f);
  return listings;
}

}  // namespace vormik::bench
