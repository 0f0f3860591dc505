#include "sights/reduction.h"

#include <cmath>

#include "almanac/angle_helpers.h"
#include "almanac/quadrant_angle.h"
#include "text/numeric_guards.h"

namespace vormik {

double refraction(double h, double c) {
  // Altitude in degrees against an arc tangent in radians, as the formula was fitted.
  return c * std::tan(h * DEG - std::atan(12 * h + 36)) / 60;
}

double refined_refraction(double x) {
  // Second estimate at the altitude the first one gives.
  return refraction(x - refraction(x, 0.97), 0.9946);
}

ObserverTerms observer_terms(double latitude_deg, double longitude_deg, double height_of_eye_ft,
                             double index_correction_deg) {
  ObserverTerms o;
  o.longitude_deg = longitude_deg;
  o.sin_latitude = std::sin(latitude_deg * DEG);
  o.cos_latitude = std::cos(latitude_deg * DEG);
  o.dip_deg = -0.97 * std::sqrt(height_of_eye_ft) / 60;
  o.index_correction_deg = index_correction_deg;
  return o;
}

SightReduction reduce_sight(const BodyPlace& place, const ObserverTerms& observer) {
  // Spherical triangle to Hc and Zn, then the sextant corrections taken in reverse.
  SightReduction out;
  out.lha = normalize_degrees(place.gha - observer.longitude_deg);
  const double lha = out.lha * DEG, dec = place.declination * DEG;
  const double sin_dec = std::sin(dec), cos_dec = std::cos(dec);
  const double sin_phi = observer.sin_latitude, cos_phi = observer.cos_latitude;
  const double cos_lha = std::cos(lha);
  const double west = std::sin(lha) * cos_dec;
  const double north = cos_phi * sin_dec - cos_lha * sin_phi * cos_dec;
  out.zn = quadrant_angle(north, west);
  out.zn_single = to_single(out.zn);
  out.hc = safe_arcsin(sin_dec * sin_phi + cos_dec * cos_phi * cos_lha) / DEG;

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
  const double final_apparent = apparent - refraction(apparent, 0.97) + r;
  out.hs = final_apparent - observer.dip_deg - observer.index_correction_deg;

  const Ddmm split = degrees_to_ddmm(out.hs);
  out.hs_degrees = split.whole_degrees;
  out.hs_minutes = split.minutes;
  if (out.hs_minutes >= 59.95f) {  // would show as 60.0
    out.hs_minutes = 0;
    out.hs_degrees += 1;
  }
  return out;
}

}  // namespace vormik
