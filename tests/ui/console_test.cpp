#include "ui/console.h"

#include <gtest/gtest.h>

#include "support/screen_test_support.h"
#include "ui/failures.h"

namespace vormik {
namespace {

using testing::HeadlessConsole;
using testing::screen_row;

TEST(ReadLine, TakesTheLineAsTheRulesSay) {
  struct Case {
    const char* typed;
    const char* expected;
  };
  const Case cases[] = {
      {"  \tY  ", "Y"},
      {"save", "save"},
      {"\"A,B\" rest", "A,B"},
      {"\"open", "open"},
      {"", ""},
      {"a b  ", "a b"},
  };
  for (const auto& c : cases) {
    HeadlessConsole h;
    h.console.move_cursor(12, 46);
    h.backend.enter(c.typed);
    EXPECT_EQ(h.console.read_line(), c.expected) << c.typed;
    EXPECT_EQ(h.console.cursor_row(), 13);
    EXPECT_EQ(h.console.cursor_col(), 1);
  }
}

TEST(ReadLine, RefusesACommaOutsideQuotesAndTakesTheEntryAgain) {
  HeadlessConsole h;
  h.console.move_cursor(5, 23);
  h.backend.enter("S,D");
  h.backend.enter("G");
  EXPECT_EQ(h.console.read_line(), "G");
  EXPECT_EQ(screen_row(h.console, 6), "Redo from start");
  EXPECT_EQ(screen_row(h.console, 5), "                      S,D");
}

TEST(ReadLine, EchoesAndErasesWithBackspace) {
  HeadlessConsole h;
  h.console.move_cursor(12, 46);
  h.backend.type("NO");
  h.backend.type("\b");
  h.backend.enter("");
  EXPECT_EQ(h.console.read_line(), "N");
  EXPECT_EQ(screen_row(h.console, 12), std::string(45, ' ') + "N");
}

TEST(SoftKeys, TypeTheirTextIntoWhicheverReadWaits) {
  HeadlessConsole h;
  h.console.set_soft_key(1, "H\r");
  h.console.set_soft_key(10, "Q");
  h.backend.press(scan::F1);
  EXPECT_EQ(h.console.read_line(), "H");
  h.backend.press(scan::F10);
  EXPECT_EQ(h.console.wait_key(), 'Q');
  h.console.set_soft_key(10, "");
  h.backend.press(scan::F10);
  EXPECT_EQ(h.console.wait_key(), 0);  // without a soft text: NUL, then the scan code
  EXPECT_EQ(h.console.wait_key(), scan::F10);
}

TEST(Keyboard, PollReturnsAtOnceAndWaitKeyHoldsTheScanCode) {
  HeadlessConsole h;
  EXPECT_EQ(h.console.poll_key(), "");
  h.backend.press(scan::PgUp);
  h.backend.type("x");
  EXPECT_EQ(h.console.poll_key(), std::string("\0I", 2));
  EXPECT_EQ(h.console.wait_key(), 'x');
  EXPECT_THROW(h.console.wait_key(), ScriptExhausted);
}

TEST(Printer, ReportsNotReadyAsAFailure) {
  HeadlessConsole h;
  h.console.printer_write("ok");
  h.console.printer_end_line();
  EXPECT_EQ(h.backend.printed, "ok\n");
  h.backend.printer_fails_after = 0;
  EXPECT_THROW(h.console.printer_write("x"), PrinterNotReady);
  EXPECT_THROW(h.console.printer_end_line(), PrinterNotReady);
}

TEST(Screen, SnapshotKeepsEveryCellAndColourTheCursorAndItsVisibility) {
  HeadlessConsole h;
  h.console.set_colour(14, 1);
  h.console.move_cursor(3, 3);
  h.console.write_text("keep");
  const ScreenSnapshot before = h.console.snapshot();
  EXPECT_EQ(before.row, 3);
  EXPECT_EQ(before.col, 7);
  EXPECT_TRUE(before.cursor_visible);
  h.console.set_colour(7, 0);
  h.console.clear_screen();
  h.console.move_cursor(20, 40);
  h.console.set_cursor_visible(false);
  h.console.restore(before);
  EXPECT_EQ(h.console.snapshot(), before);
}

}  // namespace
}  // namespace vormik
