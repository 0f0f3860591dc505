// One whole listing through the headless console (computation, formatting and
// screen writes of every page), beside the computation alone.
#include <benchmark/benchmark.h>

#include <chrono>

#include "almanac/angle_helpers.h"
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
#include "listing/listing.h"
#include "sights/reduction.h"
#include "support/headless_backend.h"
#include "app/program.h"

namespace vormik {
namespace {

// Every body listed: lowest Hs, whole horizon, faintest magnitude.
InputSet all_bodies() {
  InputSet in;
  in.min_hs = -90;
  in.max_magnitude = 4;
  in.latitude_deg = ddmm_to_degrees(in.dr_latitude);
  in.longitude_deg = ddmm_to_degrees(in.dr_longitude);
  const DayMonth dm = split_day_month(in.day_month);
  in.day = dm.day;
  in.month = dm.month;
  return in;
}

// The whole computation of one listing, without the screen.
double compute_everything(const InputSet& in) {
  {
    const TimeBaseResult time = process_time_base(in, SightTime{});
    const SightTime& st = time.sight_time;
    const SiderealResult s = compute_sidereal_time(st.gmt_hours, st.gmt_day, in.month, in.year, in.longitude_deg);
    double sum = 0;
    auto hs_of = [&in](const BodyPlace& place) {
      return reduce_sight(place, in.latitude_deg, in.longitude_deg, in.height_of_eye, in.index_correction_deg).hs;
    };
    const BodyPlace fixed[] = {compute_sun_place(st.gmt_hours, st.gmt_day, s.sidereal.gha_aries_0h, in.month, in.year),
                               compute_moon_place(s.sidereal, s.elements),
                               compute_venus_place(s.sidereal, s.elements),
                               compute_jupiter_place(s.sidereal, s.elements),
                               compute_saturn_place(s.sidereal, s.elements),
                               compute_mars_place(s.sidereal, s.elements)};
    for (const BodyPlace& place : fixed) sum += hs_of(place);
    for (const StarRow& star : star_catalogue())
      sum += hs_of(compute_star_place(star.star_sha_number, star.star_dec_number, st.gmt_hours, st.gmt_day, in.month,
                                      in.year));
    return sum;
  }
}

void BM_Computation(benchmark::State& state) {
  const InputSet in = all_bodies();
  for (auto _ : state) benchmark::DoNotOptimize(compute_everything(in));
}
BENCHMARK(BM_Computation);

// A program on the headless console with every body listed.
struct HeadlessProgram {
  HeadlessBackend backend;
  Console console{backend};
  Program program{console};
  HeadlessProgram() { program.inputs = all_bodies(); }
};

void run_listing(Program& p) {
  vormik::run_listing(p.console, p.inputs, p.switches, p.help, p.listing, p.printer_in_use, false);
}

void BM_WholeListing(benchmark::State& state) {
  HeadlessProgram h;
  HeadlessBackend& backend = h.backend;
  Program& program = h.program;
  for (auto _ : state) {
    // Three "More ?" pages and the end-of-list prompt.
    backend.type("YYYY");
    backend.tones.clear();
    run_listing(program);
    benchmark::DoNotOptimize(program.listing);
  }
}
BENCHMARK(BM_WholeListing);

// Both in one run, alternately, so that the machine's load hits them alike:
// formatting_share is (listing − computation) / computation; the goal is ≤ 1.
void BM_FormattingShare(benchmark::State& state) {
  HeadlessProgram h;
  HeadlessBackend& backend = h.backend;
  Program& program = h.program;
  double computation = 0, listing = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(compute_everything(program.inputs));
    const auto t1 = std::chrono::steady_clock::now();
    backend.type("YYYY");
    backend.tones.clear();
    run_listing(program);
    const auto t2 = std::chrono::steady_clock::now();
    computation += std::chrono::duration<double>(t1 - t0).count();
    listing += std::chrono::duration<double>(t2 - t1).count();
  }
  state.counters["formatting_share"] = (listing - computation) / computation;
}
BENCHMARK(BM_FormattingShare);

}  // namespace
}  // namespace vormik

namespace vormik {
namespace {

// The same listing with no body passing the limiters: the computation and the
// fixed screen lines, without the body lines and pages.
void BM_ListingWithoutLines(benchmark::State& state) {
  HeadlessProgram h;
  HeadlessBackend& backend = h.backend;
  Program& program = h.program;
  program.inputs.min_hs = 91;
  for (auto _ : state) {
    backend.type("Y");
    backend.tones.clear();
    run_listing(program);
    benchmark::DoNotOptimize(program.listing);
  }
}
BENCHMARK(BM_ListingWithoutLines);

}  // namespace
}  // namespace vormik
