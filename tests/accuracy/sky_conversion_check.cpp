// The measuring tool's own conversions against the worked examples of Meeus,
// Astronomical Algorithms (2nd ed.), examples 12.a, 12.b and 13.b.
#include <gtest/gtest.h>

#include "sky.h"

namespace accuracy {
namespace {

double hms_deg(double h, double m, double s) { return 15 * (h + m / 60 + s / 3600); }
double dms_deg(double d, double m, double s) { return d < 0 ? -(-d + m / 60 + s / 3600) : d + m / 60 + s / 3600; }

TEST(SkyConversion, GreenwichApparentSiderealTime) {
  // 1987 April 10: at 0 h UT 13h10m46.1351s (12.a), at 19h21m UT 8h34m56.853s (12.b).
  // Meeus nutates with IAU 1980, the reference with IAU 2000: a few milliseconds apart.
  const double one_hundredth_second = hms_deg(0, 0, 0.01);
  const double midnight = julian_day(1987, 4, 10, 0);
  EXPECT_DOUBLE_EQ(midnight, 2446895.5);
  EXPECT_NEAR(greenwich_apparent_sidereal_deg(midnight), hms_deg(13, 10, 46.1351), one_hundredth_second);
  EXPECT_NEAR(greenwich_apparent_sidereal_deg(julian_day(1987, 4, 10, 19 + 21.0 / 60)), hms_deg(8, 34, 56.853),
              one_hundredth_second);
}

TEST(SkyConversion, VenusSeenFromWashington) {
  // 13.b: Venus at apparent α 23h09m16.641s, δ −6°43′11.61″ at 1987 April 10
  // 19h21m UT, seen from 38°55′17″ N 77°03′56″ W: H 64.352133°, h 15.1249°, and
  // A 68.0337° west of south, which is Zn 248.0337°. Meeus' H comes from an
  // unrounded sidereal time, 0.00014° from the printed 8h34m56.853s.
  const double ra = hms_deg(23, 9, 16.641), dec = dms_deg(-6, 43, 11.61);
  const double latitude = dms_deg(38, 55, 17), longitude_west = dms_deg(77, 3, 56);
  const double gha = gha_from_right_ascension(ra, hms_deg(8, 34, 56.853));
  EXPECT_NEAR(wrap_360(gha - longitude_west), 64.352133, 2e-4);

  const double reference_gast = greenwich_apparent_sidereal_deg(julian_day(1987, 4, 10, 19 + 21.0 / 60));
  const Horizontal seen = horizontal_of(gha_from_right_ascension(ra, reference_gast), dec, latitude, longitude_west);
  EXPECT_NEAR(seen.altitude_deg, 15.1249, 2e-4);
  EXPECT_NEAR(seen.azimuth_deg, 248.0337, 2e-4);
}

struct SeparationCase {
  double gha1, dec1, gha2, dec2, arcmin;
};

TEST(SkyConversion, SeparationAcrossTheZeroOfHourAngle) {
  const SeparationCase cases[] = {
      {359.99, 10, 0.01, 10, 0.02 * 60 * 0.984807753},  // across 0°/360°, shrunk by cos δ
      {0.01, 10, 359.99, 10, 0.02 * 60 * 0.984807753},
      {100, 20, 100, 20.5, 30},                         // declination alone
      {10, 89.99, 190, 89.99, 1.2},                     // over the pole
  };
  for (const SeparationCase& c : cases)
    EXPECT_NEAR(separation_arcmin(c.gha1, c.dec1, c.gha2, c.dec2), c.arcmin, 1e-6)
        << c.gha1 << " " << c.dec1 << " / " << c.gha2 << " " << c.dec2;
}

}  // namespace
}  // namespace accuracy
