// `vormik reduce` and `vormik identify` read a sights file and their options
// from outside. Any bytes at all: no crash, no hang, every data row either
// used or told (by its row number), a usage error one line with nothing on
// standard output.
//
// The first byte chooses: even, the rest is a sights file on standard input
// (reduced as JSON, each used row a {"row":N …}); odd, the rest is a list of
// arguments split at NUL bytes after "reduce" or "identify" and a DR.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/batch_reader.h"
#include "cli/command_line.h"
#include "sight_log/log_reading.h"
#include "fuzz_support.h"
#include "sight_log/log_reading.h"

using namespace vormik;

namespace {

void check_usage_error(const std::optional<int>& status, const std::string& out, const std::string& err) {
  if (status != kUsageErrorStatus) return;
  if (!out.empty()) fuzz::fail("a usage error wrote to standard output");
  if (err.find('\n') + 1 != err.size()) fuzz::fail("a usage error is not one line");
}

void run_options(std::string_view data, bool identify) {
  std::vector<std::string_view> args = {identify ? "identify" : "reduce", "--lat", "38N40", "--lon", "9W20"};
  while (!data.empty() && args.size() < 24) {
    const size_t nul = data.find('\0');
    args.push_back(data.substr(0, nul));
    data = nul == std::string_view::npos ? std::string_view{} : data.substr(nul + 1);
  }
  for (const std::string_view a : args) {
    if (a.starts_with("--sights")) return;  // files are the other half's business
    if (a.starts_with("--nmea")) return;  // neither the network nor another file is read from here
  }
  std::istringstream in;
  std::ostringstream out, err;
  const auto status = run_command_line(args, in, out, err);
  if (status != 0 && status != 1 && status != kUsageErrorStatus) fuzz::fail("a status other than 0, 1 or 2");
  check_usage_error(status, out.str(), err.str());
}

// The row numbers after `prefix` wherever it stands in the JSON (a field's
// value cannot hold it there: its quotes are escaped).
std::set<long long> rows_after(const std::string& text, std::string_view prefix) {
  std::set<long long> rows;
  for (size_t at = text.find(prefix); at != std::string::npos; at = text.find(prefix, at + 1))
    rows.insert(std::atoll(text.c_str() + at + prefix.size()));
  return rows;
}

// The row numbers of the lines that begin with `prefix`: a refusal echoes the
// field's value, which may hold the prefix itself further along the line.
std::set<long long> rows_of_lines(const std::string& text, std::string_view prefix) {
  std::set<long long> rows;
  for (size_t start = 0; start < text.size();) {
    if (std::string_view(text).substr(start).starts_with(prefix))
      rows.insert(std::atoll(text.c_str() + start + prefix.size()));
    const size_t newline = text.find('\n', start);
    if (newline == std::string::npos) break;
    start = newline + 1;
  }
  return rows;
}

void run_sights(std::string_view data) {
  const std::vector<std::string_view> args = {"reduce", "--sights", "-", "--lat", "38N40", "--lon", "9W20",
                                              "--format", "json"};
  std::istringstream in{std::string(data)};
  std::ostringstream out, err;
  const auto status = run_command_line(args, in, out, err);
  check_usage_error(status, out.str(), err.str());
  if (status == kUsageErrorStatus) return;
  if (status != 0 && status != 1) fuzz::fail("a sights file ended with a status other than 0, 1 or 2");
  std::string_view body = data;
  if (body.starts_with("\xEF\xBB\xBF")) body.remove_prefix(3);
  if (sight_log::is_sight_log(body)) {
    // A sight log tells of a line that is no record by its line in the file,
    // and numbers its sights itself.
    const std::set<long long> told = rows_of_lines(err.str(), "vormik: line ");
    if ((status == 1) != !told.empty()) fuzz::fail("the exit status does not tell of the refused log lines");
    const long long lines = static_cast<long long>(std::count(data.begin(), data.end(), '\n')) + 1;
    for (const long long line : told)
      if (line < 2 || line > lines) fuzz::fail("a refused log line that the log does not have");
    return;
  }
  const std::set<long long> used = rows_after(out.str(), "{\"row\":");
  const std::set<long long> told = rows_of_lines(err.str(), "vormik: row ");
  for (const long long r : used)
    if (told.count(r)) fuzz::fail("a row was both used and refused");
  // A sight log tells its lines that are no record by line, and its sights by number.
  const std::string_view unmarked = data.starts_with("\xEF\xBB\xBF") ? data.substr(3) : data;
  if (sight_log::is_sight_log(unmarked.substr(0, unmarked.find('\n')))) {
    const bool left_out = err.str().find("vormik: line ") != std::string::npos || !told.empty();
    if ((status == 1) != left_out) fuzz::fail("the exit status does not tell of a log's lines or sights left out");
    return;
  }
  if ((status == 1) != !told.empty()) fuzz::fail("the exit status does not tell of the refused rows");
  // Every line that is not blank after the header is used or told.
  long long row = 0;  // the header's; the first data row is 1
  while (!body.empty()) {
    const size_t newline = body.find('\n');
    std::string_view line = body.substr(0, newline);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const bool blank = line.size() <= kMaxBatchLineBytes && line.find_first_not_of(" \t") == std::string_view::npos;
    if (row >= 1 && !blank && !used.count(row) && !told.count(row)) fuzz::fail("a row was neither used nor told");
    ++row;
    body = newline == std::string_view::npos ? std::string_view{} : body.substr(newline + 1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view data(reinterpret_cast<const char*>(bytes) + 1, size - 1);
  if (bytes[0] % 2 == 0) run_sights(data);
  else run_options(data, bytes[0] % 4 == 3);
  return 0;
}
