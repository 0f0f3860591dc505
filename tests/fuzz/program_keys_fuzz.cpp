// The whole program on the headless console, driven by a key sequence decoded
// from the input: ordinary keys, extended keys, soft keys, Esc, Backspace and
// Enter. After every key the cursor must be on the screen, the stack must not
// grow without bound and the clocks must not run away; after the run every cell
// must hold a valid colour.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "fuzz_support.h"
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

// Decodes one key from the input; false when the input is used up. Most bytes
// are the ordinary key of that character, so that texts the program compares
// against (found by libFuzzer or in the dictionary) type themselves:
//   '\n'          Enter (as '\r' is)
//   0x80 … 0x89    F1 … F10 (soft keys where assigned)
//   0x8A … 0x96    extended keys 71 … 83 (Home … Del)
//   0xFF b         the ordinary key b, whatever b is
//   anything else  the ordinary key of that byte (Backspace 8 and Esc 27 among them)
class KeyDecoder {
 public:
  KeyDecoder(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  bool next(HeadlessBackend& b) {
    if (pos_ >= size_) return false;
    std::uint8_t byte = data_[pos_++];
    if (byte == '\n') {
      b.enter();
    } else if (byte >= 0x80 && byte <= 0x89) {
      b.press(static_cast<unsigned char>(scan::F1 + (byte - 0x80)));
    } else if (byte >= 0x8A && byte <= 0x96) {
      b.press(static_cast<unsigned char>(scan::Home + (byte - 0x8A)));
    } else {
      if (byte == 0xFF && pos_ < size_) byte = data_[pos_++];
      const char c = static_cast<char>(byte);
      b.type(std::string_view(&c, 1));
    }
    return true;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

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
  KeyDecoder keys(data, size);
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
