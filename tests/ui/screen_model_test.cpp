#include "ui/screen_model.h"

#include <gtest/gtest.h>

#include <string>

namespace vormik {
namespace {

TEST(ScreenModel, ColumnEightyLeavesTheCursorPendingOnItsRow) {
  ScreenModel s;
  s.move_cursor(5, 1);
  s.write_text(std::string(80, 'x'));
  EXPECT_EQ(s.cursor_row(), 5);
  EXPECT_TRUE(s.cursor_pending());
  s.end_line();  // exactly one row on, no blank row
  EXPECT_EQ(s.cursor_row(), 6);
  EXPECT_EQ(s.cursor_col(), 1);
  s.move_cursor(7, 79);
  s.write_text("abc");  // wraps onto the next row
  EXPECT_EQ(s.cell(7, 80).ch, 'b');
  EXPECT_EQ(s.cell(8, 1).ch, 'c');
  EXPECT_EQ(s.cursor_row(), 8);
  EXPECT_EQ(s.cursor_col(), 2);
}

TEST(ScreenModel, OnlyRowsOneToTwentyFourScroll) {
  ScreenModel s;
  s.move_cursor(1, 1);
  s.write_text("top");
  s.move_cursor(25, 1);
  s.write_text("bottom");
  s.move_cursor(24, 1);
  s.write_text(std::string(80, 'y'));  // ends in column 80 of row 24: no scroll yet
  EXPECT_EQ(s.cell(1, 1).ch, 't');
  s.end_line();  // now the window scrolls once
  EXPECT_EQ(s.cell(1, 1).ch, ' ');
  EXPECT_EQ(s.cell(23, 1).ch, 'y');
  EXPECT_EQ(s.cell(24, 1).ch, ' ');
  EXPECT_EQ(s.row_text(25).substr(0, 6), "bottom");
  EXPECT_EQ(s.cursor_row(), 24);
}

TEST(ScreenModel, RowTwentyFiveNeverWrapsOrScrolls) {
  ScreenModel s;
  s.move_cursor(25, 75);
  s.write_text("0123456789");
  EXPECT_EQ(s.row_text(25).substr(74), "012345");
  EXPECT_EQ(s.cell(24, 1).ch, ' ');
  s.end_line();
  EXPECT_EQ(s.cursor_row(), 25);
}

TEST(ScreenModel, ClearsInTheCurrentColoursAndClampsThem) {
  ScreenModel s;
  s.set_colour(31, 7);
  s.clear_screen();
  EXPECT_EQ(s.cell(13, 40), (Cell{' ', 31, 7}));
  EXPECT_EQ(s.cursor_row(), 1);
  EXPECT_EQ(s.cursor_col(), 1);
  s.set_colour(99, -3);
  EXPECT_EQ(s.fg(), 31);
  EXPECT_EQ(s.bg(), 0);
  s.move_cursor(0, 200);
  EXPECT_EQ(s.cursor_row(), 1);
  EXPECT_EQ(s.cursor_col(), 80);
}

}  // namespace
}  // namespace vormik
