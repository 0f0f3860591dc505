#include "cli/fix_command.h"

#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/dr_carry_refusal.h"
#include "cli/fix_gpx.h"
#include "cli/fix_output.h"
#include "cli/fix_plot.h"
#include "cli/output_file.h"
#include "cli/sights_command.h"
#include "cli/sights_reckoning.h"
#include "cli/stop_signals.h"
#include "cli/whole_lines.h"
#include "notation/date_time_text.h"
#include "sight_fix/fix_from_sights.h"

#ifndef VORMIK_VERSION
#error "VORMIK_VERSION must be defined by the build"
#endif

namespace vormik {
namespace {

// No fix could be found, or the plot could not be written.
constexpr int kNoFixStatus = 1;
// Some rows were refused; the fix is from the others.

constexpr SightsCommand kFix{
    "fix", kFixCommand, {Format::Text, Format::Csv, Format::Json, Format::Gpx}, true,
    "Usage: vormik fix --lat LAT --lon LON --sights FILE [OPTION]...\n"
    "       vormik fix --nmea SOURCE --sights FILE [OPTION]...\n"
    "       vormik fix --sights LOG [OPTION]...  (the DR from the log's # dr lines)\n"
    "The position from two sights or more: each line of position carried to the\n"
    "fix time along the course and speed (a running fix), the position by least\n"
    "squares, reduced again from each new position until it moves less than\n"
    "0.01 mile; the residuals, the 95% error ellipse (three sights or more) and\n"
    "warnings of a poor cut or an outlier. A sight whose intercept from the DR\n"
    "no DR error explains is left out first, and a repeated one counted once.\n"
    "Sights of one body within 10 minutes are a run: fitted to the almanac's\n"
    "change of altitude, a rogue among them left out, one line whose weight is\n"
    "its sights.\n",
    "Exit status: 0 with a fix; 1 when some rows were refused or some sights\n"
    "left out as gross errors (each told on standard error, the fix is from the\n"
    "others), when there is no fix (or no DR from --nmea), or when the plot or\n"
    "the output cannot be written; 2 for a refused option, with nothing on\n"
    "standard output; 128+n when stopped by signal n (after a whole line).\n"};

}  // namespace

int run_fix(std::span<const std::string_view> args, std::istream& in, std::ostream& out, std::ostream& err) {
  // What is told before the DR is known to hold (a column passed over, the
  // rows refused): a refusal of the DR is then told alone.
  HeldMessages held(err);
  OpenedSights opened = open_sights(kFix, args, in, out, held.stream());
  if (opened.done) return *opened.done;
  const SightsOptions& options = opened.options;
  // A stop signal is honoured between the steps and between the output's
  // lines: never a fix from the sights read so far, never a line cut short.
  const StopSignals stop;
  const LoadedSights loaded = read_all_sights(opened.source, held.stream());
  if (stop.received()) {
    held.release();
    return stopped_by_signal(err, "fix");
  }
  bool refused = loaded.rows_refused;
  std::vector<PlacedSight> placed;
  std::vector<InputSight> used;
  for (const InputSight& s : loaded.sights) {
    const std::optional<reduction::SightAlmanac> almanac = named_sight_almanac(
        s, options.dut1_s, "a fix needs the body named (vormik identify names a \"?\")", held.stream());
    if (!almanac) {
      refused = true;
      continue;
    }
    placed.push_back({s.sight, *almanac});
    used.push_back(s);
  }
  if (placed.empty()) {
    held.release();
    err << "vormik: fix: no sight to fix from\n";
    return kNoFixStatus;
  }
  const ephemeris::UtcInstant at = options.at ? *options.at : latest_sight_time(placed);
  const SightsReckoning reckoning = sights_dead_reckoning(options, used, at, held.stream());
  if (reckoning.failed) return *reckoning.failed;
  const DrOrigin origin = dr_origin(options, reckoning.dr, reckoning.from_nmea);
  std::optional<std::string> far = far_dr_refusal("fix", origin, reckoning.dr, used);
  if (!far && options.at) far = far_dr_refusal("fix", origin, reckoning.dr, *options.at, "the fix time of --at");
  if (far) return held.refuse(*far);
  held.release();
  FixSettings settings;
  if (options.sigma_arcmin) settings.sight_sd_nm = *options.sigma_arcmin;  // a minute of arc is a mile
  settings.max_intercept_nm = options.max_intercept_nm;
  settings.dut1_s = options.dut1_s;
  settings.runs = options.runs;
  settings.constant_error = options.bias;
  settings.assumed = options.assumed;
  SightFixResult result = fix_from_sights(placed, reckoning.dr, at, settings);
  if (stop.received()) return stopped_by_signal(err, "fix");
  for (std::size_t i = 0; i < used.size(); ++i) result.report.sights[i].row = used[i].row;
  // Told as refused rows are: the fix is from the others.
  for (const GrossError& g : result.report.gross_errors) err << "vormik: fix: " << gross_error_line(result.report, g) << '\n';
  refused = refused || !result.report.gross_errors.empty();
  if (result.status != position_fix::FixStatus::Ok) {
    err << "vormik: fix: " << no_fix_sentence(result, options.bias) << '\n';
    return kNoFixStatus;
  }
  result.report.dr_time = iso_instant_text(reckoning.dr.time);
  result.report.dr_from_nmea = reckoning.from_nmea;
  result.report.gps = reckoning.gps_at_fix;
  std::string text;
  if (options.plot) {
    append_fix_plot_svg(text, result.report);
    if (*options.plot != "-") {
      std::vector<std::string> read;
      if (options.sights_file) read.push_back(*options.sights_file);
      if (options.nmea && options.nmea->kind != nmea_source::SourceKind::Tcp)
        read.push_back(options.nmea->kind == nmea_source::SourceKind::File ? options.nmea->file : "-");
      if (!write_output_file("--plot", *options.plot, text, read, err)) return kNoFixStatus;
      text.clear();
    }
  }
  if (!options.plot || *options.plot != "-") {
    switch (options.format) {
      case Format::Text: append_fix_text(text, result.report); break;
      case Format::Csv: append_fix_csv(text, result.report); break;
      case Format::Json: append_fix_json(text, result.report); break;
      case Format::Gpx: append_fix_gpx(text, result.report, "vormik " VORMIK_VERSION); break;
    }
  }
  const bool document = options.plot || (options.format != Format::Text && options.format != Format::Csv);
  write_whole_lines(out, text, document);
  if (stop.received()) return stopped_by_signal(err, "fix");
  return refused ? kRowsRefusedStatus : 0;
}

}  // namespace vormik
