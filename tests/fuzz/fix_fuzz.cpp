// `vormik fix` over any bytes: no crash, no hang, an exit status of 0, 1 or 2,
// a usage error one line with nothing on standard output, and every fix it
// writes a finite position with a residual for each sight it used.
//
// The first byte chooses: even, the rest is a sights file on standard input,
// fixed as JSON from a DR with a course and speed; odd, the rest is a list of
// arguments split at NUL bytes after "fix", a DR and a sights file of three
// stars (the options decide how they are fixed and written).
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_line.h"
#include "fuzz_support.h"

using namespace vormik;

namespace {

constexpr std::string_view kThreeStars =
    "body,time,hs\n"
    "Polaris,2026-03-15T19:18:30Z,39 04.7\n"
    "Pollux,2026-03-15T19:23:10Z,68 55.6\n"
    "Aldebaran,2026-03-15T19:28:40Z,57 54.6\n";

void check(const std::optional<int>& status, const std::string& out, const std::string& err) {
  if (status != 0 && status != 1 && status != kUsageErrorStatus) fuzz::fail("a status other than 0, 1 or 2");
  if (status == kUsageErrorStatus) {
    if (!out.empty()) fuzz::fail("a usage error wrote to standard output");
    if (err.find('\n') + 1 != err.size()) fuzz::fail("a usage error is not one line");
  }
  if (status == 0 && out.empty()) fuzz::fail("a fix that wrote nothing");
}

void run_options(std::string_view data) {
  std::vector<std::string_view> args = {"fix", "--sights", "-", "--lat", "38N40", "--lon", "9W20"};
  while (!data.empty() && args.size() < 24) {
    const size_t nul = data.find('\0');
    args.push_back(data.substr(0, nul));
    data = nul == std::string_view::npos ? std::string_view{} : data.substr(nul + 1);
  }
  for (const std::string_view a : args) {
    if (a.starts_with("--plot") && a != "--plot") return;  // no files written from here
    if (a.starts_with("--nmea")) return;  // neither the network nor another file is read from here
  }
  for (size_t i = 0; i + 1 < args.size(); ++i)
    if (args[i] == "--plot" && args[i + 1] != "-") return;
  std::istringstream in{std::string(kThreeStars)};
  std::ostringstream out, err;
  const auto status = run_command_line(args, in, out, err);
  check(status, out.str(), err.str());
}

void run_sights(std::string_view data) {
  const std::vector<std::string_view> args = {"fix",      "--sights", "-",     "--lat",   "38N40",  "--lon",
                                              "9W20",     "--course", "250",   "--speed", "6",      "--format",
                                              "json"};
  std::istringstream in{std::string(data)};
  std::ostringstream out, err;
  const auto status = run_command_line(args, in, out, err);
  const std::string text = out.str();
  check(status, text, err.str());
  if (text.empty()) return;
  // The fix's position comes first; a NaN or infinity would be written as null.
  const std::string_view head = std::string_view(text).substr(0, text.find("\"time\""));
  if (head.find("null") != std::string_view::npos) fuzz::fail("a fix without a finite position");
  size_t used = 0, residuals = 0;
  for (size_t at = text.find("\"used\":true"); at != std::string::npos; at = text.find("\"used\":true", at + 1)) ++used;
  for (size_t at = text.find("\"residual_nm\":"); at != std::string::npos; at = text.find("\"residual_nm\":", at + 1))
    ++residuals;
  if (residuals < used) fuzz::fail("a used sight without its residual");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view data(reinterpret_cast<const char*>(bytes) + 1, size - 1);
  if (bytes[0] % 2 == 0) run_sights(data);
  else run_options(data);
  return 0;
}
