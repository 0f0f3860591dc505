#include "entry/field_editor.h"

#include <string_view>

#include "ui/tones.h"

namespace vormik {
namespace {

std::string_view accepted(CharClass c) {
  switch (c) {
    case CharClass::PointBlankDigits: return ". 0123456789";
    case CharClass::BlankDigits: return " 0123456789";
    case CharClass::MinusDigits: return "-0123456789";
    case CharClass::PointDigits: return ".0123456789";
    case CharClass::MinusPointDigits: return "-.0123456789";
  }
  return "";
}

}  // namespace

std::string edit_field(Console& console, int width, CharClass char_class) {
  const int row = console.cursor_row();
  const int col = console.cursor_col();
  const std::string_view allowed = accepted(char_class);
  std::string buffer;
  for (;;) {
    console.move_cursor(row, col + static_cast<int>(buffer.size()));
    console.set_cursor_visible(true);
    const std::string key = console.read_key();
    if (key.size() == 1 && key[0] == kEnter) return buffer;
    if (key.size() == 1 && key[0] == kBackspace && !buffer.empty()) {
      buffer.pop_back();
      console.move_cursor(row, col + static_cast<int>(buffer.size()));
      console.write_text(" ");
      continue;
    }
    if (key.size() == 1 && key[0] == kEsc) {
      console.move_cursor(row, col);
      console.write_text(std::string(buffer.size(), ' '));
      console.end_line();
      buffer.clear();
      continue;
    }
    if (key.size() != 1 || key[0] == '\0' || allowed.find(key[0]) == std::string_view::npos) {
      error_beep(console);  // also Backspace on an empty field and every extended key
      continue;
    }
    if (buffer.empty()) {
      console.move_cursor(row, col);
      console.write_text(std::string(static_cast<size_t>(width), ' '));
    }
    if (static_cast<int>(buffer.size()) >= width) {
      error_beep(console);
      continue;
    }
    buffer += key[0];
    console.move_cursor(row, col + static_cast<int>(buffer.size()) - 1);
    console.write_text(key);
  }
}

}  // namespace vormik
