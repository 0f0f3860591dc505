// The listing's figures, bit for bit: Hc, Zn and Hs of all 64 bodies on a few
// hundred varied inputs, against the star places and the reduction as they were
// first written (each body computed on its own, nothing shared) and against
// digests recorded from them.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "almanac/angle_helpers.h"
#include "almanac/jupiter_place.h"
#include "almanac/mars_place.h"
#include "almanac/moon_place.h"
#include "almanac/quadrant_angle.h"
#include "almanac/saturn_place.h"
#include "almanac/sidereal_time.h"
#include "almanac/star_catalogue.h"
#include "almanac/sun_place.h"
#include "almanac/venus_place.h"
#include "sights/reduction.h"
#include "sights/sight_list.h"
#include "sights/time_base.h"
#include "support/varied_inputs.h"
#include "text/numeric_guards.h"

namespace vormik {
namespace {

// The star place with every term computed for the one star.
BodyPlace old_star_place(double s, double e, double gmt_hours, double gmt_day, double month, double year) {
  BodyPlace place;
  const double n = std::floor(30.56 * month) + gmt_day;
  const double rotation = SIDEREAL_DEGREES_PER_HOUR * gmt_hours;
  const double f = year / 4 - std::floor(year / 4);
  const double k = month > 2 ? f + 3 : (f == 0 ? 2 : f + 1);
  const double t = (year - 1969.1) + (n - k) / 365.25;
  const double theta = ((n - k) * 360 + 25986) / 365.25;
  const double k1 = std::trunc(s / 360);
  const double k2 = std::trunc(e / 360);
  const double node = (19 * t - s) * DEG;
  const double sin_s = std::sin(s * DEG), cos_s = std::cos(s * DEG);
  const double sin_e = std::sin(e * DEG), cos_e = std::cos(e * DEG);
  const double tan_e = std::tan(e * DEG);
  const double sin_theta_s = std::sin((theta + s) * DEG), cos_theta_s = std::cos((theta + s) * DEG);
  const double sin_node = std::sin(node), cos_node = std::cos(node);
  const double dh = 0.8 * cos_node * tan_e + 2 * t * sin_s * tan_e - (93 - k1) * t / 50 - 2 * cos_theta_s / cos_e;
  place.gha = normalize_degrees(dh / 360 + theta + rotation + s);
  const double dd = 2 * sin_theta_s * sin_e + 0.8 * sin_node + 2 * t * cos_s - k2 * t / 50 +
                    0.8 * cos_e * std::cos(theta * DEG);
  place.declination = safe_arcsin(std::sin((e + dd / 360) * DEG)) / DEG;
  return place;
}

// The reduction with the observer's terms computed for the one body.
SightReduction old_reduce_sight(const BodyPlace& place, const InputSet& in) {
  SightReduction out;
  out.lha = normalize_degrees(place.gha - in.longitude_deg);
  const double lha = out.lha * DEG, dec = place.declination * DEG, phi = in.latitude_deg * DEG;
  const double sin_dec = std::sin(dec), cos_dec = std::cos(dec);
  const double sin_phi = std::sin(phi), cos_phi = std::cos(phi);
  const double cos_lha = std::cos(lha);
  const double west = std::sin(lha) * cos_dec;
  const double north = cos_phi * sin_dec - cos_lha * sin_phi * cos_dec;
  out.zn = quadrant_angle(north, west);
  out.zn_single = to_single(out.zn);
  out.hc = safe_arcsin(sin_dec * sin_phi + cos_dec * cos_phi * cos_lha) / DEG;
  const double dip = -0.97 * std::sqrt(in.height_of_eye) / 60;
  double r = refined_refraction(out.hc);
  double t = r;
  if (place.kind == BodyKind::Moon) {
    const double hp = place.horizontal_parallax;
    const double semi_diameter = std::atan(std::sin(hp * DEG) / 3.67) / DEG;
    double parallax = hp * std::cos(out.hc * DEG);
    parallax = hp * std::cos((out.hc - parallax - semi_diameter) * DEG);
    r = refined_refraction(out.hc - parallax - semi_diameter);
    t = parallax + semi_diameter + r * 0.993 / 0.9946;
  } else if (place.kind == BodyKind::Sun) {
    r = refined_refraction(out.hc - place.semi_diameter);
    t = r + place.semi_diameter;
  }
  const double apparent = out.hc - t;
  out.hs = apparent - refraction(apparent, 0.97) + r - dip - in.index_correction_deg;
  return out;
}

struct Figures {
  double hc, zn, hs;
};

// All 64 bodies in listing order, each reduced on its own; empty when the instant is indefinable.
std::vector<Figures> old_listing(const InputSet& in) {
  const TimeBaseResult time = process_time_base(in, SightTime{});
  if (time.last_whole_hours == INDEFINABLE_HOUR) return {};
  const SightTime& st = time.sight_time;
  const SiderealResult sr = compute_sidereal_time(st.gmt_hours, st.gmt_day, in.month, in.year, in.longitude_deg);
  const SiderealState& s = sr.sidereal;
  const MeanElements& e = sr.elements;
  std::vector<Figures> out;
  auto reduce = [&](BodyPlace place, BodyKind kind) {
    place.kind = kind;
    const SightReduction r = old_reduce_sight(place, in);
    out.push_back({r.hc, r.zn, r.hs});
  };
  reduce(compute_sun_place(st.gmt_hours, st.gmt_day, s.gha_aries_0h, in.month, in.year), BodyKind::Sun);
  reduce(compute_moon_place(s, e), BodyKind::Moon);
  reduce(compute_venus_place(s, e), BodyKind::Planet);
  reduce(compute_jupiter_place(s, e), BodyKind::Planet);
  reduce(compute_saturn_place(s, e), BodyKind::Planet);
  reduce(compute_mars_place(s, e), BodyKind::Planet);
  for (const StarRow& star : star_catalogue())
    reduce(old_star_place(star.star_sha_number, star.star_dec_number, st.gmt_hours, st.gmt_day, in.month, in.year),
           BodyKind::Star);
  return out;
}

std::vector<Figures> new_listing(const InputSet& in) {
  std::vector<Figures> out;
  for (const SightRow& row : compute_sights(in, ListingState{}).listed())
    out.push_back({row.reduction.hc, row.reduction.zn, row.reduction.hs});
  return out;
}

// FNV-1a over the bits of every figure.
std::uint64_t digest(const std::vector<Figures>& figures) {
  std::uint64_t h = 0xcbf29ce484222325u;
  for (const Figures& f : figures)
    for (const double x : {f.hc, f.zn, f.hs}) {
      std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
      for (int i = 0; i < 8; ++i, bits >>= 8) h = (h ^ (bits & 0xff)) * 0x100000001b3u;
    }
  return h;
}

constexpr int kInputCount = 300;
const std::string kDigestFile = std::string(VORMIK_TEST_DIR) + "/sights/listing_digests.txt";

std::vector<std::uint64_t> recorded_digests() {
  std::ifstream file(kDigestFile);
  std::vector<std::uint64_t> digests;
  std::string line;
  while (std::getline(file, line)) digests.push_back(std::stoull(line, nullptr, 16));
  return digests;
}

TEST(ListingIdentity, EveryBodyMatchesEachBodyComputedOnItsOwnBitForBit) {
  int compared = 0;
  for (const InputSet& in : testing::varied_inputs(kInputCount)) {
    const std::vector<Figures> old_figures = old_listing(in);
    const std::vector<Figures> new_figures = new_listing(in);
    if (old_figures.empty()) {
      EXPECT_TRUE(new_figures.empty());
      continue;
    }
    ASSERT_EQ(new_figures.size(), 64u) << in.year << " " << in.day_month << " " << in.time_base;
    for (size_t i = 0; i < old_figures.size(); ++i) {
      SCOPED_TRACE(::testing::Message() << "body " << i << ", " << in.year << " " << in.day_month << " " << in.time_base);
      EXPECT_EQ(std::bit_cast<std::uint64_t>(new_figures[i].hc), std::bit_cast<std::uint64_t>(old_figures[i].hc));
      EXPECT_EQ(std::bit_cast<std::uint64_t>(new_figures[i].zn), std::bit_cast<std::uint64_t>(old_figures[i].zn));
      EXPECT_EQ(std::bit_cast<std::uint64_t>(new_figures[i].hs), std::bit_cast<std::uint64_t>(old_figures[i].hs));
    }
    ++compared;
  }
  EXPECT_GT(compared, kInputCount * 9 / 10);
}

// VORMIK_RECORD_LISTING_DIGESTS=1 writes the digests anew (after a deliberate
// change of the formulas).
TEST(ListingIdentity, EveryListingMatchesItsRecordedDigest) {
  const std::vector<InputSet> inputs = testing::varied_inputs(kInputCount);
  if (std::getenv("VORMIK_RECORD_LISTING_DIGESTS")) {
    std::ofstream file(kDigestFile);
    for (const InputSet& in : inputs) file << std::hex << digest(new_listing(in)) << "\n";
    GTEST_SKIP() << "recorded " << kDigestFile;
  }
  const std::vector<std::uint64_t> recorded = recorded_digests();
  ASSERT_EQ(recorded.size(), inputs.size()) << kDigestFile;
  for (size_t i = 0; i < inputs.size(); ++i)
    EXPECT_EQ(digest(new_listing(inputs[i])), recorded[i]) << "input set " << i;
}

}  // namespace
}  // namespace vormik
