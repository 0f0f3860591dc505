// Time of one whole listing computation (time base with twilight, sidereal time,
// 64 places and 64 reductions) against a loop of the same transcendental calls.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cmath>

#include "almanac/jupiter_place.h"
#include "almanac/mars_place.h"
#include "almanac/moon_place.h"
#include "almanac/saturn_place.h"
#include "almanac/sidereal_time.h"
#include "almanac/star_catalogue.h"
#include "almanac/star_place.h"
#include "almanac/sun_place.h"
#include "sights/time_base.h"
#include "almanac/venus_place.h"
#include "sights/reduction.h"

namespace {

using namespace vormik;

InputSet evening_input() {
  InputSet in;
  in.latitude_deg = 38.13;
  in.longitude_deg = 122.4;
  in.day = 4;
  in.month = 7;
  in.year = 1988;
  in.time_base = "ET";
  in.height_of_eye = 10;
  in.index_correction_deg = 0.5 / 60;
  return in;
}

// One listing's computation; returns a sum so nothing is optimised away.
double whole_listing(const InputSet& in, const SightTime& previous) {
  const TimeBaseResult tb = process_time_base(in, previous);
  const SightTime& st = tb.sight_time;
  const SiderealResult sr = compute_sidereal_time(st.gmt_hours, st.gmt_day, in.month, in.year, in.longitude_deg);
  const SiderealState& s = sr.sidereal;
  const MeanElements& e = sr.elements;
  double sum = 0;
  auto reduce = [&](BodyPlace&& place, BodyKind kind) {
    place.kind = kind;
    const SightReduction r =
        reduce_sight(place, in.latitude_deg, in.longitude_deg, in.height_of_eye, in.index_correction_deg);
    sum += r.hs + r.zn_single;
  };
  reduce(compute_sun_place(st.gmt_hours, st.gmt_day, s.gha_aries_0h, in.month, in.year), BodyKind::Sun);
  reduce(compute_moon_place(s, e), BodyKind::Moon);
  reduce(compute_venus_place(s, e), BodyKind::Planet);
  reduce(compute_jupiter_place(s, e), BodyKind::Planet);
  reduce(compute_saturn_place(s, e), BodyKind::Planet);
  reduce(compute_mars_place(s, e), BodyKind::Planet);
  for (const StarRow& star : star_catalogue()) {
    BodyPlace place =
        compute_star_place(star.star_sha_number, star.star_dec_number, st.gmt_hours, st.gmt_day, in.month, in.year);
    place.magnitude = star.magnitude;
    reduce(std::move(place), BodyKind::Star);
  }
  return sum;
}

// Calls of one listing, counted by interposing the maths library: "pairs" are a
// sine and cosine of one argument, which the compiler merges into one sincos.
struct CallCount {
  int sin, cos, tan, atan, pairs;
};
constexpr CallCount operator*(int n, CallCount c) { return {n * c.sin, n * c.cos, n * c.tan, n * c.atan, n * c.pairs}; }
constexpr CallCount operator+(CallCount a, CallCount b) {
  return {a.sin + b.sin, a.cos + b.cos, a.tan + b.tan, a.atan + b.atan, a.pairs + b.pairs};
}
constexpr CallCount kTwilight{3, 6, 1, 7, 5};  // Sun data and five solves
constexpr CallCount kSidereal{1, 1, 0, 0, 5};
constexpr CallCount kSun{0, 1, 0, 2, 3};
constexpr CallCount kMoon{32, 0, 0, 3, 7};
constexpr CallCount kVenus{2, 2, 0, 2, 5};
constexpr CallCount kJupiter{1, 2, 0, 2, 8};
constexpr CallCount kSaturn{5, 1, 0, 2, 9};
constexpr CallCount kMars{5, 1, 0, 2, 6};
constexpr CallCount kStar{1, 1, 1, 1, 4};
constexpr CallCount kReducePoint{0, 0, 3, 5, 3};
constexpr CallCount kReduceSun{0, 0, 5, 7, 3};
constexpr CallCount kReduceMoon{1, 2, 5, 8, 3};
constexpr CallCount kListing = kTwilight + kSidereal + kSun + kReduceSun + kMoon + kReduceMoon + kVenus +
                               kJupiter + kSaturn + kMars + 4 * kReducePoint + STAR_COUNT * (kStar + kReducePoint);
constexpr int kCalls = kListing.sin + kListing.cos + kListing.tan + kListing.atan + 2 * kListing.pairs;

// The same number of calls of each kind, on arguments that change every call and
// lie where the listing's lie: the star places take their sines and cosines of
// the packed catalogue numbers (up to 235 rad), the rest of angles within a turn;
// the tangents lie 1.0 … 1.55 rad either side of zero (most are the refraction's
// h − arctan(12 h + 36)); the arc tangents take ±50.
double transcendental_floor(double seed) {
  double sum = 0;
  double x = seed;
  auto next = [&x] { x += 0.7390851332151607; if (x > 6.2) x -= 6.2; return x; };
  const StarCatalogue& stars = star_catalogue();
  constexpr int kStarPairs = STAR_COUNT * kStar.pairs;
  for (int i = 0; i < kStarPairs; ++i) {
    const StarRow& star = stars[i % STAR_COUNT];
    const double a = (i & 1 ? star.star_dec_number : star.star_sha_number) * DEG + seed;
    sum += std::sin(a) * 1.5 + std::cos(a);
  }
  for (int i = kStarPairs; i < kListing.pairs; ++i) {
    const double a = next();
    sum += std::sin(a) * 1.5 + std::cos(a);
  }
  for (int i = 0; i < kListing.sin; ++i) sum += std::sin(next());
  for (int i = 0; i < kListing.cos; ++i) sum += std::cos(next());
  for (int i = 0; i < kListing.tan; ++i) {
    const double a = 1.0 + next() * (0.55 / 6.2);
    sum += std::tan(i % 2 == 0 ? a : -a);
  }
  for (int i = 0; i < kListing.atan; ++i) sum += std::atan(next() * 16 - 50);
  return sum;
}

void BM_WholeListing(benchmark::State& state) {
  const InputSet in = evening_input();
  SightTime previous;
  for (auto _ : state) {
    benchmark::DoNotOptimize(whole_listing(in, previous));
    benchmark::ClobberMemory();
  }
  state.counters["transcendental_calls"] = kCalls;
}
BENCHMARK(BM_WholeListing);

void BM_TranscendentalFloor(benchmark::State& state) {
  double seed = 0.1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(transcendental_floor(seed));
    seed = seed > 1 ? 0.1 : seed + 1e-3;
  }
  state.counters["transcendental_calls"] = kCalls;
}
BENCHMARK(BM_TranscendentalFloor);

// Both loops alternated in one run; the counter "ratio" is listing / floor.
void BM_ListingOverFloor(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const InputSet in = evening_input();
  SightTime previous;
  Clock::duration listing{}, floor{};
  double seed = 0.1;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    for (int i = 0; i < 20; ++i) benchmark::DoNotOptimize(whole_listing(in, previous));
    const auto t1 = Clock::now();
    for (int i = 0; i < 20; ++i) benchmark::DoNotOptimize(transcendental_floor(seed += 1e-3));
    const auto t2 = Clock::now();
    listing += t1 - t0;
    floor += t2 - t1;
  }
  state.counters["ratio"] = std::chrono::duration<double>(listing).count() / std::chrono::duration<double>(floor).count();
}
BENCHMARK(BM_ListingOverFloor);

}  // namespace
