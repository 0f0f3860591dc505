#include "almanac_side.h"

#include "almanac/jupiter_place.h"
#include "almanac/mars_place.h"
#include "almanac/moon_place.h"
#include "almanac/saturn_place.h"
#include "almanac/sidereal_time.h"
#include "almanac/star_catalogue.h"
#include "almanac/star_place.h"
#include "almanac/sun_place.h"
#include "almanac/twilight.h"
#include "almanac/venus_place.h"
#include "sights/reduction.h"

namespace accuracy {
namespace {

using vormik::BodyPlace;

// The records a listing hands to the place routines for one GMT instant.
struct ListingState {
  vormik::InputSet in;
  vormik::SightTime time;
  vormik::SiderealResult sidereal;
};

ListingState listing_state(const GmtInstant& when, const Observer& where) {
  ListingState s;
  s.in.day = when.day;
  s.in.month = when.month;
  s.in.year = when.year;
  s.in.latitude_deg = where.latitude_deg;
  s.in.longitude_deg = where.longitude_deg;
  s.in.height_of_eye = 0;
  s.in.index_correction_deg = 0;
  s.time.gmt_day = when.day;
  s.time.gmt_hours = when.hours;
  s.sidereal = vormik::compute_sidereal_time(s.time, s.in);
  return s;
}

// Every body's place with the name the reduction tests ("Sun LL", "Moon LL").
std::array<BodyPlace, kBodyCount> body_places(const ListingState& s) {
  const vormik::SiderealState& sidereal = s.sidereal.sidereal;
  const vormik::MeanElements& elements = s.sidereal.elements;
  std::array<BodyPlace, kBodyCount> places;
  places[0] = vormik::compute_sun_place(s.time, sidereal, s.in);
  places[1] = vormik::compute_moon_place(sidereal, elements);
  places[2] = vormik::compute_venus_place(sidereal, elements);
  places[3] = vormik::compute_jupiter_place(sidereal, elements);
  places[4] = vormik::compute_saturn_place(sidereal, elements);
  places[5] = vormik::compute_mars_place(sidereal, elements);
  const char* fixed_names[kFirstStar] = {"Sun LL", "Moon LL", "Venus", "Jupiter", "Saturn", "Mars"};
  for (int i = 0; i < kFirstStar; ++i) places[i].name = fixed_names[i];
  int i = kFirstStar;
  for (const vormik::StarRow& star : vormik::star_catalogue()) {
    places[i] = vormik::compute_star_place(star.star_sha_number, star.star_dec_number, s.time, s.in);
    places[i].name = star.name;
    ++i;
  }
  return places;
}

// A point at a given true altitude: seen from 0° N 0° W on the equator.
BodyPlace point_at_altitude(double altitude_deg) {
  BodyPlace p;
  p.name = "Point";
  p.gha = 90 - altitude_deg;
  p.declination = 0;
  return p;
}

vormik::InputSet observer_at_origin(double height_of_eye_ft) {
  vormik::InputSet in;
  in.latitude_deg = 0;
  in.longitude_deg = 0;
  in.height_of_eye = height_of_eye_ft;
  in.index_correction_deg = 0;
  return in;
}

}  // namespace

const std::array<std::string, kBodyCount>& almanac_body_names() {
  static const std::array<std::string, kBodyCount> names = [] {
    std::array<std::string, kBodyCount> n{"Sun", "Moon", "Venus", "Jupiter", "Saturn", "Mars"};
    int i = kFirstStar;
    for (const vormik::StarRow& star : vormik::star_catalogue()) n[i++] = star.name;
    return n;
  }();
  return names;
}

std::array<AlmanacPlace, kBodyCount> almanac_places(const GmtInstant& when) {
  const std::array<BodyPlace, kBodyCount> places = body_places(listing_state(when, Observer{}));
  std::array<AlmanacPlace, kBodyCount> out;
  for (int i = 0; i < kBodyCount; ++i) {
    out[i].gha_deg = places[i].gha;
    out[i].declination_deg = places[i].declination;
  }
  out[0].semi_diameter_deg = places[0].semi_diameter;
  out[1].horizontal_parallax_deg = places[1].horizontal_parallax;
  return out;
}

std::array<AlmanacSight, kBodyCount> almanac_sights(const GmtInstant& when, const Observer& where) {
  const ListingState s = listing_state(when, where);
  const std::array<BodyPlace, kBodyCount> places = body_places(s);
  std::array<AlmanacSight, kBodyCount> out;
  for (int i = 0; i < kBodyCount; ++i) {
    const vormik::SightReduction r = vormik::reduce_sight(places[i], s.in);
    out[i] = {r.hc, r.zn, r.hs};
  }
  return out;
}

TwilightTimes almanac_twilight(int year, int month, int day, const Observer& where, bool morning) {
  vormik::InputSet in;
  in.time_base = morning ? "MT" : "ET";
  in.day = day;
  in.month = month;
  in.year = year;
  in.latitude_deg = where.latitude_deg;
  in.longitude_deg = where.longitude_deg;
  const vormik::SunEventData sun = vormik::sun_event_data(in);
  const double zenith[kTwilightEventCount] = {vormik::SUNRISE_ZENITH, vormik::CIVIL_ZENITH,
                                              vormik::NAUTICAL_ZENITH, vormik::MID_POINT_ZENITH};
  TwilightTimes out;
  for (int e = 0; e < kTwilightEventCount; ++e) {
    const vormik::SunEventSolve solve = vormik::solve_sun_event(zenith[e], sun, in, vormik::SightTime{});
    if (!solve.found) continue;
    out[e] = solve.sight_time.gmt_hours + 24 * (solve.sight_time.gmt_day - day);
  }
  return out;
}

double almanac_refraction_deg(double true_altitude_deg) {
  const vormik::SightReduction r = vormik::reduce_sight(point_at_altitude(true_altitude_deg), observer_at_origin(0));
  return r.hs - r.hc;
}

double almanac_dip_deg(double height_of_eye_ft) {
  const BodyPlace point = point_at_altitude(45);
  return vormik::reduce_sight(point, observer_at_origin(height_of_eye_ft)).hs -
         vormik::reduce_sight(point, observer_at_origin(0)).hs;
}

}  // namespace accuracy
