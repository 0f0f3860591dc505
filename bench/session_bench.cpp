// The sight session's work: one tick of its clock with the live Hs of all 64
// bodies (the precise almanac at the DR of the instant, the screen drawn
// again), and the running fix of 20 sights that follows a new sight. The
// goal: each within 1 ms of CPU. The sights are built before timing from a
// true position through the first-principles inverse of the corrections.
#include <benchmark/benchmark.h>

#include <vector>

#include "reduction/celestial_triangle.h"
#include "reduction/sextant_altitude.h"
#include "session/live_sky.h"
#include "session/session_view.h"
#include "session/taken_sight.h"
#include "session/utc_time.h"
#include "support/headless_backend.h"

namespace vormik {
namespace {

constexpr double kStart = 1797791400.0;  // 2026-12-20T18:30:00Z
const reduction::DeadReckoning kDr{{38.7, -9.3}, {2026, 12, 20, 18, 0, 0}, {45, 10}};

sight_log::SessionSetup all_bodies() {
  sight_log::SessionSetup setup;
  setup.dr = kDr;
  for (int body = 0; body < ephemeris::kSkyBodyCount; ++body) setup.bodies.push_back(body);
  return setup;
}

void BM_SessionTick(benchmark::State& state) {
  const sight_log::SessionSetup setup = all_bodies();
  SessionState session;
  session.setup = setup;
  HeadlessBackend backend;
  Console console(backend);
  const SessionBackground background = session_background(console, session);
  const std::array<reduction::Limb, ephemeris::kSkyBodyCount> limbs{};
  LiveSky sky;
  double now = kStart;
  for (auto _ : state) {
    update_live_sky(sky, setup, limbs, utc_instant(now));
    draw_session(console, session, background, sky, now);
    benchmark::DoNotOptimize(console.screen().cell(7, 20));
    now += 1;
  }
}
BENCHMARK(BM_SessionTick)->Unit(benchmark::kMicrosecond);

// 20 star sights a minute apart, made at a true position 3 miles from the DR.
std::vector<TakenSight> twenty_sights() {
  std::vector<TakenSight> taken;
  const position_fix::GeoPosition truth = position_fix::along_rhumb_line(kDr.position, 60, 3);
  for (int body = ephemeris::kSkyFirstStar; body < ephemeris::kSkyBodyCount && taken.size() < 20; ++body) {
    const double at = kStart + 60.0 * static_cast<double>(taken.size());
    TakenSight t;
    t.record.number = static_cast<int>(taken.size()) + 1;
    t.record.sight.body = body;
    t.record.sight.time = utc_instant(at);
    const SightAlmanacResult almanac = sight_almanac(t.record.sight, 0);
    const position_fix::GeoPosition ship =
        position_fix::advanced(truth, kDr.motion, (at - posix_seconds(kDr.time)) / 3600);
    if (reduction::horizon_place(ship, almanac.almanac.body.gha_deg, almanac.almanac.body.dec_deg).hc_deg < 8) continue;
    t.record.sight.hs_deg = reduction::sextant_altitude_deg(t.record.sight, ship, almanac.almanac);
    t.logged = true;
    reduce_taken_sight(t, kDr, 0);
    taken.push_back(t);
  }
  return taken;
}

void BM_FixOfTwentySights(benchmark::State& state) {
  const std::vector<TakenSight> taken = twenty_sights();
  for (auto _ : state) {
    const std::optional<SightFixResult> fix = session_fix(taken, kDr);
    benchmark::DoNotOptimize(fix->report.fix.position);
  }
  state.counters["sights"] = static_cast<double>(taken.size());
}
BENCHMARK(BM_FixOfTwentySights)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vormik
