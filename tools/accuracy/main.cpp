// vormik_accuracy: measures the almanac against the Swiss Ephemeris and prints
// the tables as Markdown, optionally also into a file.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "measurement.h"
#include "report.h"

namespace {

constexpr const char* kUsage =
    "usage: vormik_accuracy [--samples N] [--cross-check N] [--seed N] [--markdown FILE] [--ephemeris DIR]\n"
    "  --samples N      random instants, each with a random observer (default 3000, at most 1000000)\n"
    "  --cross-check N  of those, how many the second reference checks (default 300)\n"
    "  --seed N         seed of the random instants (default 1988)\n"
    "  --markdown FILE  also write the tables to FILE\n"
    "  --ephemeris DIR  the Swiss Ephemeris files and sefstars.txt (default " VORMIK_EPHE_DIR ")\n";

// A whole number within [low, high] that is the whole argument.
bool parse_count(std::string_view text, unsigned long long low, unsigned long long high, unsigned long long& out) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size() && out >= low && out <= high;
}

}  // namespace

int main(int argc, char** argv) {
  accuracy::Options options;
  options.ephemeris_dir = VORMIK_EPHE_DIR;
  options.python = VORMIK_PYTHON;
  options.cross_check_script = VORMIK_CROSS_CHECK_SCRIPT;
  std::string markdown_path;
  for (int i = 1; i < argc; ++i) {
    const std::string_view flag = argv[i];
    if (flag == "--help" || flag == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (i + 1 >= argc) {
      std::fprintf(stderr, "vormik_accuracy: %s needs a value\n%s", argv[i], kUsage);
      return 2;
    }
    const std::string_view value = argv[++i];
    unsigned long long n = 0;
    bool ok = true;
    if (flag == "--samples") {
      ok = parse_count(value, 1, 1000000, n);
      options.samples = static_cast<long>(n);
    } else if (flag == "--cross-check") {
      ok = parse_count(value, 0, 1000000, n);
      options.cross_check_samples = static_cast<long>(n);
    } else if (flag == "--seed") {
      ok = parse_count(value, 0, UINT64_MAX, n);
      options.seed = n;
    } else if (flag == "--markdown") {
      markdown_path = value;
    } else if (flag == "--ephemeris") {
      options.ephemeris_dir = value;
    } else {
      ok = false;
    }
    if (!ok) {
      std::fprintf(stderr, "vormik_accuracy: bad %s %s\n%s", argv[i - 1], argv[i], kUsage);
      return 2;
    }
  }
  try {
    const std::string report = accuracy::markdown_report(accuracy::measure(options));
    std::fputs(report.c_str(), stdout);
    if (!markdown_path.empty()) {
      std::ofstream file(markdown_path);
      file << report;
      if (!file.flush()) {
        std::fprintf(stderr, "vormik_accuracy: cannot write %s\n", markdown_path.c_str());
        return 1;
      }
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vormik_accuracy: %s\n", e.what());
    return 1;
  }
  return 0;
}
