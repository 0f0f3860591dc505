#include "sight_fix/noon_sight.h"

#include <cmath>

#include "latitude_sights/meridian_latitude.h"
#include "position_fix/rhumb_line.h"
#include "reduction/celestial_triangle.h"
#include "reduction/sight_reduction.h"
#include "sight_fix/planned_sight.h"

namespace vormik {

NoonPlanResult plan_noon(const reduction::DeadReckoning& dr, int year, int month, int day, double height_of_eye_m,
                         double ic_arcmin, double dut1_s, double temperature_c, double pressure_hpa) {
  NoonPlanResult result;
  const latitude_sights::MeridianPassageResult passage =
      latitude_sights::sun_meridian_passage(dr, year, month, day, dut1_s);
  result.status = passage.status;
  if (passage.status != latitude_sights::PassageStatus::Ok) return result;
  NoonPlan& plan = result.plan;
  plan.passage = passage.passage;
  const ephemeris::PrecisePlace& sun = plan.passage.sun;
  plan.zone_description = latitude_sights::zone_description_hours(plan.passage.position.lon_deg);
  plan.zone_time = reduction::instant_after(plan.passage.time, -3600.0 * plan.zone_description);
  // On the 180th meridian itself the zone is +12 or −12, the side of the date
  // line the ship keeps: the one whose date is the ship's date asked for.
  if (std::fabs(position_fix::normalised_longitude(plan.passage.position.lon_deg)) == 180 &&
      (plan.zone_time.year != year || plan.zone_time.month != month || plan.zone_time.day != day)) {
    plan.zone_description = -plan.zone_description;
    plan.zone_time = reduction::instant_after(plan.passage.time, -3600.0 * plan.zone_description);
  }
  plan.meridian_altitude_deg = reduction::horizon_place(plan.passage.position, sun.gha_deg, sun.dec_deg).hc_deg;
  plan.sun_to_north = sun.dec_deg > plan.passage.position.lat_deg;
  reduction::Sight sight;
  sight.body = reduction::kSun;
  sight.height_of_eye_m = height_of_eye_m;
  sight.index_correction_arcmin = ic_arcmin;
  sight.temperature_c = temperature_c;
  sight.pressure_hpa = pressure_hpa;
  plan.lower_limb_hs_deg = planned_sight(sight, plan.passage.position, {sun, sun}).hs_deg;
  sight.limb = reduction::Limb::Upper;
  plan.upper_limb_hs_deg = planned_sight(sight, plan.passage.position, {sun, sun}).hs_deg;
  return result;
}

std::optional<NoonRun> noon_run(std::span<const PlacedSight> sights, const reduction::DeadReckoning& dr,
                                const latitude_sights::MeridianPassage& passage) {
  NoonRun run;
  std::vector<latitude_sights::NoonSight> noon_sights;
  for (std::size_t i = 0; i < sights.size(); ++i) {
    const PlacedSight& p = sights[i];
    if (p.sight.body != reduction::kSun) continue;
    const double hours = reduction::seconds_between(passage.time, p.sight.time) / 3600;
    if (std::fabs(hours) * 60 > latitude_sights::kMaxExMeridianMinutes) continue;
    // Ho hardly depends on the position it is reduced from (the Sun's
    // parallax, 0.15′ at most, changes by thousandths over a DR's error).
    const reduction::ReducedSight r =
        reduction::reduce_sight(p.sight, reduction::dr_position_at(dr, p.sight.time), p.almanac);
    noon_sights.push_back({hours, r.ho_deg, r.gha_deg, r.dec_deg});
    run.sights.push_back(i);
    run.ho_deg.push_back(r.ho_deg);
  }
  if (noon_sights.empty()) return std::nullopt;
  const std::optional<latitude_sights::NoonRunLatitude> fit =
      latitude_sights::noon_run_latitude({passage.position, dr.motion, noon_sights});
  if (!fit) return std::nullopt;
  run.fit = *fit;
  return run;
}

}  // namespace vormik
