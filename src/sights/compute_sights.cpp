#include <algorithm>

#include "almanac/jupiter_place.h"
#include "almanac/mars_place.h"
#include "almanac/moon_place.h"
#include "almanac/saturn_place.h"
#include "almanac/sidereal_time.h"
#include "almanac/star_catalogue.h"
#include "almanac/star_place.h"
#include "almanac/sun_place.h"
#include "almanac/venus_place.h"
#include "sights/body_line.h"
#include "sights/limiters.h"
#include "sights/reduction.h"
#include "sights/sight_list.h"
#include "sights/time_base.h"

namespace vormik {
namespace {

// The bodies of one listing as they pass the limiters, with the terms every
// body shares computed once.
class BodyRows {
 public:
  BodyRows(SightList& list, const InputSet& in)
      : list_(list),
        min_hs_(in.min_hs),
        window_(zn_window(in.scan_from_zn, in.scan_to_zn)),
        observer_(observer_terms(in.latitude_deg, in.longitude_deg, in.height_of_eye, in.index_correction_deg)) {}

  // Reduces the body and keeps its row when its Hs and Zn pass the limiters.
  void add(const BodyPlace& place, std::string_view name, BodyKind kind, float magnitude) {
    SightRow& row = list_.rows[static_cast<size_t>(list_.row_count)];
    row.place = place;
    row.place.name = name;
    row.place.kind = kind;
    row.place.magnitude = magnitude;
    row.reduction = reduce_sight(row.place, observer_);
    if (passes_min_hs(min_hs_, row.reduction.hs) && window_.contains(row.reduction.zn_single)) ++list_.row_count;
  }

 private:
  SightList& list_;
  float min_hs_;
  ZnWindow window_;
  ObserverTerms observer_;
};

}  // namespace

void SightRow::set_line(std::string_view text) {
  line_length_ = std::min(text.size(), kLineCapacity);
  std::copy_n(text.data(), line_length_, line_.data());
}

SightList compute_sight_figures(const InputSet& in, const ListingState& state) {
  SightList list;
  const TimeBaseResult time = process_time_base(in, state.sight_time);
  list.sight_time = time.sight_time;
  list.last_whole_hours = time.last_whole_hours;
  list.twilight_ran = time.twilight_ran;
  list.twilight = time.twilight;
  const SightTime& st = list.sight_time;
  const SiderealResult sidereal = compute_sidereal_time(st.gmt_hours, st.gmt_day, in.month, in.year, in.longitude_deg);
  list.sidereal = sidereal.sidereal;
  if (list.indefinable()) return list;

  const SiderealState& s = sidereal.sidereal;
  const MeanElements& e = sidereal.elements;
  BodyRows rows(list, in);
  // The Sun, the Moon and the planets; Max Magn does not apply to them.
  rows.add(compute_sun_place(st.gmt_hours, st.gmt_day, s.gha_aries_0h, in.month, in.year), "Sun LL", BodyKind::Sun,
           -26);
  rows.add(compute_moon_place(s, e), "Moon LL", BodyKind::Moon, -12);
  rows.add(compute_venus_place(s, e), "Venus", BodyKind::Planet, -4);
  rows.add(compute_jupiter_place(s, e), "Jupiter", BodyKind::Planet, -2);
  rows.add(compute_saturn_place(s, e), "Saturn", BodyKind::Planet, 0);
  rows.add(compute_mars_place(s, e), "Mars", BodyKind::Planet, 1);
  const StarDateTerms date = star_date_terms(st.gmt_hours, st.gmt_day, in.month, in.year);
  for (const StarRow& star : star_catalogue()) {
    float magnitude = star.magnitude;
    // Tested before Polaris's -22.1 becomes 2.1, so Polaris passes every limit.
    if (!passes_max_magnitude(in.max_magnitude, magnitude)) continue;
    if (magnitude == -22.1f) magnitude = 2.1f;
    rows.add(compute_star_place(date, star.star_sha_number, star.star_dec_number), star.name, BodyKind::Star,
             magnitude);
  }
  return list;
}

SightList compute_sights(const InputSet& in, const ListingState& state) {
  SightList list = compute_sight_figures(in, state);
  for (SightRow& row : std::span(list.rows.data(), static_cast<size_t>(list.row_count))) {
    const SightReduction& r = row.reduction;
    row.set_line(format_body_line({row.place.name, r.hs < 0 ? " -" : "  ", r.hs_degrees, r.hs_minutes, r.zn_single,
                                   row.place.magnitude}));
  }
  return list;
}

}  // namespace vormik
