#include "cli/noon_command.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/dr_carry_refusal.h"
#include "cli/json_writer.h"
#include "cli/output_values.h"
#include "cli/sights_command.h"
#include "cli/stop_signals.h"
#include "cli/whole_lines.h"
#include "latitude_sights/meridian_latitude.h"
#include "notation/angle_text.h"
#include "notation/date_time_text.h"
#include "sight_fix/fix_report.h"
#include "sight_fix/noon_sight.h"

namespace vormik {
namespace {

constexpr SightsCommand kNoon{
    "noon", kNoonCommand, kTextCsvJson, true,
    "Usage: vormik noon --lat LAT --lon LON --date DATE [OPTION]...\n"
    "       vormik noon --lat LAT --lon LON --dr-time TIME [OPTION]...\n"
    "       vormik noon --lat LAT --lon LON --date DATE --sights FILE [OPTION]...\n"
    "The Sun's meridian passage at the ship on her date, the ship's own longitude\n"
    "moving with the DR: its time in UTC and zone time, the Sun's declination and\n"
    "the Hs of each limb then. With the sights of the Sun taken around it, the\n"
    "latitude from the curve that fits them, its maximum and the time of it.\n",
    "Exit status: 0; 1 when some sights were refused, the passage falls outside\n"
    "the almanac, the sights give no noon latitude, or the output cannot be\n"
    "written; 2 for a refused option, with nothing on standard output; 128+n\n"
    "when stopped by signal n (after a whole line).\n",
    kSightColumnsButZn, false};

// The sights of the Sun are taken within this of the passage.
constexpr double kNoonSightsMinutes = latitude_sights::kMaxExMeridianMinutes;

// ---- what the command found ----

struct NoonFound {
  const SightsOptions* options = nullptr;
  reduction::DeadReckoning dr;
  NoonPlan plan;
  std::vector<PlacedSight> sights;  // those usable
  std::vector<long long> rows;      // the row each came from
  std::optional<NoonRun> run;
};

// An instant to the nearest second, as the navigator's watch is read.
std::string second_text(const ephemeris::UtcInstant& t) {
  return iso_instant_text(reduction::instant_after(t, std::round(t.second) - t.second));
}

// The zone time as ISO 8601 with the zone's offset: "2026-03-15T11:16:43-01:00".
std::string zone_time_text(const NoonPlan& p) {
  std::string t = second_text(p.zone_time);
  t.pop_back();
  char offset[16];
  std::snprintf(offset, sizeof offset, "%c%02d:00", p.zone_description > 0 ? '-' : '+', std::abs(p.zone_description));
  return t + offset;
}

std::string after_passage(const NoonPlan& p, double hours) {
  return second_text(reduction::instant_after(p.passage.time, hours * 3600));
}

std::string signed_minutes(double arcmin) {
  std::string t;
  append_signed_minutes(t, arcmin);
  return t;
}

std::string_view bearing_name(const NoonPlan& p) { return p.sun_to_north ? "north" : "south"; }

// ---- text ----

void labelled(std::string& out, std::string_view label, const std::string& text) {
  constexpr std::size_t kTextColumn = 14;
  out += label;
  out.append(kTextColumn - label.size(), ' ');
  out += text + "\n";
}

void append_text(std::string& out, const NoonFound& f) {
  const NoonPlan& p = f.plan;
  std::string dr = fix_position_text(p.passage.position);
  if (f.dr.motion.speed_kn > 0)
    dr += ", " + course_speed_text(f.dr.motion);
  labelled(out, "DR at noon", dr);
  labelled(out, "Passage", second_text(p.passage.time) + ", zone time " + zone_time_text(p));
  labelled(out, "Sun", "Dec " + declination_text(p.passage.sun.dec_deg) +
                           formatted(", SD %.1f′, ", p.passage.sun.sd_arcmin) + "to the " +
                           std::string(bearing_name(p)));
  labelled(out, "Hc", altitude_text(p.meridian_altitude_deg) + " from the DR");
  labelled(out, "Planned Hs",
           "lower limb " + altitude_text(p.lower_limb_hs_deg) + ", upper limb " + altitude_text(p.upper_limb_hs_deg));
  labelled(out, "", formatted("for a height of eye of %.1f m", f.options->given.height_of_eye_m.value_or(0)) +
                        ", IC " + signed_minutes(f.options->given.index_correction_arcmin.value_or(0)));
  if (!f.run) return;
  const latitude_sights::NoonRunLatitude& fit = f.run->fit;
  out += "\n";
  labelled(out, "Noon sights", std::to_string(f.run->sights.size()) + " of the Sun within " +
                                   formatted("%.0f", kNoonSightsMinutes) + " minutes of the passage" +
                                   (fit.spread_arcmin ? formatted(", spread %.2f′", *fit.spread_arcmin) : ""));
  labelled(out, "Latitude",
           latitude_text(fit.latitude_deg) + " at " + second_text(p.passage.time) + ", from the fitted curve");
  labelled(out, "Longitude",
           fit.timed ? longitude_text(fit.longitude_deg) + ": the Sun on the meridian at " +
                           after_passage(p, fit.passage_hours)
                     : std::string("the DR's (the sights do not straddle the passage)"));
  labelled(out, "Maximum", "Ho " + altitude_text(fit.maximum_ho_deg) + " at " + after_passage(p, fit.maximum_hours));
  out += "\n    Row  Time                     Ho          Residual\n";
  for (std::size_t k = 0; k < f.run->sights.size(); ++k) {
    const std::size_t i = f.run->sights[k];
    char line[160];
    std::snprintf(line, sizeof line, "%7lld  %-23s  %-10s  %s\n", f.rows[i],
                  iso_instant_text(f.sights[i].sight.time).c_str(), altitude_text(f.run->ho_deg[k]).c_str(),
                  signed_minutes(fit.residuals_arcmin[k]).c_str());
    out += line;
  }
}

// ---- CSV and JSON ----

// The one record's fields, by name; the noon run's empty without sights.
void append_csv(std::string& out, const NoonFound& f) {
  const NoonPlan& p = f.plan;
  out += "passage,zone_time,zone_description,dr_lat,dr_lon,dec,sd,sun_bearing,hc,planned_hs_lower,planned_hs_upper,"
         "noon_sights,latitude,longitude,longitude_fitted,passage_fitted,maximum_time,maximum_ho,spread\r\n";
  out += second_text(p.passage.time) + "," + zone_time_text(p) + "," + std::to_string(p.zone_description);
  for (const double v : {p.passage.position.lat_deg, longitude_number(p.passage.position.lon_deg), p.passage.sun.dec_deg,
                         p.passage.sun.sd_arcmin}) {
    out += ',';
    append_number(out, v);
  }
  out += "," + std::string(bearing_name(p));
  for (const double v : {p.meridian_altitude_deg, p.lower_limb_hs_deg, p.upper_limb_hs_deg}) {
    out += ',';
    append_number(out, v);
  }
  if (!f.run) {
    out += ",0,,,,,,,\r\n";
    return;
  }
  const latitude_sights::NoonRunLatitude& fit = f.run->fit;
  out += "," + std::to_string(f.run->sights.size()) + ",";
  append_number(out, fit.latitude_deg);
  out += ',';
  append_number(out, longitude_number(fit.longitude_deg));
  out += fit.timed ? ",1," + after_passage(p, fit.passage_hours) : ",0,";
  out += "," + after_passage(p, fit.maximum_hours) + ",";
  append_number(out, fit.maximum_ho_deg);
  out += ',';
  if (fit.spread_arcmin) append_number(out, *fit.spread_arcmin);
  out += "\r\n";
}

void append_json(std::string& out, const NoonFound& f) {
  const NoonPlan& p = f.plan;
  JsonWriter j(out);
  j.begin_object();
  j.key("passage").string(second_text(p.passage.time));
  j.key("zone_time").string(zone_time_text(p));
  j.key("zone_description").integer(p.zone_description);
  j.key("dr").begin_object();
  j.key("lat").number(p.passage.position.lat_deg);
  j.key("lon").number(longitude_number(p.passage.position.lon_deg));
  j.end_object();
  j.key("sun").begin_object();
  j.key("dec").number(p.passage.sun.dec_deg);
  j.key("sd").number(p.passage.sun.sd_arcmin);
  j.key("bearing").string(bearing_name(p));
  j.end_object();
  j.key("hc").number(p.meridian_altitude_deg);
  j.key("planned_hs").begin_object();
  j.key("lower").number(p.lower_limb_hs_deg);
  j.key("upper").number(p.upper_limb_hs_deg);
  j.end_object();
  if (!f.run) {
    j.key("noon_run").null();
  } else {
    const latitude_sights::NoonRunLatitude& fit = f.run->fit;
    j.key("noon_run").begin_object();
    j.key("latitude").number(fit.latitude_deg);
    j.key("longitude").number(longitude_number(fit.longitude_deg));
    j.key("longitude_fitted").boolean(fit.timed);
    if (fit.timed) j.key("passage").string(after_passage(p, fit.passage_hours));
    else j.key("passage").null();
    j.key("maximum_time").string(after_passage(p, fit.maximum_hours));
    j.key("maximum_ho").number(fit.maximum_ho_deg);
    if (fit.spread_arcmin) j.key("spread").number(*fit.spread_arcmin);
    else j.key("spread").null();
    j.key("sights").begin_array();
    for (std::size_t k = 0; k < f.run->sights.size(); ++k) {
      const std::size_t i = f.run->sights[k];
      j.begin_object();
      j.key("row").integer(f.rows[i]);
      j.key("time").string(iso_instant_text(f.sights[i].sight.time));
      j.key("ho").number(f.run->ho_deg[k]);
      j.key("residual").number(fit.residuals_arcmin[k]);
      j.end_object();
    }
    j.end_array();
    j.end_object();
  }
  j.end_object();
  out += '\n';
}

// The ship's date: --date, else the date of --dr-time (or of the first sight)
// in the zone of the DR's longitude.
std::optional<SightsOptions::Date> ship_date(const SightsOptions& o, std::span<const InputSight> sights) {
  if (o.date) return o.date;
  std::optional<ephemeris::UtcInstant> t = o.dr_time;
  if (!t && !sights.empty()) t = sights.front().sight.time;
  if (!t) return std::nullopt;
  const int zd = latitude_sights::zone_description_hours(o.lon_deg.value_or(0));
  const ephemeris::UtcInstant zone = reduction::instant_after(*t, -3600.0 * zd);
  return SightsOptions::Date{zone.year, zone.month, zone.day};
}

}  // namespace

int run_noon(std::span<const std::string_view> args, std::istream& in, std::ostream& out, std::ostream& err) {
  // What is told before the DR is known to hold (a column passed over, the
  // rows refused): a refusal of the DR is then told alone.
  HeldMessages held(err);
  OpenedSights opened = open_sights(kNoon, args, in, out, held.stream());
  if (opened.done) return *opened.done;
  const SightsOptions& o = opened.options;
  // A stop signal is honoured once the sights are read and between the
  // output's lines: never an answer from the sights read so far.
  const StopSignals stop;
  const LoadedSights loaded = read_all_sights(opened.source, held.stream());
  if (stop.received()) {
    held.release();
    return stopped_by_signal(err, "noon");
  }
  bool refused = loaded.rows_refused;
  const std::optional<SightsOptions::Date> date = ship_date(o, loaded.sights);
  if (!date) {
    held.release();
    return usage_error(err, "noon: the ship's date is needed: --date (or --dr-time)");
  }
  NoonFound f;
  f.options = &o;
  f.dr.position = {*o.lat_deg, *o.lon_deg};
  f.dr.motion = {o.course_deg, o.speed_kn};
  // Without a time of its own the DR holds at noon: 12 h local mean time.
  const ephemeris::UtcInstant mean_noon =
      reduction::instant_after({date->year, date->month, date->day, 12, 0, 0}, -*o.lon_deg / 15 * 3600);
  f.dr.time = o.dr_time ? *o.dr_time : mean_noon;
  const DrOrigin origin = dr_origin(o, f.dr, false, "the ship's noon");
  std::optional<std::string> far = far_dr_refusal("noon", origin, f.dr, mean_noon, "the ship's noon");
  if (!far) far = far_dr_refusal("noon", origin, f.dr, loaded.sights);
  if (far) return held.refuse(*far);
  held.release();
  const NoonPlanResult noon = plan_noon(f.dr, date->year, date->month, date->day,
                                        o.given.height_of_eye_m.value_or(0), o.given.index_correction_arcmin.value_or(0),
                                        o.dut1_s, o.given.temperature_c.value_or(10), o.given.pressure_hpa.value_or(1010));
  if (noon.status != latitude_sights::PassageStatus::Ok) {
    err << "vormik: noon: "
        << (noon.status == latitude_sights::PassageStatus::OutsideAlmanac
                ? "the passage falls outside the almanac's years"
                : "the Sun's passage does not settle at that speed and course")
        << "\n";
    return kRowsRefusedStatus;
  }
  f.plan = noon.plan;
  for (const InputSight& s : loaded.sights) {
    const std::optional<reduction::SightAlmanac> almanac =
        named_sight_almanac(s, o.dut1_s, "body \"?\": a noon sight is of the Sun", err);
    if (!almanac) {
      refused = true;
      continue;
    }
    f.sights.push_back({s.sight, *almanac});
    f.rows.push_back(s.row);
  }
  if (o.sights_file) {
    f.run = noon_run(f.sights, f.dr, f.plan.passage);
    if (!f.run) {
      err << "vormik: noon: no sight of the Sun within " << kNoonSightsMinutes << " minutes of the passage at "
          << second_text(f.plan.passage.time) << " gives a latitude\n";
      refused = true;
    }
  }
  std::string text;
  switch (o.format) {
    case Format::Text: append_text(text, f); break;
    case Format::Csv: append_csv(text, f); break;
    case Format::Json: append_json(text, f); break;
    case Format::Gpx: break;
  }
  write_whole_lines(out, text, o.format == Format::Json);
  if (stop.received()) return stopped_by_signal(err, "noon");
  return refused ? kRowsRefusedStatus : 0;
}

}  // namespace vormik
