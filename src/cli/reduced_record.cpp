#include "cli/reduced_record.h"

#include <algorithm>
#include <cmath>

#include "cli/output_values.h"
#include "notation/angle_text.h"
#include "notation/date_time_text.h"
#include "notation/text_width.h"
#include "sight_fix/fix_report.h"

namespace vormik {
namespace {

using reduction::ReducedSight;
using R = ReducedRecord;

const reduction::Sight& sight_of(const R& r) { return r.input->sight; }
const ReducedSight& steps(const R& r) { return r.reduced.reduced; }
const latitude_sights::MeridianLatitude& meridian(const R& r) { return *r.latitudes.meridian; }
const latitude_sights::PolarisLatitude& polaris(const R& r) { return *r.latitudes.polaris; }
bool has_meridian(const R& r) { return r.latitudes.meridian.has_value(); }
bool has_polaris(const R& r) { return r.latitudes.polaris.has_value(); }
bool has_assumed(const R& r) { return r.assumed.has_value(); }
bool present(const ReducedField& f, const R& r) { return f.present == nullptr || f.present(r); }

constexpr ReducedField kFields[] = {
    {"hs", "", "", "Hs", FormFigure::Altitude, [](const R& r) { return sight_of(r).hs_deg; }},
    {"ic", "corrections", "", "IC", FormFigure::Correction, [](const R& r) { return steps(r).index_correction_arcmin; }},
    {"dip", "corrections", "", "Dip", FormFigure::Correction, [](const R& r) { return steps(r).dip_arcmin; }},
    {"refraction", "corrections", "", "Refraction", FormFigure::Correction,
     [](const R& r) { return steps(r).refraction_arcmin; }},
    {"semi_diameter", "corrections", "", "Semi-diameter", FormFigure::Correction,
     [](const R& r) { return steps(r).semi_diameter_arcmin; }},
    {"parallax", "corrections", "", "Parallax", FormFigure::Correction, [](const R& r) { return steps(r).parallax_arcmin; }},
    {"phase", "corrections", "", "Phase", FormFigure::Correction, [](const R& r) { return steps(r).phase_arcmin; }},
    {"ha", "", "", "Ha", FormFigure::Altitude, [](const R& r) { return steps(r).ha_deg; }},
    {"ho", "", "", "Ho", FormFigure::Altitude, [](const R& r) { return steps(r).ho_deg; }},
    {"gha", "", "", "GHA", FormFigure::HourAngle, [](const R& r) { return steps(r).gha_deg; }},
    {"dec", "", "", "Dec", FormFigure::Declination, [](const R& r) { return steps(r).dec_deg; }},
    {"lha", "", "", "LHA", FormFigure::HourAngle, [](const R& r) { return steps(r).lha_deg; }},
    {"hc", "", "", "Hc", FormFigure::Altitude, [](const R& r) { return steps(r).hc_deg; }},
    {"zn", "", "", "Zn", FormFigure::Azimuth, [](const R& r) { return steps(r).zn_deg; }},
    {"intercept_nm", "", "", "Intercept", FormFigure::Miles, [](const R& r) { return steps(r).intercept_nm; }},
    {"planned_hs", "", "", "Planned Hs", FormFigure::Altitude, [](const R& r) { return r.reduced.planned_hs_deg; }},
    {"hs_minus_planned", "", "", "Hs - planned", FormFigure::Correction,
     [](const R& r) { return r.hs_minus_planned_arcmin; }},
    {"dr_lat", "dr", "lat", "", FormFigure::Altitude, [](const R& r) { return r.reduced.dr.lat_deg; }},
    {"dr_lon", "dr", "lon", "", FormFigure::Altitude, [](const R& r) { return longitude_number(r.reduced.dr.lon_deg); }},
    {"he_m", "", "", "", FormFigure::Altitude, [](const R& r) { return sight_of(r).height_of_eye_m; }},
    {"temperature", "", "", "", FormFigure::Altitude, [](const R& r) { return sight_of(r).temperature_c; }},
    {"pressure", "", "", "", FormFigure::Altitude, [](const R& r) { return sight_of(r).pressure_hpa; }},
    {"meridian_lat", "meridian", "lat", "", FormFigure::Altitude, [](const R& r) { return meridian(r).latitude_deg; },
     has_meridian},
    {"meridian_hour_angle", "meridian", "hour_angle_minutes", "", FormFigure::Altitude,
     [](const R& r) { return meridian(r).hour_angle_minutes; }, has_meridian},
    {"meridian_reduction", "meridian", "reduction", "", FormFigure::Altitude,
     [](const R& r) { return meridian(r).reduction_arcmin; }, has_meridian},
    {"polaris_lat", "polaris", "lat", "", FormFigure::Altitude, [](const R& r) { return polaris(r).latitude_deg; },
     has_polaris},
    {"polaris_table_lat", "polaris", "table_lat", "", FormFigure::Altitude,
     [](const R& r) { return polaris(r).table.latitude_deg; }, has_polaris},
    {"lha_aries", "polaris", "", "", FormFigure::Altitude, [](const R& r) { return polaris(r).lha_aries_deg; },
     has_polaris},
    {"a0", "polaris", "", "", FormFigure::Altitude, [](const R& r) { return polaris(r).table.a0_arcmin; }, has_polaris},
    {"a1", "polaris", "", "", FormFigure::Altitude, [](const R& r) { return polaris(r).table.a1_arcmin; }, has_polaris},
    {"a1_lat", "polaris", "", "", FormFigure::Altitude, [](const R& r) { return polaris(r).table.a1_latitude_deg; },
     has_polaris},
    {"a2", "polaris", "", "", FormFigure::Altitude, [](const R& r) { return polaris(r).table.a2_arcmin; }, has_polaris},
    {"ap_lat", "assumed", "lat", "", FormFigure::Altitude, [](const R& r) { return r.assumed->position.lat_deg; },
     has_assumed},
    {"ap_lon", "assumed", "lon", "", FormFigure::Altitude, [](const R& r) { return longitude_number(r.assumed->position.lon_deg); },
     has_assumed},
    {"ap_lha", "assumed", "lha", "", FormFigure::Altitude, [](const R& r) { return r.assumed->reduced.lha_deg; },
     has_assumed},
    {"ap_hc", "assumed", "hc", "", FormFigure::Altitude, [](const R& r) { return r.assumed->reduced.hc_deg; },
     has_assumed},
    {"ap_zn", "assumed", "zn", "", FormFigure::Altitude, [](const R& r) { return r.assumed->reduced.zn_deg; },
     has_assumed},
    {"ap_intercept_nm", "assumed", "intercept_nm", "", FormFigure::Altitude,
     [](const R& r) { return r.assumed->reduced.intercept_nm; }, has_assumed},
};

// The form's lines after the DR, in the order of the sight-reduction form.
constexpr std::string_view kFormLines[] = {"hs", "ic", "dip", "ha", "refraction", "semi_diameter", "parallax",
                                           "phase", "ho", "gha", "dec", "lha", "hc", "zn", "intercept_nm",
                                           "planned_hs", "hs_minus_planned"};

// The warnings' names in CSV and JSON, and their sentences in the text.
struct Warning {
  bool (*applies)(const ReducedRecord& record);
  std::string_view name;
  std::string_view sentence;
};
constexpr Warning kWarnings[] = {
    {[](const ReducedRecord& r) { return r.reduced.reduced.low_altitude; }, "low_altitude",
     "Ha below 10°: the refraction is unreliable"},
    {[](const ReducedRecord& r) { return r.reduced.reduced.high_altitude; }, "high_altitude",
     "Ha above 85°: the line of position is no straight line"},
    {[](const ReducedRecord& r) { return r.large_intercept; }, "large_intercept",
     "the intercept is beyond --max-intercept, more than a DR error explains: a wrong body, time or Hs? (vormik "
     "identify names the bodies its Hs fits)"},
};

const ReducedField& field_named(std::string_view name) {
  return *std::find_if(std::begin(kFields), std::end(kFields), [name](const ReducedField& f) { return f.column == name; });
}

std::string_view limb_name(const reduction::Sight& s) {
  if (!reduction::has_limb(s.body)) return {};
  return s.limb == reduction::Limb::Upper ? "upper" : "lower";
}

// The form's line of a correction stands only for the bodies it applies to.
bool on_the_form(std::string_view name, int body) {
  if (name == "semi_diameter") return ephemeris::has_limb(body);
  if (name == "parallax") return ephemeris::has_parallax(body);
  if (name == "phase") return ephemeris::has_phase(body);
  return true;
}

std::string figure_text(FormFigure figure, double v) {
  switch (figure) {
    case FormFigure::Altitude: return altitude_text(v);
    case FormFigure::Correction: {
      std::string s;
      append_signed_minutes(s, v);
      return s;
    }
    case FormFigure::HourAngle: return hour_angle_text(v);
    case FormFigure::Declination: return declination_text(v);
    case FormFigure::Azimuth: return formatted("%.1f°", shown_azimuth(v, 1));
    case FormFigure::Miles: return formatted("%.1f nm", std::fabs(v));
  }
  return {};
}

// What follows a line's figure: the height of eye after the dip, the weather
// after the refraction, the sense of the intercept.
std::string form_note(std::string_view name, const R& r) {
  const reduction::Sight& s = sight_of(r);
  if (name == "dip") {
    // As given: "10 ft = 3.0 m", or "3.0 m".
    std::string he = "height of eye ";
    if (const std::optional<double> feet = r.input->height_of_eye_ft) {
      append_number(he, *feet);
      he += " ft = ";
    }
    return he + formatted("%.1f m", s.height_of_eye_m);
  }
  if (name == "refraction") return formatted("%.0f °C", s.temperature_c) + formatted(", %.0f hPa", s.pressure_hpa);
  if (name == "intercept_nm") return steps(r).intercept_nm >= 0 ? "toward" : "away";
  return {};
}

void form_line(std::string& out, std::string_view label, std::string_view value, std::string_view after = {}) {
  constexpr size_t kLabelWidth = 16, kValueWidth = 13;
  out += "  ";
  out += label;
  out.append(kLabelWidth - std::min(kLabelWidth, label.size()), ' ');
  out.append(kValueWidth - std::min(kValueWidth, text_width(value)), ' ');
  out += value;
  if (!after.empty()) {
    out += "  ";
    out += after;
  }
  out += '\n';
}

// The latitude by meridian altitude of a Sun sight near noon; the latitude by
// Polaris, and what its table gives.
void append_latitude_lines(std::string& out, const SightLatitudes& l) {
  if (l.meridian) {
    const latitude_sights::MeridianLatitude& m = *l.meridian;
    std::string note = "by meridian altitude";
    if (m.hour_angle_minutes != 0 || m.reduction_arcmin != 0)
      note += ": " + formatted("%.1f min", std::fabs(m.hour_angle_minutes)) +
              (m.hour_angle_minutes < 0 ? " before" : " after") + " the meridian, " +
              figure_text(FormFigure::Correction, m.reduction_arcmin) + " to it";
    form_line(out, "Latitude", latitude_text(m.latitude_deg), note);
  }
  if (l.polaris) {
    const latitude_sights::PolarisLatitude& p = *l.polaris;
    form_line(out, "Latitude", latitude_text(p.latitude_deg), "by Polaris, from its place");
    std::string entries = "LHA Aries " + hour_angle_text(p.lha_aries_deg) + ": a0 ";
    append_degrees_minutes(entries, p.table.a0_arcmin / 60);
    entries += formatted(", a1 %.1f′", p.table.a1_arcmin) + formatted(" (%.0f°)", p.table.a1_latitude_deg) +
               formatted(", a2 %.1f′", p.table.a2_arcmin);
    form_line(out, "Polaris table", latitude_text(p.table.latitude_deg), entries);
  }
}

}  // namespace

std::span<const ReducedField> reduced_fields() { return kFields; }

void append_reduced_csv_header(std::string& out) {
  out += "row,body,time,limb";
  for (const ReducedField& f : kFields) out += "," + std::string(f.column);
  out += ",warnings\r\n";
}

void append_reduced_csv(std::string& out, const ReducedRecord& record) {
  const reduction::Sight& s = sight_of(record);
  out += std::to_string(record.input->row) + ",";
  out += std::string(sight_body_name(s.body)) + "," + iso_instant_text(s.time) + "," + std::string(limb_name(s));
  for (const ReducedField& f : kFields) {
    out += ',';
    if (present(f, record)) append_number(out, f.value(record));
  }
  out += ',';
  bool first = true;
  for (const Warning& w : kWarnings) {
    if (!w.applies(record)) continue;
    if (!first) out += ';';
    out += w.name;
    first = false;
  }
  out += "\r\n";
}

void append_reduced_json(JsonWriter& j, const ReducedRecord& record) {
  const reduction::Sight& s = sight_of(record);
  j.begin_object();
  j.key("row").integer(record.input->row);
  j.key("body").string(sight_body_name(s.body));
  j.key("time").string(iso_instant_text(s.time));
  if (const std::string_view limb = limb_name(s); !limb.empty()) j.key("limb").string(limb);
  else j.key("limb").null();
  std::string_view group;  // the group of the fields being written
  bool open = false;       // its object open, not null
  for (const ReducedField& f : kFields) {
    if (f.group != group) {
      if (open) j.end_object();
      group = f.group;
      open = !group.empty() && present(f, record);
      if (open) j.key(group).begin_object();
      else if (!group.empty()) j.key(group).null();
    }
    if (!group.empty() && !open) continue;
    j.key(f.member.empty() ? f.column : f.member).number(f.value(record));
  }
  if (open) j.end_object();
  j.key("warnings").begin_array();
  for (const Warning& w : kWarnings)
    if (w.applies(record)) j.string(w.name);
  j.end_array();
  j.end_object();
}

void append_reduced_text(std::string& out, const ReducedRecord& record, std::size_t index) {
  const reduction::Sight& s = sight_of(record);
  out += "Sight " + std::to_string(index);
  if (record.input->row > 0) out += " (row " + std::to_string(record.input->row) + ")";
  out += "  ";
  out += sight_body_name(s.body);
  if (const std::string_view limb = limb_name(s); !limb.empty()) out += ", " + std::string(limb) + " limb";
  out += "  " + iso_instant_text(s.time) + "\n";
  form_line(out, "DR", fix_position_text(record.reduced.dr));
  for (const std::string_view name : kFormLines) {
    if (!on_the_form(name, s.body)) continue;
    const ReducedField& f = field_named(name);
    form_line(out, f.label, figure_text(f.figure, f.value(record)), form_note(name, record));
  }
  append_latitude_lines(out, record.latitudes);
  if (record.assumed) {
    const ReducedSight& a = record.assumed->reduced;
    form_line(out, "AP", fix_position_text(record.assumed->position),
              formatted("LHA %03.0f°", std::fmod(std::round(a.lha_deg), 360.0)));
    form_line(out, "AP Hc", figure_text(FormFigure::Altitude, a.hc_deg));
    form_line(out, "AP Zn", figure_text(FormFigure::Azimuth, a.zn_deg));
    form_line(out, "AP intercept", figure_text(FormFigure::Miles, a.intercept_nm), a.intercept_nm >= 0 ? "toward" : "away");
  }
  for (const Warning& w : kWarnings)
    if (w.applies(record)) out += "  warning: " + std::string(w.sentence) + "\n";
}

}  // namespace vormik
