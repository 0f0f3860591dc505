#include "cli/reduce_command.h"

#include <signal.h>

#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/dr_carry_refusal.h"
#include "cli/json_writer.h"
#include "cli/output_values.h"
#include "cli/reduced_record.h"
#include "cli/sights_command.h"
#include "cli/sights_reckoning.h"
#include "cli/stop_signals.h"
#include "notation/angle_text.h"
#include "notation/date_time_text.h"
#include "reduction/assumed_position.h"
#include "reduction/dead_reckoning.h"
#include "sight_fix/fix_report.h"
#include "sight_fix/sight_from_dr.h"
#include "sight_fix/sight_latitudes.h"

namespace vormik {
namespace {

// The DR the stream gave, before the sights: "DR from NMEA  38° 35.3′ N
// 009° 25.1′ W at 2026-03-15T19:18:30Z, course 250° at 6.0 knots".
void append_nmea_dr_line(std::string& out, const reduction::DeadReckoning& dr) {
  out += "DR from NMEA  " + fix_position_text(dr.position) + " at " + iso_instant_text(dr.time) + ", " +
         (dr.motion.speed_kn > 0 ? course_speed_text(dr.motion) : std::string("still")) +
         "\n\n";
}

// The DR the sights were reduced from, and where it came from; null without a sight.
void append_dr_json(JsonWriter& j, const std::optional<SightsReckoning>& known) {
  j.key("dr");
  if (!known) {
    j.null();
    return;
  }
  const SightsReckoning& reckoning = *known;
  j.begin_object();
  j.key("lat").number(reckoning.dr.position.lat_deg);
  j.key("lon").number(longitude_number(reckoning.dr.position.lon_deg));
  j.key("time").string(iso_instant_text(reckoning.dr.time));
  j.key("course").number(reckoning.dr.motion.course_deg);
  j.key("speed_kn").number(reckoning.dr.motion.speed_kn);
  j.key("source").string(reckoning.from_nmea ? "nmea" : "options");
  j.end_object();
}

constexpr SightsCommand kReduce{
    "reduce", kReduceCommand, kTextCsvJson, true,
    "Usage: vormik reduce --lat LAT --lon LON --sights FILE [OPTION]...\n"
    "       vormik reduce --lat LAT --lon LON --body NAME --time TIME --hs ANGLE\n"
    "       vormik reduce --nmea SOURCE --sights FILE [OPTION]...\n"
    "       vormik reduce --sights LOG [OPTION]...  (the DR from its # dr lines)\n"
    "Reduces each sight from the DR at its time, step by step: Hs, IC, dip, Ha,\n"
    "refraction, semi-diameter, parallax, phase, Ho; GHA, Dec, LHA, Hc, Zn and the\n"
    "intercept; beside it the Hs that vormik plan --almanac precise predicts; the\n"
    "latitude by meridian altitude of a Sun sight near noon, and the latitude by\n"
    "Polaris exactly and by the printed almanac's Polaris table.\n",
    "Each sight's record is written as soon as it is reduced.\n"
    "\n"
    "Exit status: 0; 1 when some sights were refused (each told on standard error,\n"
    "the others reduced), when --nmea gives no DR, or when the output cannot be\n"
    "written; 2 for a refused option, with nothing on standard output; 128+n when\n"
    "stopped by signal n (SIGTERM 143, SIGHUP 129, SIGINT 130, SIGPIPE 141) after\n"
    "the record it was on.\n"};

// The records in the chosen format, each handed to the output in one write as
// soon as it is reduced: the output holds whole records whenever it stops.
class RecordWriter {
 public:
  RecordWriter(std::ostream& out, Format format) : out_(out), format_(format) {}

  // What stands before the records: the CSV header, the JSON's opening, the
  // NMEA's DR line of the text; once.
  void begin(const SightsReckoning* nmea) {
    if (begun_) return;
    begun_ = true;
    if (format_ == Format::Csv) append_reduced_csv_header(text_);
    if (format_ == Format::Json) text_ += "{\"sights\":[";
    if (format_ == Format::Text && nmea != nullptr) append_nmea_dr_line(text_, nmea->dr);
    hand_over();
  }

  void write(const ReducedRecord& record) {
    ++count_;
    switch (format_) {
      case Format::Text:
        if (count_ > 1) text_ += '\n';
        append_reduced_text(text_, record, count_);
        break;
      case Format::Csv: append_reduced_csv(text_, record); break;
      case Format::Json: {
        if (count_ > 1) text_ += ',';
        JsonWriter j(text_);
        append_reduced_json(j, record);
        break;
      }
      case Format::Gpx: break;
    }
    hand_over();
  }

