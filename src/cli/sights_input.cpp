#include "cli/sights_input.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <utility>

#include "cli/command_line.h"
#include "cli/input_file.h"
#include "cli/option_value.h"
#include "notation/date_time_text.h"
#include "sight_fix/sight_from_dr.h"
#include "sight_log/log_file.h"
#include "sight_log/log_reading.h"
#include "sight_records/sights_header.h"

namespace vormik {

void refuse_sight(std::ostream& err, const InputSight& sight, std::string_view why) {
  if (sight.row > 0) err << "vormik: row " << sight.row << ": " << why << '\n';
  else err << "vormik: " << why << '\n';
}

void refuse_outside_almanac(std::ostream& err, const InputSight& sight) {
  refuse_sight(err, sight, "time \"" + iso_instant_text(sight.sight.time) + "\": outside the almanac, " +
                               std::to_string(ephemeris::kFirstYear) + " to " + std::to_string(ephemeris::kLastYear));
}

namespace {

// Why a row is refused, one line for each reason, without "vormik: row N: ".
std::vector<std::string> row_refusals(const SightRowResult& r, std::size_t columns) {
  switch (r.status) {
    case RowStatus::Ok:
    case RowStatus::Blank: break;
    case RowStatus::NotCsv: return {"not a CSV record (a quote out of place, or too many fields)"};
    case RowStatus::FieldCount:
      return {std::to_string(r.field_count) + " fields where the header names " + std::to_string(columns)};
    case RowStatus::BadFields: {
      std::vector<std::string> lines;
      for (const FieldRefusal& f : r.bad_fields)
        lines.push_back(std::string(f.column->name) + " " + quoted_value(f.value) + ": " +
                        column_refusal(*f.column, f.value));
      return lines;
    }
    case RowStatus::Missing:
      return {std::string(r.missing->name) + ": empty, and no " + r.missing->option() + " given"};
    case RowStatus::UpperLimb: return {"limb \"upper\": only the Sun and the Moon are observed by a limb"};
  }
  return {};
}

// The header's refusal as a usage error; `name` is the --sights file's, `read`
// the columns the command reads.
void refuse_header(std::ostream& err, const SightsHeader& header, const std::string& name, SightColumnSet read) {
  const std::string columns = sight_column_list(read);
  switch (header.status) {
    case HeaderStatus::Ok: break;
    case HeaderStatus::Blank:
      usage_error(err, "--sights " + quoted_value(name) + ": the first line must be a header naming the columns " +
                           columns);
      break;
    case HeaderStatus::TooManyColumns:
      usage_error(err, "--sights: the header must be a CSV record of up to " + std::to_string(kMaxHeaderColumns) +
                           " columns, some of " + columns);
      break;
    case HeaderStatus::NamedTwice:
      usage_error(err, "--sights: the column " + quoted_value(header.name) + " is named twice in the header");
      break;
    case HeaderStatus::MissingColumn:
      usage_error(err, "--sights: the header names no " + header.name + " column and --" + header.name +
                           " is not given");
      break;
  }
}

// The rest of a sight log whose first line is `first`, read as it stands:
// each sight as its last record has it, those switched off left out; its
// last dead reckoning. False when it is larger than a log may be.
bool read_sight_log(BatchLineReader& reader, std::string_view first, std::vector<InputSight>& sights,
                    bool& refused, std::optional<reduction::DeadReckoning>& logged_dr, std::ostream& err) {
  std::string text = std::string(first) + "\n";
  std::string_view line;
  bool too_long = false;
  // A line too long for the reader stands as a blank one, so that the lines
  // keep their numbers, and is told with the log's own refusals.
  std::vector<long long> too_long_lines;
  for (long long number = 2; reader.next(line, too_long); ++number) {
    if (too_long) too_long_lines.push_back(number);
    if (text.size() + line.size() >= sight_log::kMaxLogBytes) return false;
    (text += line) += '\n';
  }
  sight_log::LogReading log = sight_log::read_log(text);
  for (const long long number : too_long_lines)
    log.problems.push_back({number, "longer than " + std::to_string(sight_log::kMaxLogLineBytes) + " bytes"});
  std::stable_sort(log.problems.begin(), log.problems.end(),
                   [](const sight_log::LogProblem& a, const sight_log::LogProblem& b) { return a.line < b.line; });
  for (const sight_log::LogProblem& p : log.problems) {
    err << "vormik: line " << p.line << ": " << p.why << '\n';
    refused = true;
  }
  for (const sight_log::SightRecord& r : log.sights) {
    if (r.status != sight_log::SightStatus::Taken) continue;
    InputSight& sight = sights.emplace_back();
    sight.row = r.number;
    sight.sight = r.sight;
  }
  logged_dr = sight_log::logged_track(log);
  return true;
}

}  // namespace

bool SightsSource::open(const SightsOptions& options, std::istream& in, std::ostream& err) {
  if (!options.sights_file) {
    SightFieldValues v = options.given;
    if (!v.body) v.body = kUnknownBody;
    const SightRowResult sight = sight_of_values(v, 0);
    if (sight.status != RowStatus::Ok) {
      usage_error(err, row_refusals(sight, 0).front());
      return false;
    }
    whole_.push_back(sight.sight);
    return true;
  }
  const std::string& name = *options.sights_file;
  std::streambuf* source = in.rdbuf();
  if (name != "-") {
    std::error_code ec;
    if (std::filesystem::is_directory(name, ec)) {
      usage_error(err, "--sights " + quoted_value(name) + ": " + unreadable_file_text(name));
      return false;
    }
    file_ = std::make_unique<std::ifstream>(name, std::ios::binary);
    if (!*file_) {
      usage_error(err, "--sights " + quoted_value(name) + ": " + unreadable_file_text(name));
      return false;
    }
    source = file_->rdbuf();
  }
  if (source == nullptr) {
    usage_error(err, "--sights -: no standard input");
    return false;
  }
  name_ = name;
  reader_.emplace(*source, kMaxSightsBytes);
  std::string_view line;
  bool too_long = false;
  if (reader_->next(line, too_long) && !too_long && sight_log::is_sight_log(line)) {
    if (!read_sight_log(*reader_, line, whole_, rows_refused_, logged_dr_, err)) {
      usage_error(err, "--sights " + quoted_value(name) + ": a sight log larger than " +
                           std::to_string(sight_log::kMaxLogBytes / (1024 * 1024)) + " MB");
      return false;
    }
    reader_.reset();
    return true;
  }
  // No line at all, or one too long to be read, is no header either.
  SightsHeader header{HeaderStatus::Blank, {}, {}};
  if (!line.empty() && !too_long) header = read_sights_header(line, options.given, options.columns);
  if (header.status != HeaderStatus::Ok) {
    refuse_header(err, header, name, options.columns);
    return false;
  }
  if (!header.passed_over.empty()) {
    std::string names;
    for (const std::string& n : header.passed_over) names += (names.empty() ? "" : ", ") + quoted_value(n);
    err << "vormik: --sights: ignoring the column" << (header.passed_over.size() > 1 ? "s " : " ") << names
        << "; the columns " << options.command << " reads are " << sight_column_list(options.columns) << '\n';
  }
  columns_ = header.columns.size();
  rows_.emplace(std::move(header.columns), options.given);
  return true;
}

bool SightsSource::next(InputSight& sight, std::ostream& err) {
  if (!reader_) {
    if (next_whole_ >= whole_.size()) return false;
    sight = whole_[next_whole_++];
    return true;
  }
  std::string_view line;
  bool too_long = false;
  while (reader_->next(line, too_long)) {
    ++row_;
    const auto refuse = [&](const std::string& why) {
      err << "vormik: row " << row_ << ": " << why << '\n';
      rows_refused_ = true;
    };
    std::optional<SightRowResult> read;
    if (!too_long) {
      read = rows_->read(line, row_);
      if (read->status == RowStatus::Blank) continue;
    }
    // Refused rows count too: a stream of rubbish ends as a long file does.
    if (rows_counted_ >= kMaxSights) {
      refuse("more than " + std::to_string(kMaxSights) + " rows; this row and the rest are not read");
      break;
    }
    ++rows_counted_;
    if (too_long) {
      refuse("longer than " + std::to_string(kMaxBatchLineBytes) + " bytes");
      continue;
    }
    if (read->status != RowStatus::Ok) {
      for (const std::string& why : row_refusals(*read, columns_)) refuse(why);
      continue;
    }
    sight = read->sight;
    return true;
  }
  if (reader_->over_limit()) {
    err << "vormik: --sights " << quoted_value(name_) << ": larger than " << kMaxSightsBytes / (1024 * 1024)
        << " MB; the rest is not read\n";
    rows_refused_ = true;
  }
  reader_.reset();
  return false;
}

LoadedSights read_all_sights(SightsSource& source, std::ostream& err) {
  LoadedSights loaded;
  InputSight sight;
  while (source.next(sight, err)) loaded.sights.push_back(sight);
  loaded.rows_refused = source.rows_refused();
  loaded.logged_dr = source.logged_dr();
  return loaded;
}

std::optional<LoadedSights> load_sights(const SightsOptions& options, std::istream& in, std::ostream& err) {
  SightsSource source;
  if (!source.open(options, in, err)) return std::nullopt;
  return read_all_sights(source, err);
}

reduction::DeadReckoning dead_reckoning(const SightsOptions& options, std::span<const InputSight> sights) {
  reduction::DeadReckoning dr =
      given_dead_reckoning({options.lat_deg.value_or(0), options.lon_deg.value_or(0)}, options.dr_time,
                           {options.course_deg, options.speed_kn},
                           sights.empty() ? std::nullopt : std::optional(sights.front().sight.time));
  dr.changes = options.dr_changes;
  return dr;
}

std::optional<reduction::SightAlmanac> named_sight_almanac(const InputSight& input, double dut1_s,
                                                           std::string_view why_unknown, std::ostream& err) {
  const SightAlmanacResult found = sight_almanac(input.sight, dut1_s);
  switch (found.status) {
    case SightAlmanacStatus::Ok: return found.almanac;
    case SightAlmanacStatus::UnknownBody: refuse_sight(err, input, why_unknown); break;
    case SightAlmanacStatus::OutsideAlmanac: refuse_outside_almanac(err, input); break;
  }
  return std::nullopt;
}

}  // namespace vormik
