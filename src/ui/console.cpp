#include "ui/console.h"

#include "text/cp437.h"
#include "ui/failures.h"

namespace vormik {

std::optional<std::string> Console::next_key(bool wait) {
  if (!soft_pending_.empty()) {
    const char c = soft_pending_.front();
    soft_pending_.pop_front();
    return std::string(1, c);
  }
  if (wait) present();
  const auto key = backend_.read_key(wait);
  if (!key) return std::nullopt;
  if (!key->extended) return std::string(1, static_cast<char>(key->code));
  if (key->code >= scan::F1 && key->code <= scan::F10) {
    const auto& text = soft_keys_[static_cast<size_t>(key->code - scan::F1 + 1)];
    if (!text.empty()) {
      soft_pending_.assign(text.begin() + 1, text.end());
      return std::string(1, text.front());
    }
  }
  return std::string{'\0', static_cast<char>(key->code)};
}

std::string Console::poll_key() { return next_key(false).value_or(std::string{}); }

std::string Console::read_key() {
  for (;;) {
    if (auto key = next_key(true)) return *key;
  }
}

int Console::wait_key() {
  if (held_scan_code_) {
    const int code = *held_scan_code_;
    held_scan_code_.reset();
    return code;
  }
  const std::string key = read_key();
  if (key.size() == 2) held_scan_code_ = static_cast<unsigned char>(key[1]);
  return static_cast<unsigned char>(key[0]);
}

std::string Console::read_line() {
  constexpr size_t kMaxLine = 255;
  for (;;) {
    const bool was_visible = cursor_visible_;
    cursor_visible_ = true;
    const int start_col = cursor_col();
    std::string line;
    for (;;) {
      const std::string key = read_key();
      if (key.size() != 1) continue;  // extended keys without a soft text type nothing
      const char c = key[0];
      if (c == kEnter) break;
      if (c == kBackspace) {
        if (!line.empty() && cursor_col() > start_col) {
          line.pop_back();
          const int col = cursor_col() - (screen_.cursor_pending() ? 0 : 1);
          move_cursor(cursor_row(), col);
          write_text(" ");
          move_cursor(cursor_row(), col);
        }
        continue;
      }
      if (c == kEsc) {
        move_cursor(cursor_row(), start_col);
        write_text(std::string(line.size(), ' '));
        move_cursor(cursor_row(), start_col);
        line.clear();
        continue;
      }
      if (static_cast<unsigned char>(c) < 32 && c != '\t' && c != '\n') continue;
      if (line.size() >= kMaxLine || screen_.cursor_pending()) continue;
      line += c;
      write_text(std::string(1, c == '\t' || c == '\n' ? ' ' : c));
    }
    end_line();
    cursor_visible_ = was_visible;

    // Leading blanks, tabs and line feeds and trailing blanks are not part of the entry.
    const size_t first = line.find_first_not_of(" \t\n");
    line = first == std::string::npos ? std::string{} : line.substr(first);
    if (!line.empty() && line.front() == '"') {
      const size_t close = line.find('"', 1);
      if (close == std::string::npos) return line.substr(1);
      if (line.find(',', close) == std::string::npos) return line.substr(1, close - 1);
    } else {
      const size_t last = line.find_last_not_of(' ');
      line = last == std::string::npos ? std::string{} : line.substr(0, last + 1);
      if (line.find(',') == std::string::npos) return line;
    }
    write_text("Redo from start");
    end_line();
  }
}

void Console::set_soft_key(int n, std::string_view text) {
  if (n >= 1 && n <= 10) soft_keys_[static_cast<size_t>(n)] = std::string(text);
}

void Console::flush_keyboard() {
  soft_pending_.clear();
  held_scan_code_.reset();
  backend_.discard_pending_keys();
}

void Console::play_tones(std::initializer_list<Tone> tones) {
  present();
  backend_.play_tones(std::span<const Tone>(tones.begin(), tones.size()));
}

void Console::sleep_seconds(double seconds) {
  present();
  backend_.sleep_seconds(seconds);
}

// The screen is brought up to date first: a slow printer may keep the program
// waiting for a few seconds.
void Console::printer_write(std::string_view text) {
  present();
  if (!backend_.printer_write(text)) throw PrinterNotReady{};
}

void Console::printer_end_line() {
  present();
  if (!backend_.printer_end_line()) throw PrinterNotReady{};
}

}  // namespace vormik