  // What closes the records: the JSON's DR and its end.
  void end(const std::optional<SightsReckoning>& reckoning) {
    begin(nullptr);
    if (format_ != Format::Json) return;
    text_ += ']';
    JsonWriter j(text_);
    j.resume_object();
    append_dr_json(j, reckoning);
    text_ += "}\n";
    hand_over();
  }

  bool writing() const { return static_cast<bool>(out_); }

 private:
  void hand_over() {
    out_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
    out_.flush();
    text_.clear();
  }

  std::ostream& out_;
  Format format_;
  std::size_t count_ = 0;
  std::string text_;
  bool begun_ = false;
};

}  // namespace

int run_reduce(std::span<const std::string_view> args, std::istream& in, std::ostream& out, std::ostream& err) {
  // What is told before the DR is known to hold (a column passed over, the
  // rows refused): a refusal of the DR is then told alone.
  HeldMessages messages(err);
  OpenedSights opened = open_sights(kReduce, args, in, out, messages.stream());
  if (opened.done) return *opened.done;
  const SightsOptions& options = opened.options;
  SightsSource& source = opened.source;
  const StopSignals stop;
  RecordWriter writer(out, options.format);
  // The stream's DR stands at the earliest sight, which only all of them tell;
  // the options' holds from the first sight's time, and each sight is reduced
  // as soon as it is read.
  std::vector<InputSight> held;
  std::optional<SightsReckoning> reckoning;
  // Without a sight there is no instant to reckon at, nor a stream to read.
  if (options.nmea) {
    held = read_all_sights(source, messages.stream()).sights;
    if (!held.empty()) {
      reckoning = sights_dead_reckoning(options, held, std::nullopt, messages.stream());
      if (reckoning->failed) return *reckoning->failed;
      const DrOrigin origin = dr_origin(options, reckoning->dr, true);
      if (const auto far = far_dr_refusal("reduce", origin, reckoning->dr, held)) return messages.refuse(*far);
    }
    messages.release();
    writer.begin(reckoning ? &*reckoning : nullptr);
  }
  bool refused = false;
  PolarisTables polaris_tables;
  std::size_t next_held = 0;
  long long last_row = 0;
  bool any_sight = false;
  InputSight input;
  while (stop.received() == 0 && writer.writing() &&
         (options.nmea ? next_held < held.size() : source.next(input, reckoning ? err : messages.stream()))) {
    if (options.nmea) input = held[next_held++];
    any_sight = true;
    last_row = input.row;
    if (!reckoning) {
      // Nothing is written before the first sight's DR is known to hold.
      reckoning = sights_dead_reckoning(options, std::span(&input, 1), std::nullopt, messages.stream());
      const DrOrigin origin = dr_origin(options, reckoning->dr, false);
      if (const auto far = far_dr_refusal("reduce", origin, reckoning->dr, input.sight.time,
                                          options.sights_file ? "the first sight" : "the sight"))
        return messages.refuse(*far);
      messages.release();
      writer.begin(nullptr);
    } else if (const std::optional<std::string> far = far_sight_reason(reckoning->dr, input.sight.time)) {
      refuse_sight(err, input, *far);
      refused = true;
      continue;
    }
    const std::optional<reduction::SightAlmanac> almanac = named_sight_almanac(
        input, options.dut1_s, "body \"?\": an unknown body is for vormik identify to name", err);
    if (!almanac) {
      refused = true;
      continue;
    }
    const PlacedSight placed{input.sight, *almanac};
    const SightFromDr reduced = reduce_from_dr(placed, reckoning->dr);
    ReducedRecord record{&input, reduced, hs_minus_planned_arcmin(placed, reduced),
                         std::fabs(reduced.reduced.intercept_nm) > options.max_intercept_nm,
                         sight_latitudes(placed, reduced, polaris_tables), std::nullopt};
    if (options.assumed) {
      const reduction::GeoPosition ap = reduction::assumed_position(reduced.dr, almanac->body.gha_deg);
      record.assumed = FromAssumed{ap, reduction::reduce_sight(input.sight, ap, *almanac)};
    }
    writer.write(record);
  }
  messages.release();  // the rows refused of a file without a sight
  if (const int signal_number = stop.received()) {
    // A reader gone away (SIGPIPE) needs no telling, nor anything more written.
    if (signal_number != SIGPIPE) {
      writer.end(reckoning);
      err << "vormik: --sights: stopped by signal " << signal_number << " after row " << last_row << '\n';
    }
    return kSignalStatusBase + signal_number;
  }
  writer.end(reckoning);
  // A file of no sight (its header alone) is answered with nothing: said so.
  if (!any_sight && !source.rows_refused()) err << "vormik: reduce: the sights file holds no sight\n";
  return refused || source.rows_refused() ? kRowsRefusedStatus : 0;
}

}  // namespace vormik
