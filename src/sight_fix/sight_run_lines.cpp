#include "sight_fix/sight_run_lines.h"

#include <cmath>

#include "reduction/sight_reduction.h"

namespace vormik {
namespace {

// The run's first sight kept: it stands for the run's line and lends the
// averaged sight its conditions.
std::size_t first_kept(const sight_runs::SightRun& run) {
  for (std::size_t k = 0; k < run.sights.size(); ++k)
    if (!run.rogue[k]) return run.sights[k];
  return run.sights.front();
}

}  // namespace

std::vector<PlacedRun> runs_of(std::span<const PlacedSight> sights, std::span<const std::size_t> left_out,
                               const reduction::DeadReckoning& track, double dut1_s) {
  std::vector<PlacedRun> placed;
  std::vector<bool> out(sights.size(), false);
  for (const std::size_t i : left_out)
    if (i < out.size()) out[i] = true;
  std::vector<std::size_t> taken;  // the candidates' indices in the set
  std::vector<sight_runs::RunSight> candidates;
  for (std::size_t i = 0; i < sights.size(); ++i) {
    if (out[i]) continue;
    const PlacedSight& p = sights[i];
    const reduction::ReducedSight r =
        reduction::reduce_sight(p.sight, reduction::dr_position_at(track, p.sight.time), p.almanac);
    taken.push_back(i);
    candidates.push_back(
        {p.sight.body, p.sight.limb, reduction::seconds_between(sights.front().sight.time, p.sight.time), r.intercept_nm});
  }
  for (sight_runs::SightRun& run : sight_runs::find_runs(candidates)) {
    for (std::size_t& k : run.sights) k = taken[k];
    PlacedRun& p = placed.emplace_back();
    p.averaged.sight = sights[first_kept(run)].sight;
    // Any instant of the fitted line serves; the whole second nearest the mean is noted as a watch is read.
    p.averaged.sight.time = reduction::instant_after(sights.front().sight.time, std::round(run.mean_seconds));
    const SightAlmanacResult almanac = sight_almanac(p.averaged.sight, dut1_s);
    if (almanac.status != SightAlmanacStatus::Ok) {
      p.placed = false;
    } else {
      p.averaged.almanac = almanac.almanac;
      p.averaged.sight =
          sight_runs::averaged_sight(p.averaged.sight, p.averaged.sight.time,
                                     reduction::dr_position_at(track, p.averaged.sight.time), p.averaged.almanac,
                                     run.mean_intercept_nm);
    }
    p.run = std::move(run);
  }
  return placed;
}

FixLines fix_lines(std::span<const PlacedSight> sights, std::span<const PlacedRun> runs) {
  FixLines lines;
  lines.sights.assign(sights.begin(), sights.end());
  lines.weights.assign(sights.size(), 1);
  lines.run.assign(sights.size(), -1);
  for (std::size_t r = 0; r < runs.size(); ++r) {
    const PlacedRun& p = runs[r];
    const std::size_t line = first_kept(p.run);
    lines.line_of.push_back(line);
    if (!p.placed) continue;  // its sights stay their own lines
    for (const std::size_t i : p.run.sights) {
      lines.run[i] = static_cast<int>(r);
      if (i != line) lines.in_runs.push_back(i);
    }
    lines.sights[line] = p.averaged;
    lines.weights[line] = static_cast<double>(p.run.kept);
  }
  return lines;
}

}  // namespace vormik
