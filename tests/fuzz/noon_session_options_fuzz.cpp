// `vormik noon` and `vormik session` read their options (and noon a sights
// file) from outside. Any bytes: no crash, no hang, an exit status of 0, 1
// or 2, a usage error one line with nothing on standard output; a session
// that would start does so from a DR, an observer and bodies within their
// ranges.
//
// The first byte chooses: even, the rest is a sights file on standard input
// for noon; 1 mod 4, a list of noon's arguments split at NUL bytes after a DR
// and a date; 3 mod 4, the same for the session's. Neither a file nor the
// network is read from here: arguments naming --sights, --nmea or --log are
// passed over.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_line.h"
#include "cli/session_command.h"
#include "ephemeris/sky_bodies.h"
#include "fuzz_support.h"

using namespace vormik;

namespace {

constexpr std::size_t kMostArguments = 24;

void check(const std::optional<int>& status, const std::string& out, const std::string& err) {
  if (status && *status != 0 && *status != 1 && *status != kUsageErrorStatus) fuzz::fail("a status other than 0, 1 or 2");
  if (status != kUsageErrorStatus) return;
  if (!out.empty()) fuzz::fail("a usage error wrote to standard output");
  if (err.find('\n') + 1 != err.size()) fuzz::fail("a usage error is not one line");
}

// The arguments after `args`, split at NUL; false when one of them would read
// a file or the network.
bool split_arguments(std::string_view data, std::vector<std::string_view>& args) {
  while (!data.empty() && args.size() < kMostArguments) {
    const size_t nul = data.find('\0');
    args.push_back(data.substr(0, nul));
    data = nul == std::string_view::npos ? std::string_view{} : data.substr(nul + 1);
  }
  for (const std::string_view a : args)
    if (a.starts_with("--sights") || a.starts_with("--nmea") || a.starts_with("--log")) return false;
  return true;
}

void run_noon_options(std::string_view data) {
  std::vector<std::string_view> args = {"noon", "--lat", "39N00", "--lon", "8W42", "--date", "2026-03-15"};
  if (!split_arguments(data, args)) return;
  std::istringstream in;
  std::ostringstream out, err;
  check(run_command_line(args, in, out, err), out.str(), err.str());
}

void run_noon_sights(std::string_view data) {
  const std::vector<std::string_view> args = {"noon", "--sights", "-", "--lat", "39N00", "--lon", "8W42",
                                              "--dr-time", "2026-03-15T10:00:00Z", "--course", "250", "--speed", "6"};
  std::istringstream in{std::string(data)};
  std::ostringstream out, err;
  check(run_command_line(args, in, out, err), out.str(), err.str());
}

void run_session_options(std::string_view data) {
  std::vector<std::string_view> args = {"--lat", "38N40", "--lon", "9W20"};
  if (!split_arguments(data, args)) return;
  std::ostringstream out, err;
  sight_log::SessionSetup setup;
  bool night = false;
  const auto status = read_session_command(args, out, err, setup, night, {2026, 12, 20, 18, 30, 0});
  check(status, out.str(), err.str());
  if (status) return;
  const auto within = [](double v, double low, double high) { return v >= low && v <= high; };
  const sight_log::ObserverSettings& o = setup.observer;
  if (!within(setup.dr.position.lat_deg, -90, 90) || !within(setup.dr.position.lon_deg, -180, 180) ||
      !within(setup.dr.motion.course_deg, 0, 360) || !within(setup.dr.motion.speed_kn, 0, 100))
    fuzz::fail("a session's DR out of its ranges");
  if (!within(o.height_of_eye_m, 0, 100) || !within(o.index_correction_arcmin, -60, 60) ||
      !within(o.temperature_c, -60, 60) || !within(o.pressure_hpa, 800, 1100))
    fuzz::fail("a session's observer out of its ranges");
  for (const int body : setup.bodies)
    if (body < 0 || body >= ephemeris::kSkyBodyCount) fuzz::fail("a session's body out of the listing");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view data(reinterpret_cast<const char*>(bytes) + 1, size - 1);
  if (bytes[0] % 2 == 0) run_noon_sights(data);
  else if (bytes[0] % 4 == 1) run_noon_options(data);
  else run_session_options(data);
  return 0;
}
