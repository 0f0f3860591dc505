#include "sight_fix/planned_sight.h"

#include <cmath>

#include "almanac/star_catalogue.h"
#include "reduction/altitude_corrections.h"
#include "sights/solar_system_rows.h"

namespace vormik {
namespace {

float listed_magnitude(int body) {
  if (!ephemeris::is_star(body)) return kSolarSystemRows[body].magnitude;
  return star_catalogue()[static_cast<size_t>(body - ephemeris::kSkyFirstStar)].magnitude;
}

}  // namespace

PlannedSight planned_sight(const reduction::Sight& sight, const reduction::GeoPosition& at,
                           const reduction::SightAlmanac& almanac) {
  // Hs ← Hs + (Hc − Ho): Ho grows with Hs a little faster than Hs (refraction
  // falls as the altitude rises), so each step shrinks the error by |dR/dHa|,
  // a fifth at the horizon, a hundredth at 30°.
  reduction::Sight s = sight;
  const double lowest_hs = kLowestPlannedApparentDeg + reduction::dip_deg(s.height_of_eye_m) - s.index_correction_arcmin / 60;
  s.hs_deg = lowest_hs;
  reduction::ReducedSight r = reduction::reduce_sight(s, at, almanac);
  for (int step = 0; step < 30; ++step) {
    const double next = s.hs_deg + (r.hc_deg - r.ho_deg);
    const bool settled = std::fabs(next - s.hs_deg) < 1e-9 || next < lowest_hs;
    s.hs_deg = next;
    if (settled) break;
    r = reduction::reduce_sight(s, at, almanac);
  }
  return {s.hs_deg, r.zn_deg, listed_magnitude(sight.body)};
}

}  // namespace vormik
