#include "cli/fix_output.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "cli/json_writer.h"
#include "cli/output_values.h"
#include "notation/angle_text.h"
#include "notation/text_width.h"
#include "sight_records/sight_columns.h"

namespace vormik {
namespace {

using position_fix::ErrorEllipse;
using position_fix::FixedSight;
using position_fix::GeoPosition;
using position_fix::PositionFix;
using position_fix::RhumbLeg;

// A figure of the fix; one that rounds to zero is written without a sign.
std::string figure(const char* format, double v) { return formatted(format, std::fabs(v) < 0.005 ? 0.0 : v); }
std::string tenths(const char* format, double v) { return formatted(format, std::fabs(v) < 0.05 ? 0.0 : v); }

// Each sight's entry in the fix by the sight's index, null for one the fix left
// out: found once, so that writing the sights' table takes time linear in them.
std::vector<const FixedSight*> fix_entries(const FixReport& r) {
  std::vector<const FixedSight*> entries(r.sights.size(), nullptr);
  for (const FixedSight& s : r.fix.sights)
    if (s.index < entries.size()) entries[s.index] = &s;
  return entries;
}

// "4 sights", or with runs "4 lines of 6 sights".
std::string lines_text(const FixReport& r, const PositionFix& fix) {
  std::size_t sights = fix.sights.size();
  for (const FixReportRun& run : r.runs) sights += run.kept - 1;
  if (sights == fix.sights.size()) return std::to_string(sights) + " sights";
  return std::to_string(fix.sights.size()) + " lines of " + std::to_string(sights) + " sights";
}

// Why the fix left out a sight, by the sight's index: found once, as the
// entries are.
struct LeftOut {
  const GrossError* gross = nullptr;
  const RepeatedSight* repeat = nullptr;
};

std::vector<LeftOut> left_out_entries(const FixReport& r) {
  std::vector<LeftOut> entries(r.sights.size());
  for (const GrossError& g : r.gross_errors) entries[g.index].gross = &g;
  for (const RepeatedSight& repeat : r.repeats) entries[repeat.index].repeat = &repeat;
  return entries;
}

// "left out: gross error", "left out: repeats sight 2", "in run 1" for a
// run's sight whose line is the run's; "not used" for a sight left out by
// none of them.
std::string left_out_note(const FixReport& r, std::size_t i, const LeftOut& l) {
  if (const int run = r.sights[i].run; run >= 0) {
    bool rogue = false;
    for (const FixReportRun::Member& m : r.runs[static_cast<std::size_t>(run)].sights) rogue = rogue || (m.sight == i && m.rogue);
    return "in run " + std::to_string(run + 1) + (rogue ? ", a rogue" : "");
  }
  if (l.gross != nullptr) return "left out: gross error";
  if (l.repeat != nullptr) return "left out: repeats sight " + std::to_string(l.repeat->same_as + 1);
  return "not used";
}

// The weight of the sight's line in the fix: a run's sights kept for the sight
// that stands for its line, none for its other sights, 1 for a sight of its own.
std::size_t line_weight(const FixReport& r, std::size_t i) {
  const int run = r.sights[i].run;
  if (run < 0) return 1;
  const FixReportRun& of = r.runs[static_cast<std::size_t>(run)];
  return of.line == i ? of.kept : 0;
}

// The kind of a left-out sight in JSON.
const char* left_out_kind(const LeftOut& l) { return l.gross != nullptr ? "gross_error" : l.repeat != nullptr ? "repeat" : nullptr; }

void append_fix_summary(std::string& out, const FixReport& r, const PositionFix& fix, const char* caption) {
  const RhumbLeg& leg = fix.from_dr;
  out += caption + fix_position_text(fix.position) + "   " + r.time + "\n";
  out += "From DR     " + figure("%.1f", leg.distance_nm) + " miles " + formatted("%03.0f", shown_azimuth(leg.course_deg, 0)) +
         "°, " + lines_text(r, fix) + ", " + std::to_string(fix.iterations) + " reductions of each\n";
  if (r.gps) {
    const RhumbLeg from_gps = position_fix::rhumb_leg(*r.gps, fix.position);
    out += "From GPS    " + figure("%.2f", from_gps.distance_nm) + " miles " + formatted("%03.0f", shown_azimuth(from_gps.course_deg, 0)) +
           "°, the GPS at the fix time " + fix_position_text(*r.gps) + "\n";
  } else if (r.dr_from_nmea) {
    out += "From GPS    no GPS position at the fix time in the stream\n";
  }
  if (fix.constant_error) {
    std::string sd;
    if (fix.constant_error->sd_nm) sd = " ± " + tenths("%.1f", *fix.constant_error->sd_nm) + "′ (standard error)";
    out += "Constant    " + tenths("%+.1f", fix.constant_error->error_nm) + "′" + sd + " in every Hs, solved for\n";
  }
  if (fix.residual_sd_nm)
    out += "Residuals   standard deviation " + figure("%.2f", *fix.residual_sd_nm) + " mile\n";
  if (fix.ellipse) {
    const ErrorEllipse& e = *fix.ellipse;
    out += "95% ellipse " + figure("%.2f", e.semi_major_nm) + " by " + figure("%.2f", e.semi_minor_nm) +
           " miles (semi-axes), major axis " + formatted("%03.0f", shown_axis(e.major_axis_deg)) + "°–" +
           formatted("%03.0f", shown_axis(e.major_axis_deg) + 180) + "°" + (e.reliable ? "" : ", unreliable") + "\n";
    if (e.basis == position_fix::SightErrorBasis::Given)
      out += "            sized by the sight error given, " + figure("%.1f", e.sight_sd_nm) + "′\n";
  }
}

// Each run: its sights, their residuals from its line, and the line it makes.
void append_runs_text(std::string& out, const FixReport& r) {
  for (std::size_t k = 0; k < r.runs.size(); ++k) {
    const FixReportRun& run = r.runs[k];
    out += "\nRun " + std::to_string(k + 1) + "       " + run.body + ": " + std::to_string(run.sights.size()) +
           " sights within 10 minutes, one line of weight " + std::to_string(run.kept);
    if (run.spread_arcmin) out += " (spread " + figure("%.2f", *run.spread_arcmin) + "′)";
    out += "\n            on the line fitted to them at " + run.time + ": Hs " + altitude_text(run.hs_deg) + "\n";
    for (const FixReportRun::Member& m : run.sights) {
      char line[160];
      std::snprintf(line, sizeof line, "            %-22s %-11s %+6.1f′%s\n", m.time.c_str(),
                    altitude_text(m.hs_deg).c_str(), std::fabs(m.residual_arcmin) < 0.05 ? 0.0 : m.residual_arcmin,
                    m.rogue ? "  a rogue, left out" : "");
      out += line;
    }
  }
}

// The lines from the tables' assumed positions, and where they meet.
void append_assumed_text(std::string& out, const FixReport& r) {
  if (r.assumed_lines.empty()) return;
  out += "\nFrom the assumed positions of the sight-reduction tables:\n"
         "    Body          AP                         LHA   Hc             Zn   Intercept\n";
  for (std::size_t i = 0; i < r.assumed_lines.size(); ++i) {
    const FixReportAssumedLine& a = r.assumed_lines[i];
    char line[200];
    std::snprintf(line, sizeof line, "%2zu  ", i + 1);
    out += line + padded(r.sights[i].body, 14) + fix_position_text(a.assumed);
    std::snprintf(line, sizeof line, "  %03.0f°  ", std::fmod(std::round(a.lha_deg), 360.0));
    out += line + padded(altitude_text(a.hc_deg), 10);
    std::snprintf(line, sizeof line, "%6.1f°  %5.1f %s\n", shown_azimuth(a.zn_deg, 1), std::fabs(a.intercept_nm),
                  a.intercept_nm < 0 ? "away" : "toward");
    out += line;
  }
  if (!r.assumed_fix) {
    out += "The lines from the assumed positions do not cut\n";
    return;
  }
  const RhumbLeg leg = position_fix::rhumb_leg(r.fix.position, *r.assumed_fix);
  out += "Their fix   " + fix_position_text(*r.assumed_fix) + ", " + figure("%.2f", leg.distance_nm) +
         " mile from the fix\n";
}

}  // namespace

void append_fix_text(std::string& out, const FixReport& r) {
  append_fix_summary(out, r, r.fix, "Fix         ");
  out += "DR          " + fix_position_text(r.dr) + "   " + r.time;
  if (r.motion.speed_kn > 0)
    out += ", " + course_speed_text(r.motion);
  if (r.dr_from_nmea) out += ", from the GPS at " + r.dr_time;
  out += "\n\n    Body          Time                    Zn     Intercept    Residual\n";
  const std::vector<const FixedSight*> entries = fix_entries(r);
  const std::vector<LeftOut> left_out = left_out_entries(r);
  for (std::size_t i = 0; i < r.sights.size(); ++i) {
    const FixReportSight& s = r.sights[i];
    const FixedSight* f = entries[i];
    char line[160];
    std::snprintf(line, sizeof line, "%2zu  %-13s %-22s", i + 1, s.body.c_str(), s.time.c_str());
    out += line;
    if (f == nullptr && left_out[i].gross != nullptr) {
      const position_fix::LineOfPosition& from_dr = left_out[i].gross->from_dr;
      std::snprintf(line, sizeof line, "%6.1f° %6.0f %-6s  %s\n", shown_azimuth(from_dr.zn_deg, 1), std::fabs(from_dr.intercept_nm),
                    from_dr.intercept_nm < 0 ? "away" : "toward", left_out_note(r, i, left_out[i]).c_str());
      out += line;
      continue;
    }
    if (f == nullptr) {
      out += "   " + left_out_note(r, i, left_out[i]) + "\n";
      continue;
    }
    const double p = f->from_dr.intercept_nm;
    std::snprintf(line, sizeof line, "%6.1f°  %5.1f %-6s  %+7.2f%s", shown_azimuth(f->from_dr.zn_deg, 1), std::fabs(p),
                  p < 0 ? "away" : "toward", std::fabs(f->residual_nm) < 0.005 ? 0.0 : f->residual_nm, !s.advanced ? "" : s.after_fix ? "   retired" : "   advanced");
    out += line;
    if (s.run >= 0) out += "   run " + std::to_string(s.run + 1) + "'s line";
    out += '\n';
  }
  append_runs_text(out, r);
  append_assumed_text(out, r);
  const std::vector<std::string> warnings = fix_warning_lines(r);
  if (!warnings.empty()) out += '\n';
  for (const std::string& w : warnings) out += "Warning: " + w + "\n";
  if (r.without_outlier && r.outlier) {
    out += "\nWithout " + sight_name(r, r.outlier->index) + ":\n";
    append_fix_summary(out, r, *r.without_outlier, "Fix         ");
  }
}

namespace {

constexpr const char* kCsvHeader =
    "record,sight,body,time,lat,lon,zn,intercept_nm,residual_nm,advanced,distance_nm,bearing,sd_nm,"
    "semi_major_nm,semi_minor_nm,major_axis,note,constant_error,constant_error_sd,weight,run,rogue,hs,ap_lat,ap_lon,"
    "ap_lha,ap_hc,ap_zn,ap_intercept_nm\r\n";
// The fields of every record, as the header names them.
constexpr int kCsvFields = 29;

// RFC 4180: quoted when it holds a comma, a quote or a line end.
void append_csv_field(std::string& out, std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
    out += text;
    return;
  }
  out += '"';
  for (const char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

class CsvRecord {
 public:
  explicit CsvRecord(std::string& out) : out_(out) {}
  CsvRecord& text(std::string_view t) {
    separate();
    append_csv_field(out_, t);
    return *this;
  }
  CsvRecord& number(double v) {
    separate();
    append_number(out_, v);
    return *this;
  }
  CsvRecord& empty(int count = 1) {
    for (int i = 0; i < count; ++i) separate();
    return *this;
  }
  CsvRecord& optional(const std::optional<double>& v) { return v ? number(*v) : empty(); }
  // The record's end, its fields not given left empty.
  void end() {
    empty(kCsvFields - fields_);
    out_ += "\r\n";
  }

 private:
  void separate() {
    if (fields_ > 0) out_ += ',';
    ++fields_;
  }
  std::string& out_;
  int fields_ = 0;
};

void csv_fix_record(std::string& out, const FixReport& r, const PositionFix& fix, const char* record) {
  const RhumbLeg& leg = fix.from_dr;
  CsvRecord c(out);
  c.text(record).empty(2).text(r.time).number(fix.position.lat_deg).number(longitude_number(fix.position.lon_deg)).empty(4);
  c.number(leg.distance_nm).number(leg.course_deg);
  if (fix.residual_sd_nm) c.number(*fix.residual_sd_nm);
  else c.empty();
  if (fix.ellipse) c.number(fix.ellipse->semi_major_nm).number(fix.ellipse->semi_minor_nm).number(fix.ellipse->major_axis_deg);
  else c.empty(3);
  c.empty();
  if (fix.constant_error) c.number(fix.constant_error->error_nm).optional(fix.constant_error->sd_nm);
  c.end();
}

}  // namespace

void append_fix_csv(std::string& out, const FixReport& r) {
  out += kCsvHeader;
  csv_fix_record(out, r, r.fix, "fix");
  if (r.without_outlier) csv_fix_record(out, r, *r.without_outlier, "fix_without_outlier");
  {
    CsvRecord c(out);
    c.text("dr").empty(2).text(r.time).number(r.dr.lat_deg).number(longitude_number(r.dr.lon_deg)).empty(11).end();
  }
  if (r.gps) {
    const RhumbLeg from_gps = position_fix::rhumb_leg(*r.gps, r.fix.position);
    CsvRecord c(out);
    c.text("gps").empty(2).text(r.time).number(r.gps->lat_deg).number(longitude_number(r.gps->lon_deg)).empty(4);
    c.number(from_gps.distance_nm).number(from_gps.course_deg).empty(5).end();
  }
  const std::vector<const FixedSight*> entries = fix_entries(r);
  const std::vector<LeftOut> left_out = left_out_entries(r);
  for (std::size_t i = 0; i < r.sights.size(); ++i) {
    const FixedSight* f = entries[i];
    CsvRecord c(out);
    c.text("sight").number(static_cast<double>(i + 1)).text(r.sights[i].body).text(r.sights[i].time).empty(2);
    if (f != nullptr) c.number(f->from_dr.zn_deg).number(f->from_dr.intercept_nm).number(f->residual_nm);
    else if (left_out[i].gross != nullptr) c.number(left_out[i].gross->from_dr.zn_deg).number(left_out[i].gross->from_dr.intercept_nm).empty();
    else c.empty(3);
    c.number(r.sights[i].advanced ? 1 : 0).empty(6).text(f != nullptr ? "" : left_out_note(r, i, left_out[i])).empty(2);
    c.number(static_cast<double>(line_weight(r, i)));
    if (r.sights[i].run >= 0) c.number(r.sights[i].run + 1).empty(2);
    else c.empty(3);
    if (!r.assumed_lines.empty()) {
      const FixReportAssumedLine& a = r.assumed_lines[i];
      c.number(a.assumed.lat_deg).number(longitude_number(a.assumed.lon_deg)).number(a.lha_deg).number(a.hc_deg).number(a.zn_deg);
      c.number(a.intercept_nm);
    }
    c.end();
  }
  for (std::size_t k = 0; k < r.runs.size(); ++k) {
    for (const FixReportRun::Member& m : r.runs[k].sights) {
      CsvRecord c(out);
      c.text("run_sight").number(static_cast<double>(r.runs[k].line + 1)).text(r.runs[k].body).text(m.time);
      c.empty(4).number(m.residual_arcmin).empty(11).number(k + 1).number(m.rogue ? 1 : 0).number(m.hs_deg).end();
    }
  }
  if (r.assumed_fix) {
    const RhumbLeg leg = position_fix::rhumb_leg(r.dr, *r.assumed_fix);
    CsvRecord c(out);
    c.text("assumed_fix").empty(2).text(r.time).number(r.assumed_fix->lat_deg).number(longitude_number(r.assumed_fix->lon_deg));
    c.empty(4).number(leg.distance_nm).number(leg.course_deg).end();
  }
  for (const std::string& w : fix_warning_lines(r)) {
    CsvRecord c(out);
    c.text("warning").empty(15).text(w).end();
  }
}

namespace {

void json_position(JsonWriter& j, GeoPosition p) {
  j.key("lat").number(p.lat_deg);
  j.key("lon").number(longitude_number(p.lon_deg));
}

// By position_fix::SightErrorBasis.
constexpr const char* kEllipseBasisNames[] = {"residuals", "given", "residuals_not_given"};

void json_ellipse(JsonWriter& j, const PositionFix& fix) {
  j.key("residual_sd_nm");
  if (fix.residual_sd_nm) j.number(*fix.residual_sd_nm);
  else j.null();
  j.key("ellipse");
  if (!fix.ellipse) {
    j.null();
    return;
  }
  j.begin_object();
  j.key("confidence").number(0.95);
  j.key("semi_major_nm").number(fix.ellipse->semi_major_nm);
  j.key("semi_minor_nm").number(fix.ellipse->semi_minor_nm);
  j.key("major_axis").number(fix.ellipse->major_axis_deg);
  j.key("basis").string(kEllipseBasisNames[static_cast<int>(fix.ellipse->basis)]);
  j.key("sight_sd_nm").number(fix.ellipse->sight_sd_nm);
  j.key("degrees_of_freedom").integer(fix.ellipse->degrees_of_freedom);
  j.key("factor").number(fix.ellipse->factor);
  j.key("reliable").boolean(fix.ellipse->reliable);
  j.end_object();
}

void json_fix(JsonWriter& j, const FixReport& r, const PositionFix& fix) {
  j.key("fix").begin_object();
  json_position(j, fix.position);
  j.key("time").string(r.time);
  const RhumbLeg& leg = fix.from_dr;
  j.key("from_dr_nm").number(leg.distance_nm);
  j.key("from_dr_bearing").number(leg.course_deg);
  if (r.gps) {
    const RhumbLeg from_gps = position_fix::rhumb_leg(*r.gps, fix.position);
    j.key("from_gps_nm").number(from_gps.distance_nm);
    j.key("from_gps_bearing").number(from_gps.course_deg);
  } else {
    j.key("from_gps_nm").null();
    j.key("from_gps_bearing").null();
  }
  j.key("sights_used").integer(static_cast<long long>(fix.sights.size()));
  j.key("iterations").integer(fix.iterations);
  j.end_object();
  json_ellipse(j, fix);
  j.key("constant_error");
  if (!fix.constant_error) {
    j.null();
    return;
  }
  j.begin_object();
  j.key("error_nm").number(fix.constant_error->error_nm);
  j.key("sd_nm");
  if (fix.constant_error->sd_nm) j.number(*fix.constant_error->sd_nm);
  else j.null();
  j.end_object();
}

void json_runs(JsonWriter& j, const FixReport& r) {
  j.key("runs").begin_array();
  for (const FixReportRun& run : r.runs) {
    j.begin_object();
    j.key("body").string(run.body);
    j.key("line").integer(static_cast<long long>(run.line + 1));
    j.key("weight").integer(static_cast<long long>(run.kept));
    j.key("spread");
    if (run.spread_arcmin) j.number(*run.spread_arcmin);
    else j.null();
    j.key("time").string(run.time);
    j.key("hs").number(run.hs_deg);
    j.key("sights").begin_array();
    for (const FixReportRun::Member& m : run.sights) {
      j.begin_object();
      j.key("time").string(m.time);
      j.key("hs").number(m.hs_deg);
      j.key("residual").number(m.residual_arcmin);
      j.key("rogue").boolean(m.rogue);
      j.end_object();
    }
    j.end_array();
    j.end_object();
  }
  j.end_array();
}

}  // namespace

void append_fix_json(std::string& out, const FixReport& r) {
  JsonWriter j(out);
  j.begin_object();
  json_fix(j, r, r.fix);
  j.key("dr").begin_object();
  json_position(j, r.dr);
  j.key("time").string(r.time);
  j.key("course").number(r.motion.course_deg);
  j.key("speed_kn").number(r.motion.speed_kn);
  j.key("source").string(r.dr_from_nmea ? "nmea" : "options");
  j.key("source_time").string(r.dr_time);
  j.end_object();
  j.key("gps");
  if (r.gps) {
    j.begin_object();
    json_position(j, *r.gps);
    j.key("time").string(r.time);
    j.end_object();
  } else {
    j.null();
  }
  j.key("sights").begin_array();
  const std::vector<const FixedSight*> entries = fix_entries(r);
  const std::vector<LeftOut> left_out = left_out_entries(r);
  for (std::size_t i = 0; i < r.sights.size(); ++i) {
    const FixedSight* f = entries[i];
    j.begin_object();
    j.key("body").string(r.sights[i].body);
    j.key("time").string(r.sights[i].time);
    j.key("row").integer(r.sights[i].row);
    j.key("used").boolean(f != nullptr);
    j.key("left_out");
    if (const char* kind = left_out_kind(left_out[i])) j.string(kind);
    else j.null();
    j.key("advanced").boolean(r.sights[i].advanced);
    if (f != nullptr) {
      j.key("zn").number(f->from_dr.zn_deg);
      j.key("intercept_nm").number(f->from_dr.intercept_nm);
      j.key("residual_nm").number(f->residual_nm);
    } else if (left_out[i].gross != nullptr) {
      j.key("zn").number(left_out[i].gross->from_dr.zn_deg);
      j.key("intercept_nm").number(left_out[i].gross->from_dr.intercept_nm);
    }
    const int run = r.sights[i].run;
    j.key("weight").integer(static_cast<long long>(line_weight(r, i)));
    j.key("run");
    if (run >= 0) j.integer(run + 1);
    else j.null();
    j.key("assumed");
    if (r.assumed_lines.empty()) {
      j.null();
    } else {
      const FixReportAssumedLine& a = r.assumed_lines[i];
      j.begin_object();
      json_position(j, a.assumed);
      j.key("lha").number(a.lha_deg);
      j.key("hc").number(a.hc_deg);
      j.key("zn").number(a.zn_deg);
      j.key("intercept_nm").number(a.intercept_nm);
      j.end_object();
    }
    j.end_object();
  }
  j.end_array();
  json_runs(j, r);
  j.key("assumed_fix");
  if (r.assumed_fix) {
    j.begin_object();
    json_position(j, *r.assumed_fix);
    j.key("from_fix_nm").number(position_fix::rhumb_leg(r.fix.position, *r.assumed_fix).distance_nm);
    j.end_object();
  } else {
    j.null();
  }
  j.key("suggested_constant_error_nm");
  if (r.suggested_constant_error_nm) j.number(*r.suggested_constant_error_nm);
  else j.null();
  j.key("warnings").begin_array();
  for (const GrossError& g : r.gross_errors) {
    j.begin_object();
    j.key("kind").string("gross_error");
    j.key("sight").integer(static_cast<long long>(g.index + 1));
    j.key("intercept_nm").number(g.from_dr.intercept_nm);
    j.key("max_intercept_nm").number(r.max_intercept_nm);
    j.key("candidates").begin_array();
    for (const BodyCandidate& c : g.candidates) {
      j.begin_object();
      j.key("body").string(sight_body_name(c.body));
      j.key("separation").number(c.separation_deg);
      j.end_object();
    }
    j.end_array();
    j.end_object();
  }
  for (const RepeatedSight& repeat : r.repeats) {
    j.begin_object();
    j.key("kind").string("repeated_sight");
    j.key("sight").integer(static_cast<long long>(repeat.index + 1));
    j.key("same_as").integer(static_cast<long long>(repeat.same_as + 1));
    j.end_object();
  }
  for (const position_fix::PoorCut& cut : r.poor_cuts.listed) {
    j.begin_object();
    j.key("kind").string("poor_cut");
    j.key("sights").begin_array();
    j.integer(static_cast<long long>(cut.first + 1));
    j.integer(static_cast<long long>(cut.second + 1));
    j.end_array();
    j.key("angle").number(cut.angle_deg);
    j.end_object();
  }
  if (!r.fix.ellipse && r.fix.sights.size() == 2) {
    j.begin_object();
    j.key("kind").string("no_ellipse");
    j.end_object();
  }
  if (r.fix.ellipse && !r.fix.ellipse->reliable) {
    j.begin_object();
    j.key("kind").string("unreliable_ellipse");
    j.key("degrees_of_freedom").integer(r.fix.ellipse->degrees_of_freedom);
    j.end_object();
  }
  for (const FixReportRun& run : r.runs)
    for (const FixReportRun::Member& m : run.sights)
      if (m.rogue) {
        j.begin_object();
        j.key("kind").string("rogue");
        j.key("time").string(m.time);
        j.key("residual").number(m.residual_arcmin);
        j.end_object();
      }
  if (r.suggested_constant_error_nm) {
    j.begin_object();
    j.key("kind").string("constant_error");
    j.key("error_nm").number(*r.suggested_constant_error_nm);
    j.end_object();
  }
  if (r.fix.ellipse && r.fix.ellipse->basis == position_fix::SightErrorBasis::ResidualsNotGiven) {
    j.begin_object();
    j.key("kind").string("sight_error_refuted");
    j.key("residual_sd_nm").number(r.fix.ellipse->sight_sd_nm);
    j.end_object();
  }
  if (r.outlier) {
    j.begin_object();
    j.key("kind").string("outlier");
    j.key("sight").integer(static_cast<long long>(r.outlier->index + 1));
    j.key("residual_nm").number(r.outlier->residual_nm);
    j.key("others_spread_nm").number(r.outlier->others_spread_nm);
    j.end_object();
  }
  j.end_array();
  j.key("poor_cuts").integer(static_cast<long long>(r.poor_cuts.count));
  j.key("without_outlier");
  if (r.without_outlier) {
    j.begin_object();
    json_fix(j, r, *r.without_outlier);
    j.end_object();
  } else {
    j.null();
  }
  j.end_object();
  out += '\n';
}

}  // namespace vormik
