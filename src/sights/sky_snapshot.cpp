#include "sights/sky_snapshot.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include "almanac/angle_helpers.h"
#include "almanac/jupiter_place.h"
#include "almanac/mars_place.h"
#include "almanac/moon_place.h"
#include "almanac/saturn_place.h"
#include "almanac/sidereal_time.h"
#include "almanac/star_catalogue.h"
#include "almanac/star_place.h"
#include "almanac/sun_place.h"
#include "almanac/venus_place.h"
#include "sights/reduction.h"

namespace vormik {
namespace {

using ephemeris::AlmanacStatus;
using ephemeris::UtcInstant;

constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

AlmanacStatus check_instant(const UtcInstant& utc) {
  const std::chrono::year_month_day date{std::chrono::year{utc.year}, std::chrono::month{static_cast<unsigned>(utc.month)},
                                         std::chrono::day{static_cast<unsigned>(utc.day)}};
  if (utc.month < 1 || utc.month > 12 || utc.day < 1 || !date.ok() || utc.hour < 0 || utc.hour > 23 ||
      utc.minute < 0 || utc.minute > 59 || !(utc.second >= 0 && utc.second < 61))
    return AlmanacStatus::Invalid;
  if (!ephemeris::serves_utc_date(utc.year, utc.month, utc.day)) return AlmanacStatus::OutOfRange;
  // Second 60 only in a minute that has a leap second.
  if (utc.second >= 60) return ephemeris::time_scales(utc, 0).status;
  return AlmanacStatus::Ok;
}

// Into 0 ≤ a < 360 (the formulas may give 360 itself).
double within_turn(double a) {
  const double r = std::fmod(a, 360.0);
  return r < 0 ? r + 360 : r;
}

SnapshotPlace from_body_place(const BodyPlace& p) {
  return {within_turn(p.gha), p.declination, kNone, kNone, kNone};
}

// The screen's formulas, called as a listing calls them; GMT is taken as UT1.
SkySnapshot compact_snapshot(const UtcInstant& utc, double dut1_s) {
  double gmt_hours = hhmmss_to_hours(utc.hour * 10000.0 + utc.minute * 100.0 + utc.second) + dut1_s / 3600;
  double gmt_day = utc.day;  // the formulas take day 0 and one past the end of the month
  if (gmt_hours < 0) gmt_hours += 24, gmt_day -= 1;
  if (gmt_hours >= 24) gmt_hours -= 24, gmt_day += 1;
  const double month = utc.month, year = utc.year;
  const SiderealResult sidereal = compute_sidereal_time(gmt_hours, gmt_day, month, year, 0);
  const SiderealState& s = sidereal.sidereal;
  const MeanElements& e = sidereal.elements;

  SkySnapshot sky;
  sky.aries_gha_deg = within_turn(s.gha_aries);
  const BodyPlace sun = compute_sun_place(gmt_hours, gmt_day, s.gha_aries_0h, month, year);
  sky.bodies[0] = from_body_place(sun);
  sky.bodies[0].sd_arcmin = sun.semi_diameter * 60;
  const BodyPlace moon = compute_moon_place(s, e);
  sky.bodies[1] = from_body_place(moon);
  sky.bodies[1].sd_arcmin = moon_semi_diameter(moon.horizontal_parallax) * 60;
  sky.bodies[1].hp_arcmin = moon.horizontal_parallax * 60;
  sky.bodies[2] = from_body_place(compute_venus_place(s, e));
  sky.bodies[3] = from_body_place(compute_jupiter_place(s, e));
  sky.bodies[4] = from_body_place(compute_saturn_place(s, e));
  sky.bodies[5] = from_body_place(compute_mars_place(s, e));

  std::array<const StarRow*, STAR_COUNT> stars{};
  for (int i = 0; i < STAR_COUNT; ++i) stars[static_cast<size_t>(i)] = &star_catalogue()[static_cast<size_t>(i)];
  std::array<BodyPlace, STAR_COUNT> places{};
  compute_star_places(star_date_terms(gmt_hours, gmt_day, month, year), stars, places);
  for (int i = 0; i < STAR_COUNT; ++i) {
    SnapshotPlace& star = sky.bodies[static_cast<size_t>(ephemeris::kSkyFirstStar + i)];
    star = from_body_place(places[static_cast<size_t>(i)]);
    star.sha_deg = within_turn(star.gha_deg - sky.aries_gha_deg);
  }
  return sky;
}

// The precise almanac's figures, with NaN for those a body does not have.
SnapshotPlace from_precise_place(int body, const ephemeris::PrecisePlace& p) {
  const bool star = ephemeris::is_star(body);
  return {p.gha_deg, p.dec_deg, star ? p.sha_deg : kNone, ephemeris::has_limb(body) ? p.sd_arcmin : kNone,
          star ? kNone : p.hp_arcmin};
}

SkySnapshot precise_snapshot(const ephemeris::PreciseSky& precise) {
  SkySnapshot sky;
  sky.aries_gha_deg = precise.aries_gha_deg;
  for (int i = 0; i < ephemeris::kSkyBodyCount; ++i)
    sky.bodies[static_cast<size_t>(i)] = from_precise_place(i, precise.bodies[static_cast<size_t>(i)]);
  return sky;
}

}  // namespace

const char* almanac_name(AlmanacChoice almanac) { return almanac == AlmanacChoice::Precise ? "precise" : "compact"; }

SkySnapshotResult sky_snapshot(AlmanacChoice almanac, const UtcInstant& utc, double dut1_s) {
  SkySnapshotResult result;
  result.status = check_instant(utc);
  if (result.status != AlmanacStatus::Ok) return result;
  if (almanac == AlmanacChoice::Compact) {
    result.sky = compact_snapshot(utc, dut1_s);
    return result;
  }
  const ephemeris::TimeScalesResult scales = ephemeris::time_scales(utc, dut1_s);
  result.status = scales.status;
  if (scales.status != AlmanacStatus::Ok) return result;
  const ephemeris::PreciseSkyResult precise = ephemeris::precise_sky(scales.scales);
  result.status = precise.status;
  if (precise.status == AlmanacStatus::Ok) result.sky = precise_snapshot(precise.sky);
  return result;
}

SnapshotPlaceResult body_snapshot(AlmanacChoice almanac, int body, const UtcInstant& utc, double dut1_s) {
  SnapshotPlaceResult result;
  if (almanac == AlmanacChoice::Compact) {
    const SkySnapshotResult sky = sky_snapshot(almanac, utc, dut1_s);
    result.status = sky.status;
    if (sky.status == AlmanacStatus::Ok) result.place = sky.sky.bodies[static_cast<size_t>(body)];
    return result;
  }
  result.status = check_instant(utc);
  if (result.status != AlmanacStatus::Ok) return result;
  const ephemeris::TimeScalesResult scales = ephemeris::time_scales(utc, dut1_s);
  result.status = scales.status;
  if (scales.status != AlmanacStatus::Ok) return result;
  const ephemeris::PrecisePlaceResult place = ephemeris::precise_place(body, scales.scales);
  result.status = place.status;
  if (place.status == AlmanacStatus::Ok) result.place = from_precise_place(body, place.place);
  return result;
}

UtcInstant utc_at(std::chrono::sys_days day, double hours) {
  double seconds = std::max(0.0, hours) * 3600;
  const double whole_days = std::floor(seconds / 86400);
  seconds -= whole_days * 86400;
  const std::chrono::year_month_day date{day + std::chrono::days{static_cast<long>(whole_days)}};
  UtcInstant utc;
  utc.year = static_cast<int>(date.year());
  utc.month = static_cast<int>(static_cast<unsigned>(date.month()));
  utc.day = static_cast<int>(static_cast<unsigned>(date.day()));
  utc.hour = std::min(23, static_cast<int>(seconds / 3600));
  utc.minute = std::min(59, static_cast<int>((seconds - utc.hour * 3600.0) / 60));
  utc.second = seconds - utc.hour * 3600.0 - utc.minute * 60.0;
  return utc;
}

}  // namespace vormik
