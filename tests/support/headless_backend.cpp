#include "support/headless_backend.h"

#include "ui/failures.h"

namespace vormik {

void HeadlessBackend::type(std::string_view text) {
  for (const char c : text) keys_.push_back(KeyEvent{false, static_cast<unsigned char>(c)});
}

void HeadlessBackend::press(unsigned char scan_code) { keys_.push_back(KeyEvent{true, scan_code}); }

void HeadlessBackend::enter(std::string_view text) {
  type(text);
  keys_.push_back(KeyEvent{false, 13});
}

std::optional<KeyEvent> HeadlessBackend::read_key(bool wait) {
  if (keys_.empty() && refill) refill(*this);
  if (keys_.empty()) {
    if (wait) throw ScriptExhausted{};
    clock += poll_step;
    monotonic += poll_step;
    // A polling loop with nothing left to find would spin for ever.
    if (++empty_polls_ > 100000) throw ScriptExhausted{};
    return std::nullopt;
  }
  empty_polls_ = 0;
  const KeyEvent key = keys_.front();
  keys_.pop_front();
  return key;
}

void HeadlessBackend::play_tones(std::span<const Tone> played) {
  ++beep_procedures;
  tones.insert(tones.end(), played.begin(), played.end());
}

void HeadlessBackend::sleep_seconds(double seconds) {
  clock += seconds;
  monotonic += seconds;
}

bool HeadlessBackend::printer_write(std::string_view text) {
  if (printer_fails_after == 0) return false;
  if (printer_fails_after > 0) --printer_fails_after;
  printed += text;
  return true;
}

bool HeadlessBackend::printer_end_line() {
  if (printer_fails_after == 0) return false;
  if (printer_fails_after > 0) --printer_fails_after;
  printed += '\n';
  return true;
}

}  // namespace vormik
