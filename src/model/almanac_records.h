// The instant of one listing and the quantities shared by every body's place.
#pragma once

namespace vormik {

struct SightTime {
  double sight_zone_hours = 0;  // zone time of the sight, hours
  double zone_time_hhmmss = 0;  // the same, packed hhmmss
  double zone_description = 0;  // hours added to zone time to give GMT (west positive)
  double gmt_hours = 0;         // 0 … 24
  double gmt_day = 0;           // day of the month of the GMT date (may be 0 or one past the end)
};

struct SiderealState {
  double day_count = 0;          // days from 1950 January 1
  double gha_aries_0h = 0;       // degrees
  double gha_aries = 0;          // degrees, 0 … 360
  double lha_aries = 0;          // degrees, 0 … 360
  double days_from_j2000 = 0;    // d, days from 2000 January 1, 12 h
  double centuries_from_1900 = 0;  // T
};

// Each name carries its unit: _deg degrees, _rad radians, _au astronomical
// units. None is reduced into one turn unless said.
struct MeanElements {
  double moon_mean_longitude_deg = 0;
  double moon_mean_anomaly_rad = 0;
  double moon_argument_of_latitude_rad = 0;
  double sun_mean_longitude_deg = 0;
  double moon_mean_elongation_rad = 0;
  double sun_mean_anomaly_rad = 0;
  double venus_mean_anomaly_rad = 0;
  double venus_argument_rad = 0;
  double mars_mean_anomaly_rad = 0;
  double mars_argument_rad = 0;
  double jupiter_mean_longitude_deg = 0;
  double jupiter_mean_anomaly_rad = 0;
  double saturn_mean_longitude_deg = 0;
  double saturn_mean_anomaly_rad = 0;
  double venus_mean_longitude_deg = 0;
  double mars_mean_longitude_deg = 0;
  double moon_node_longitude_deg = 0;
  double obliquity_rad = 0;
  double nutation_in_longitude_deg = 0;
  double sun_x_au = 0, sun_y_au = 0, sun_z_au = 0;  // geocentric equatorial
};

}  // namespace vormik
