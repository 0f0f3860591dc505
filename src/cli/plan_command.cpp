#include "cli/plan_command.h"

#include <signal.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli/batch_input.h"
#include "cli/command_line.h"
#include "cli/input_file.h"
#include "cli/listing_writer.h"
#include "cli/plan_help.h"
#include "cli/plan_listing.h"
#include "cli/plan_options.h"
#include "cli/output_file.h"
#include "cli/sky_plot.h"
#include "cli/stop_signals.h"
#include "sights/time_base.h"
#include "storage/saved_inputs.h"

namespace vormik {
namespace {

namespace fs = std::filesystem;

// The sky plot's file could not be written (nothing else is then written).
constexpr int kPlotFailedStatus = 1;

std::string time_needs_clock_base(const InputSet& in) {
  return "a time needs the time base s, d or g, not " + in.time_base;
}

// A file under the saved-inputs name in the current directory that is some
// other file is passed over, as the screen passes it over, and the user told so.
void warn_if_not_saved_inputs(SavedFileReading reading, const std::string& file, std::ostream& err) {
  if (reading == SavedFileReading::NotSavedInputs)
    err << "vormik: " << file << ": not a saved-inputs file (no caption lines); the defaults are used\n";
}

// The inputs the options start from: the defaults, with the saved inputs over them.
bool starting_inputs(const PlanOptions& options, InputSet& in, std::ostream& err) {
  int opening_mode = 0;
  switch (options.saved) {
    case SavedInputs::None: return true;
    case SavedInputs::CurrentDirectory:
      warn_if_not_saved_inputs(load_inputs(in, opening_mode, fs::path()), kSavedInputsFileName, err);
      return true;
    case SavedInputs::NamedFile: {
      const fs::path file(options.saved_file);
      std::error_code ec;
      if (!fs::is_regular_file(file, ec) || !std::ifstream(file).good()) {
        usage_error(err,
                    "--saved " + quoted_value(options.saved_file) + ": " + unreadable_file_text(options.saved_file));
        return false;
      }
      // A file named on purpose that holds no saved inputs is a mistake, not
      // a start from the defaults: the listing would be of another place.
      if (load_inputs_file(in, opening_mode, file) == SavedFileReading::NotSavedInputs) {
        usage_error(err, "--saved " + quoted_value(options.saved_file) +
                             ": not a saved-inputs file (no caption lines); name one the program saved, or drop --saved");
        return false;
      }
      return true;
    }
  }
  return true;
}

void apply(InputSet& in, const PlanOptions& options) {
  for (const FieldSetting& s : options.settings) set_plan_field(in, s.value);
}

// Why a listing has no places from the precise almanac: its GMT date is out of its years.
std::string no_precise_places(const PlanListing& p) {
  return "the precise almanac has no places for the GMT date " + gmt_date_text(p) + " (it covers " +
         std::to_string(ephemeris::kFirstYear) + " to " + std::to_string(ephemeris::kLastYear) + ")";
}

// The best sights of a listing, when asked for.
std::optional<BestSights> best_sights_of(const PlanListing& p, const PlanOptions& options) {
  if (options.best.count == 0) return std::nullopt;
  return choose_best_sights(p.list.listed(), options.best, sun_altitude(p));
}

const BestSights* or_null(const std::optional<BestSights>& best) { return best ? &*best : nullptr; }

// The files a listing reads: the saved inputs.
std::vector<std::string> read_files(const PlanOptions& options) {
  switch (options.saved) {
    case SavedInputs::None: return {};
    case SavedInputs::CurrentDirectory: return {kSavedInputsFileName};
    case SavedInputs::NamedFile: return {options.saved_file};
  }
  return {};
}

// The sky plot into its file, or to `out` for "-".
bool write_plot(const PlanOptions& options, const PlanListing& p, const BestSights* best, std::ostream& out,
                std::ostream& err) {
  const std::string& file = *options.plot;
  std::string svg;
  append_sky_plot_svg(svg, p, best);
  if (file == "-") {
    out.write(svg.data(), static_cast<std::streamsize>(svg.size()));
    return true;
  }
  return write_output_file("--plot", file, svg, read_files(options), err);
}

int plan_one(const PlanOptions& options, const InputSet& in, std::ostream& out, std::ostream& err) {
  if (options.sets(PlanField::Time) && time_base_is_twilight(in))
    return usage_error(err, "--time: " + time_needs_clock_base(in));
  const PlanListing listing = plan_listing(in, options.almanac);
  if (listing.list.almanac_status != ephemeris::AlmanacStatus::Ok)
    return usage_error(err, "--almanac precise: " + no_precise_places(listing));
  const std::optional<BestSights> best = best_sights_of(listing, options);
  if (options.plot) {
    if (!write_plot(options, listing, or_null(best), out, err)) return kPlotFailedStatus;
    if (*options.plot == "-") return 0;
  }
  ListingWriter writer(out, options.format, false);
  writer.begin(best.has_value());
  writer.write(listing, 0, or_null(best));
  writer.flush();
  return 0;
}

// Sets a batch row's fields over the options' inputs; the reason when one is refused.
std::string set_row_fields(InputSet& inputs, const PlanOptions& options, const BatchInput& batch,
                           const BatchRow& row) {
  bool time_given = options.sets(PlanField::Time);
  const std::span<const PlanFieldName* const> columns = batch.columns();
  for (size_t i = 0; i < columns.size(); ++i) {
    const std::string& field = row.fields[i];
    if (field.empty() || columns[i] == nullptr) continue;
    if (const auto refused = set_plan_field(inputs, columns[i]->field, field))
      return std::string(columns[i]->column) + " " + quoted_value(field) + ": " + *refused;
    time_given = time_given || columns[i]->field == PlanField::Time;
  }
  if (time_given && time_base_is_twilight(inputs)) return "time: " + time_needs_clock_base(inputs);
  return {};
}

int plan_batch(const PlanOptions& options, const InputSet& base, std::istream& in, std::ostream& out,
               std::ostream& err) {
  BatchInput batch;
  if (!batch.open(*options.batch, in, err)) return kUsageErrorStatus;
  if (!batch.names(PlanField::TimeBase) && options.sets(PlanField::Time) && time_base_is_twilight(base))
    return usage_error(err, "--time: " + time_needs_clock_base(base));

  const StopSignals stop;
  ListingWriter writer(out, options.format, true, batch.row_by_row());
  writer.begin(options.best.count != 0);
  bool bad_rows = false;
  BatchRow row;
  while (stop.received() == 0 && batch.next(row)) {
    InputSet inputs = base;
    const std::string why = !row.problem.empty() ? row.problem : set_row_fields(inputs, options, batch, row);
    if (!why.empty()) {
      err << "vormik: row " << row.number << ": " << why << '\n';
      bad_rows = true;
      continue;
    }
    const PlanListing listing = plan_listing(inputs, options.almanac);
    if (listing.list.almanac_status != ephemeris::AlmanacStatus::Ok) {
      err << "vormik: row " << row.number << ": " << no_precise_places(listing) << '\n';
      bad_rows = true;
      continue;
    }
    const std::optional<BestSights> best = best_sights_of(listing, options);
    writer.write(listing, row.number, or_null(best));
    if (!writer.writing()) break;  // a full disk: the rest would be lost as well
  }
  writer.flush();
  if (const int signal_number = stop.received()) {
    // A reader gone away (SIGPIPE) needs no telling.
    if (signal_number != SIGPIPE)
      err << "vormik: --batch: stopped by signal " << signal_number << " after row " << row.number << '\n';
    return kSignalStatusBase + signal_number;
  }
  return bad_rows ? kRowsRefusedStatus : 0;
}

}  // namespace

int run_plan(std::span<const std::string_view> args, std::istream& in, std::ostream& out, std::ostream& err) {
  const std::optional<PlanOptions> options = read_plan_options(args, err);
  if (!options) return kUsageErrorStatus;
  if (options->help) {
    write_plan_help(out);
    return 0;
  }
  InputSet inputs;
  if (!starting_inputs(*options, inputs, err)) return kUsageErrorStatus;
  apply(inputs, *options);
  if (options->batch) return plan_batch(*options, inputs, in, out, err);
  return plan_one(*options, inputs, out, err);
}

}  // namespace vormik
