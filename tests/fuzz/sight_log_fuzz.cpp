// A sight log of any bytes, as the session resumes it and as the commands
// read it: no crash, no hang; every refused line told by a line number the
// file has, with a message that nothing in it can steer a terminal; the
// sights by number, each once; each sight written back as the session writes
// it reads again as the same sight. Opened as a log, a file that is no log
// (its first line not the title) is refused and left as it was; a log is
// only ever ended with a line feed.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "reduction/dead_reckoning.h"
#include "sight_log/log_file.h"
#include "sight_log/log_reading.h"
#include "sight_log/log_records.h"
#include "support/temp_directory.h"

using namespace vormik;
using namespace vormik::sight_log;

namespace {

constexpr std::size_t kLongestMessage = 400;

void check_problems(const LogReading& r, std::string_view text) {
  const long long lines = static_cast<long long>(std::count(text.begin(), text.end(), '\n')) +
                          (text.empty() || text.back() == '\n' ? 0 : 1);
  for (const LogProblem& p : r.problems) {
    if (p.line < 1 || p.line > lines) fuzz::fail("a problem told on a line the log has not");
    if (p.why.size() > kLongestMessage) fuzz::fail("a problem's message is not cut short");
    for (const char c : p.why)
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) fuzz::fail("a control character in a message");
  }
}

void check_sights(const LogReading& r) {
  for (std::size_t i = 0; i < r.sights.size(); ++i) {
    const SightRecord& s = r.sights[i];
    if (s.number < 1 || (i > 0 && r.sights[i - 1].number >= s.number)) fuzz::fail("the sights not by number, once");
    if (!(s.sight.hs_deg >= 0 && s.sight.hs_deg <= 90)) fuzz::fail("an Hs out of its range");
    // Written back as the session writes a sight, read again.
    const DrRecord dr{s.sight.time, {0, 0}, {0, 0}};
    const LogReading again = read_log(opening_lines(dr) + sight_line(s));
    if (!again.problems.empty() || again.sights.size() != 1) fuzz::fail("a sight written back is refused");
    const SightRecord& t = again.sights.front();
    const double seconds = reduction::seconds_between(t.sight.time, s.sight.time);
    if (t.number != s.number || t.status != s.status || t.sight.body != s.sight.body ||
        t.sight.limb != s.sight.limb || t.sight.hs_deg != s.sight.hs_deg || std::fabs(seconds) > 0.1 ||
        t.sight.height_of_eye_m != s.sight.height_of_eye_m ||
        t.sight.index_correction_arcmin != s.sight.index_correction_arcmin ||
        t.sight.temperature_c != s.sight.temperature_c || t.sight.pressure_hpa != s.sight.pressure_hpa)
      fuzz::fail("a sight written back reads as another");
  }
}

void check_opening(std::string_view text) {
  const std::filesystem::path path = fuzz::private_directory() / "log.csv";
  testing::write_bytes(path, std::string(text));
  std::string why;
  const auto log = LogFile::open(path, why);
  const bool is_log = text.empty() || is_sight_log(text.substr(0, text.find('\n')));
  if (log.has_value() != is_log) fuzz::fail("a log refused, or a file that is no log opened");
  const std::string after = testing::read_bytes(path);
  const bool ended = !text.empty() && text.back() != '\n';
  if (after != std::string(text) + (log && ended ? "\n" : "")) fuzz::fail("opening changed the file");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const LogReading r = read_log(text);
  check_problems(r, text);
  check_sights(r);
  (void)logged_track(r);
  if (size <= kMaxLogBytes) check_opening(text);
  return 0;
}
