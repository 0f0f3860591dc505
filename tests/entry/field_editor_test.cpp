#include "entry/field_editor.h"

#include <gtest/gtest.h>

#include "support/screen_test_support.h"
#include "ui/failures.h"

namespace vormik {
namespace {

using testing::HeadlessConsole;

int error_beeps(const HeadlessBackend& b) {
  int n = 0;
  for (const Tone& t : b.tones) n += t.hz == 1500;
  return n;
}

struct EditCase {
  const char* name;
  int width;
  CharClass char_class;
  std::vector<std::string> keys;  // one key each; "\x08" Backspace, "\x1b" Esc, "\0K" extended
  std::string expected;
  int beeps;
};

TEST(EditField, FiltersKeysByClassAndWidth) {
  const std::vector<EditCase> cases = {
      {"digits", 8, CharClass::PointBlankDigits, {"3", "7", " ", "4", "8", "."}, "37 48.", 0},
      {"letter refused", 8, CharClass::PointBlankDigits, {"3", "x", "7"}, "37", 1},
      {"ninth character refused", 8, CharClass::PointBlankDigits,
       {"1", "2", "3", "4", "5", "6", "7", "8", "9"}, "12345678", 1},
      {"backspace on empty", 3, CharClass::MinusDigits, {"\b", "5"}, "5", 1},
      {"backspace drops", 3, CharClass::MinusDigits, {"5", "6", "\b"}, "5", 0},
      {"minus only where allowed", 5, CharClass::PointDigits, {"-", "1"}, "1", 1},
      {"minus in IC", 5, CharClass::MinusPointDigits, {"-", "2", ".", "5"}, "-2.5", 0},
      {"point refused in date", 5, CharClass::BlankDigits, {"1", ".", "2"}, "12", 1},
      {"blank refused in Min Hs", 3, CharClass::MinusDigits, {" ", "5"}, "5", 1},
      {"extended key refused", 4, CharClass::PointDigits, {std::string("\0K", 2), "9"}, "9", 1},
      {"esc starts again", 8, CharClass::PointBlankDigits, {"5", "\x1b", "6"}, "6", 0},
  };
  for (const auto& c : cases) {
    HeadlessConsole h;
    for (const auto& k : c.keys) {
      if (k.size() == 2) h.backend.press(static_cast<unsigned char>(k[1]));
      else h.backend.type(k);
    }
    h.backend.enter();
    h.console.move_cursor(3, 40);
    EXPECT_EQ(edit_field(h.console, c.width, c.char_class), c.expected) << c.name;
    EXPECT_EQ(error_beeps(h.backend), c.beeps) << c.name;
  }
}

TEST(EditField, FirstCharacterBlanksTheFieldAndEscLeavesItBlank) {
  HeadlessConsole h;
  h.console.move_cursor(3, 40);
  h.console.write_text("4848.0 N");
  h.backend.type("5");
  h.backend.type("\x1b");
  h.console.move_cursor(3, 40);
  EXPECT_THROW(edit_field(h.console, 8, CharClass::PointBlankDigits), ScriptExhausted);
  EXPECT_EQ(h.console.screen().row_text(3).substr(39, 8), std::string(8, ' '));
}

TEST(EditField, EscBeforeTypingKeepsTheShownValue) {
  HeadlessConsole h;
  h.console.move_cursor(3, 40);
  h.console.write_text("3748");
  h.backend.type("\x1b");
  h.backend.enter();
  h.console.move_cursor(3, 40);
  EXPECT_EQ(edit_field(h.console, 8, CharClass::PointBlankDigits), "");
  EXPECT_EQ(h.console.screen().row_text(3).substr(39, 4), "3748");
}

}  // namespace
}  // namespace vormik
