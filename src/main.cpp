// The program on the user's terminal.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <string_view>
#include <vector>

#include "cli/command_line.h"
#include "cli/stdio_stream.h"
#include "ui/console.h"
#include "platform/cups_printer.h"
#include "ui/failures.h"
#include "app/program_flow.h"
#include "session/session_screen.h"
#include "platform/terminal_backend.h"

namespace {

constexpr int kUsageStatus = vormik::kUsageErrorStatus;

bool terminal_usable() {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    std::fputs("vormik: standard input and output must be a terminal\n", stderr);
    return false;
  }
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0' || std::strcmp(term, "dumb") == 0) {
    std::fputs("vormik: needs a full-screen terminal, but TERM is unset or \"dumb\"\n", stderr);
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // A file grown past the user's size limit (ulimit -f) fails its write with
  // EFBIG, which every writer reports and recovers from (a temporary file
  // removed, a sight kept as not logged), instead of ending the program then.
  std::signal(SIGXFSZ, SIG_IGN);
  vormik::ScreenStart start;
  if (argc > 1) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    vormik::DescriptorStream out(STDOUT_FILENO);
    vormik::StdioStream err(stderr);
    if (const auto status = vormik::run_command_line(args, out, err, start)) return *status;
  }
  if (!terminal_usable()) return kUsageStatus;
  std::unique_ptr<vormik::TerminalBackend> backend;
  try {
    backend = std::make_unique<vormik::TerminalBackend>(std::make_unique<vormik::CupsPrinter>());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vormik: %s\n", e.what());
    return kUsageStatus;
  }
  vormik::Console console(*backend);
  if (start.night) console.set_palette(vormik::Palette::Night);
  try {
    if (start.session) {
      const vormik::SessionOutcome outcome = vormik::run_session(console, *start.session);
      if (outcome.log_refused) {
        backend->finish_cleared();
        std::fprintf(stderr, "vormik: session: the sight log %s\n", outcome.log_refused->c_str());
        return kUsageStatus;
      }
      console.clear_screen();
      backend->finish(console.screen());
      return 0;
    }
    const int status = vormik::run_program(console);
    backend->finish(console.screen());
    return status;
  } catch (const vormik::ProgramEnd& end) {
    if (end.clear_screen) console.clear_screen();
    backend->finish(console.screen());
    return end.exit_status;
  } catch (const std::exception& e) {
    // A fault of the program (the run itself takes back only the printer's and
    // the saved file's failures): said on a restored terminal, status 1.
    backend->finish_cleared();
    std::fprintf(stderr, "vormik: %s\n", e.what());
  } catch (...) {
    backend->finish_cleared();
    std::fputs("vormik: unexpected failure\n", stderr);
  }
  return 1;
}
