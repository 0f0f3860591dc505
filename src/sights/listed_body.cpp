#include "sights/listed_body.h"

#include "ephemeris/precise_almanac.h"

namespace vormik {

int listed_body(const SightRow& row) {
  if (row.place.kind == BodyKind::Sun) return ephemeris::kSun;
  if (row.place.kind == BodyKind::Moon) return ephemeris::kMoon;
  for (int body = ephemeris::kVenus; body < ephemeris::kSkyBodyCount; ++body)
    if (row.place.name == ephemeris::sky_body_name(body)) return body;
  return -1;
}

}  // namespace vormik
