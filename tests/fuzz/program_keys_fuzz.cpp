// The whole program on the headless console, driven by a key sequence decoded
// from the input (key_decoder.h): ordinary keys, extended keys, soft keys,
// Esc, Backspace and Enter. After every key the cursor must be on the screen,
// the stack must not grow without bound and the clocks must not run away;
// after the run every cell must hold a valid colour.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "fuzz_support.h"
#include "key_decoder.h"
#include "ui/failures.h"
#include "support/headless_backend.h"
#include "app/program.h"
#include "app/program_flow.h"
#include "storage/saved_inputs.h"

using namespace vormik;

namespace {

constexpr std::size_t kMaxKeys = 2000;
constexpr std::uintptr_t kMaxStackBytes = 256 * 1024;
// The longest pause a key can cause is a few seconds; this is far beyond it.
constexpr double kMaxSecondsPerKey = 60;

std::uintptr_t stack_address() {
  return reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
}

void check_cursor(const Console& console) {
  const int row = console.cursor_row(), col = console.cursor_col();
  if (row < 1 || row > kRows || col < 1 || col > kCols) fuzz::fail("cursor off the screen");
}

void check_cells(const ScreenModel& screen) {
  for (int row = 1; row <= kRows; ++row)
    for (int col = 1; col <= kCols; ++col) {
      const Cell& cell = screen.cell(row, col);
      if (cell.fg > 31 || cell.bg > 7) fuzz::fail("cell colour out of range");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path directory = fuzz::private_directory();
  std::error_code ignored;
  std::filesystem::remove(directory / kSavedInputsFileName, ignored);  // every run starts from the defaults

  const std::uintptr_t entry = stack_address();
  HeadlessBackend backend;
  Console console(backend);
  Program program(console);
  program.data_directory = directory;
  // The first byte decides whether the printer fails, and after how many calls.
  if (size > 0) {
    backend.printer_fails_after = data[0] < 192 ? -1 : data[0] - 192;
    ++data;
    --size;
  }
  fuzz::KeyDecoder keys(data, size);
  std::size_t fed = 0;
  const double monotonic_start = backend.monotonic;
  backend.refill = [&](HeadlessBackend& b) {
    if (entry - stack_address() > kMaxStackBytes) fuzz::fail("stack grows without bound");
    check_cursor(console);
    if (b.monotonic - monotonic_start > kMaxSecondsPerKey * static_cast<double>(fed + 1))
      fuzz::fail("the clock runs away");
    b.clock = std::fmod(b.clock, 86400.0);  // local time stays within the day
    b.tones.clear();
    b.printed.clear();
    if (fed >= kMaxKeys) return false;
    ++fed;
    return keys.next(b);
  };
  try {
    run_program(program);
  } catch (const ScriptExhausted&) {
  }
  check_cursor(console);
  check_cells(console.screen());
  return 0;
}
