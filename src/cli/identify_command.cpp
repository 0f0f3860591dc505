#include "cli/identify_command.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "cli/command_line.h"
#include "cli/dr_carry_refusal.h"
#include "cli/json_writer.h"
#include "cli/output_values.h"
#include "cli/sights_command.h"
#include "cli/stop_signals.h"
#include "cli/whole_lines.h"
#include "notation/angle_text.h"
#include "notation/date_time_text.h"
#include "reduction/dead_reckoning.h"
#include "sight_fix/body_candidates.h"

namespace vormik {
namespace {

struct Identified {
  const InputSight* input = nullptr;
  std::vector<BodyCandidate> candidates;  // nearest first
};

void append_text(std::string& out, const std::vector<Identified>& sights, const CandidateWindow& window) {
  for (size_t i = 0; i < sights.size(); ++i) {
    const Identified& id = sights[i];
    const reduction::Sight& s = id.input->sight;
    if (i > 0) out += '\n';
    out += "Sight " + std::to_string(i + 1);
    if (id.input->row > 0) out += " (row " + std::to_string(id.input->row) + ")";
    out += "  " + iso_instant_text(s.time) + "  Hs " + altitude_text(s.hs_deg);
    if (id.input->zn_deg) out += "  Zn " + formatted("%.1f°", shown_azimuth(*id.input->zn_deg, 1));
    out += '\n';
    if (id.candidates.empty()) {
      out += "  no body within " + formatted("%g°", window.hs_deg) + " of Hs";
      if (id.input->zn_deg) out += " and " + formatted("%g°", window.zn_deg) + " of Zn";
      out += '\n';
      continue;
    }
    out += "  Body" + std::string(22, ' ') + "Hs        Zn  Magnitude    Off by\n";
    for (const BodyCandidate& c : id.candidates) {
      const std::string hs = altitude_text(c.predicted.hs_deg);
      char line[160];
      // The Hs text holds ° (two bytes) and ′ (three).
      std::snprintf(line, sizeof line, "  %-16s %*s %8.1f°  %9.1f  %7.1f°\n", sight_body_name(c.body).data(), 11 + 3,
                    hs.c_str(), shown_azimuth(c.predicted.zn_deg, 1), static_cast<double>(c.predicted.magnitude), c.separation_deg);
      out += line;
    }
  }
}

void append_csv(std::string& out, const std::vector<Identified>& sights) {
  out += "row,time,hs,zn,rank,body,predicted_hs,predicted_zn,magnitude,separation\r\n";
  for (const Identified& id : sights) {
    int rank = 0;
    for (const BodyCandidate& c : id.candidates) {
      out += std::to_string(id.input->row) + "," + iso_instant_text(id.input->sight.time) + ",";
      append_number(out, id.input->sight.hs_deg);
      out += ',';
      if (id.input->zn_deg) append_number(out, *id.input->zn_deg);
      out += "," + std::to_string(++rank) + "," + std::string(sight_body_name(c.body)) + ",";
      append_number(out, c.predicted.hs_deg);
      out += ',';
      append_number(out, c.predicted.zn_deg);
      out += ',';
      append_number(out, c.predicted.magnitude);
      out += ',';
      append_number(out, c.separation_deg);
      out += "\r\n";
    }
  }
}

void append_json(std::string& out, const std::vector<Identified>& sights) {
  JsonWriter j(out);
  j.begin_object();
  j.key("sights").begin_array();
  for (const Identified& id : sights) {
    j.begin_object();
    j.key("row").integer(id.input->row);
    j.key("time").string(iso_instant_text(id.input->sight.time));
    j.key("hs").number(id.input->sight.hs_deg);
    if (id.input->zn_deg) j.key("zn").number(*id.input->zn_deg);
    else j.key("zn").null();
    j.key("candidates").begin_array();
    for (const BodyCandidate& c : id.candidates) {
      j.begin_object();
      j.key("body").string(sight_body_name(c.body));
      j.key("hs").number(c.predicted.hs_deg);
      j.key("zn").number(c.predicted.zn_deg);
      j.key("magnitude").number(c.predicted.magnitude);
      j.key("separation").number(c.separation_deg);
      j.end_object();
    }
    j.end_array();
    j.end_object();
  }
  j.end_array();
  j.end_object();
  out += '\n';
}

constexpr SightsCommand kIdentify{
    "identify", kIdentifyCommand, kTextCsvJson, false,
    "Usage: vormik identify --lat LAT --lon LON --hs ANGLE [--zn DEG] --time TIME\n"
    "       vormik identify --lat LAT --lon LON --sights FILE [OPTION]...\n"
    "       vormik identify --sights LOG [OPTION]... (the DR from its # dr lines)\n"
    "Names the bodies whose predicted Hs and Zn lie nearest the measured ones,\n"
    "nearest first, with their predicted Hs, Zn and magnitude: for the sight of\n"
    "the options, or for every row of the sights file whose body is ?. Without a\n"
    "measured Zn (--zn, or a zn column) the Hs alone is matched.\n",
    "Exit status: 0; 1 when some rows were refused (each told on standard error)\n"
    "or the output cannot be written; 2 for a refused option, with nothing on\n"
    "standard output; 128+n when stopped by signal n (after a whole line).\n",
    kEverySightColumn};

}  // namespace

int run_identify(std::span<const std::string_view> args, std::istream& in, std::ostream& out, std::ostream& err) {
  // What is told before the DR is known to hold (a column passed over, the
  // rows refused): a refusal of the DR is then told alone.
  HeldMessages held(err);
  OpenedSights opened = open_sights(kIdentify, args, in, out, held.stream());
  if (opened.done) return *opened.done;
  const SightsOptions& options = opened.options;
  const CandidateWindow& window = options.window;
  // A stop signal is honoured once the sights are read and between the
  // output's lines: never an answer from the sights read so far.
  const StopSignals stop;
  const LoadedSights loaded = read_all_sights(opened.source, held.stream());
  if (stop.received()) {
    held.release();
    return stopped_by_signal(err, "identify");
  }
  bool refused = loaded.rows_refused;
  const reduction::DeadReckoning dr = dead_reckoning(options, loaded.sights);
  std::vector<InputSight> unknown;
  for (const InputSight& input : loaded.sights)
    if (!input.body_known()) unknown.push_back(input);
  if (const auto far = far_dr_refusal("identify", dr_origin(options, dr, false), dr, unknown)) return held.refuse(*far);
  held.release();

  std::vector<Identified> identified;
  for (const InputSight& input : loaded.sights) {
    if (input.body_known()) continue;  // only the rows written "?"
    BodyCandidates found = body_candidates(input.sight, input.zn_deg, reduction::dr_position_at(dr, input.sight.time),
                                           options.dut1_s, window);
    if (!found.in_almanac) {
      refuse_outside_almanac(err, input);
      refused = true;
      continue;
    }
    identified.push_back({&input, std::move(found.candidates)});
  }
  // A file of named sights is answered with nothing: say why rather than leave
  // an empty answer unexplained.
  if (identified.empty() && !refused)
    err << "vormik: identify: no sight has the body ? to name (named sights are for vormik reduce and fix)\n";

  std::string text;
  switch (options.format) {
    case Format::Text: append_text(text, identified, window); break;
    case Format::Csv: append_csv(text, identified); break;
    case Format::Json: append_json(text, identified); break;
    case Format::Gpx: break;
  }
  write_whole_lines(out, text, options.format == Format::Json);
  if (stop.received()) return stopped_by_signal(err, "identify");
  return refused ? kRowsRefusedStatus : 0;
}

}  // namespace vormik
