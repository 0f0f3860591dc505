#include "ui/closing_screens.h"

#include <string>

#include "text/ascii.h"
#include "text/cp437.h"
#include "ui/failures.h"
#include "ui/tones.h"

namespace vormik {
namespace {

struct Question {
  int row, col;
  const char* text;
  bool end_line;
};

Question question_for(QuitOrigin origin) {
  switch (origin) {
    case QuitOrigin::MorePrompt: return {25, 30, "  ARE YOU SURE ?   ", false};
    case QuitOrigin::EndOfList: return {25, 28, "   ARE YOU SURE ?   ", false};
    case QuitOrigin::OpeningPrompt: return {14, 55, "ARE YOU SURE ?", true};
    case QuitOrigin::Validate: break;
  }
  return {12, 30, "     ARE YOU SURE ?   ", true};
}

// Waits until `seconds` have passed since `start` on the monotonic clock, which
// does not start again at midnight.
void wait_until(Console& console, double start, double seconds) {
  for (double left = seconds; left > 0; left = start + seconds - console.monotonic_seconds())
    console.sleep_seconds(left);
}

void write_at(Console& console, int row, int col, const std::string& text) {
  console.move_cursor(row, col);
  console.write_text(text);
  console.end_line();
}

}  // namespace

void confirm_quit(Console& console, const ProgramSwitches& switches) {
  const Question q = question_for(switches.quit_origin);
  console.set_colour(15, 0);
  console.move_cursor(q.row, q.col);
  console.write_text(q.text);
  if (q.end_line) console.end_line();
  for (;;) {
    console.set_colour(7, 0);
    attention_beep(console, switches);
    // An extended key is one key as a whole: its scan code is no letter here.
    const std::string key_text = console.read_key();
    if (key_text.size() != 1) continue;
    const int key = ascii_upper(static_cast<unsigned char>(key_text[0]));
    if (key == 'N') return;
    if (key == 'Y' || key == 'Q') play_exit_screen(console);
  }
}

void play_exit_screen(Console& console) {
  console.set_colour(7, 0);
  console.clear_screen();
  const std::string top_left = cp437("╔"), top_right = cp437("╗"), bottom_left = cp437("╚"),
                    bottom_right = cp437("╝"), side = cp437("║"), fill = cp437("═");
  for (int i = 1; i <= 10; ++i) {
    std::string line;
    for (int k = 0; k < 86 - 8 * i; ++k) line += fill;
    write_at(console, i, 4 * i - 3, top_left + line + top_right);
    for (int r = i + 1; r <= 22 - i; ++r) {
      write_at(console, r, 4 * i - 3, side);
      write_at(console, r, 84 - 4 * i, side);
    }
    write_at(console, 23 - i, 4 * i - 3, bottom_left + line + bottom_right);
    console.sleep_seconds(0.03);  // the boxes close in one after another
  }
  console.set_cursor_visible(false);
  write_at(console, 11, 39, "The");
  write_at(console, 12, 39, " End");
  wait_until(console, console.monotonic_seconds(), 1);
  write_at(console, 6, 25, cp437("»»»»» BYE,GOOD NAVIGATING! «««««"));
  wait_until(console, console.monotonic_seconds(), 5);
  throw ProgramEnd{true, 0};
}

}  // namespace vormik
