// The sight session on the headless console, driven by a key sequence decoded
// as program_keys_fuzz decodes it (marks, readings, typed times, settings,
// the sheet, help, switch-offs), with the disk failing now and then. After
// every key the cursor must be on the screen and the stack must not grow
// without bound; after the run the log must hold whole lines only, every one
// of them a line its own reader takes: nothing a session writes is refused
// when it resumes.
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "fuzz_support.h"
#include "key_decoder.h"
#include "session/session_screen.h"
#include "sight_log/log_reading.h"
#include "support/headless_backend.h"
#include "support/temp_directory.h"
#include "ui/failures.h"

using namespace vormik;

namespace {

constexpr std::size_t kMaxKeys = 400;
constexpr std::uintptr_t kMaxStackBytes = 256 * 1024;

std::uintptr_t stack_address() { return reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0)); }

void check_cursor(const Console& console) {
  const int row = console.cursor_row(), col = console.cursor_col();
  if (row < 1 || row > kRows || col < 1 || col > kCols) fuzz::fail("cursor off the screen");
}

sight_log::SessionSetup setup_of(const std::filesystem::path& log) {
  sight_log::SessionSetup setup;
  setup.dr.position = {38.7, -9.3};
  setup.dr.time = {2026, 12, 20, 18, 0, 0};
  setup.dr.motion = {45, 6};
  setup.bodies = {0, 1, 2, 10, 20, 30};
  setup.log_path = log;
  return setup;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path log = fuzz::private_directory() / "session.csv";
  std::error_code ignored;
  std::filesystem::remove(log, ignored);
  // The first byte: after how many writes the disk is full for one write (0: never).
  const unsigned fail_every = size > 0 ? data[0] % 8 : 0;
  if (size > 0) {
    ++data;
    --size;
  }
  unsigned writes = 0;
  safe_file::WriteCalls calls;
  calls.write = [&](int fd, const char* bytes, std::size_t count) -> long {
    if (fail_every != 0 && ++writes % fail_every == 0) {
      errno = ENOSPC;
      return -1;
    }
    return ::write(fd, bytes, count);
  };
  const std::uintptr_t entry = stack_address();
  fuzz::KeyDecoder keys(data, size);
  for (int run = 0; run < 2; ++run) {  // the second resumes the first's log
    HeadlessBackend backend;
    Console console(backend);
    std::size_t fed = 0;
    backend.refill = [&](HeadlessBackend& b) {
      if (entry - stack_address() > kMaxStackBytes) fuzz::fail("stack grows without bound");
      check_cursor(console);
      b.utc += 0.7;  // the navigator's pace: the clock moves between keys
      if (run == 1 || fed++ >= kMaxKeys) return false;
      return keys.next(b);
    };
    try {
      if (run_session(console, setup_of(log), calls).log_refused) fuzz::fail("the session's own log refused");
    } catch (const ScriptExhausted&) {
    }
    check_cursor(console);
  }
  const std::string text = testing::read_bytes(log);
  if (!text.empty() && text.back() != '\n') fuzz::fail("the log ends inside a line");
  if (!sight_log::read_log(text).problems.empty()) fuzz::fail("the session wrote a line its reader refuses");
  return 0;
}
