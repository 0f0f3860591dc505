#include "ui/boxes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "text/cp437.h"
#include "support/headless_backend.h"

namespace vormik {
namespace {

std::string repeat(const std::string& glyph, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += glyph;
  return s;
}

// A pattern that differs from row to row, so a scroll or a cleared cell shows.
char pattern(int row, int col) { return static_cast<char>('a' + (row * 7 + col) % 26); }

void fill_with_pattern(Console& console) {
  for (int row = 1; row <= kRows; ++row) {
    std::string text;
    for (int col = 1; col <= kCols; ++col) text += pattern(row, col);
    console.move_cursor(row, 1);
    console.write_text(text);
  }
}

TEST(BoxLeftColumn, CentresByTheFloorOfTheHalfSpace) {
  const std::vector<std::pair<int, int>> cases = {{80, 1}, {79, 1}, {78, 2}, {72, 5}, {3, 39}, {2, 40}};
  for (const auto& [width, column] : cases) EXPECT_EQ(box_left_column(width), column) << width;
}

TEST(CentredColumn, RoundsHalvesToTheEvenColumnAndStaysOnTheScreen) {
  const std::vector<std::pair<int, int>> cases = {{76, 2}, {31, 24}, {58, 11}, {79, 1}, {80, 1}, {200, 1}, {0, 40}};
  for (const auto& [length, column] : cases) EXPECT_EQ(centred_column(length), column) << length;
}

struct BoxCase {
  const char* name;
  std::function<void(Console&)> draw;
  int row;
  int left;
  int width;
  int height;               // 1 for a title bar
  std::string top;          // UTF-8, width glyphs
  std::string side;         // empty for a title bar
  std::string bottom;       // empty for a title bar
  int cursor_row;
  int cursor_col;
};

// Every cell the frame should draw, in UTF-8 glyphs; all other cells keep the pattern.
std::vector<std::vector<std::string>> expected_screen(const BoxCase& c) {
  std::vector<std::vector<std::string>> cells(kRows + 1, std::vector<std::string>(kCols + 1));
  for (int row = 1; row <= kRows; ++row)
    for (int col = 1; col <= kCols; ++col) cells[row][col] = std::string(1, pattern(row, col));
  auto lay = [&](int row, int col, const std::string& utf8) {
    const std::string bytes = cp437(utf8);
    for (size_t i = 0; i < bytes.size(); ++i)
      cells[row][col + static_cast<int>(i)] = cp437_to_utf8(bytes.substr(i, 1));
  };
  lay(c.row, c.left, c.top);
  if (!c.side.empty()) {
    for (int k = 1; k <= c.height - 2; ++k) {
      lay(c.row + k, c.left, c.side);
      lay(c.row + k, c.left + c.width - 1, c.side);
    }
    lay(c.row + c.height - 1, c.left, c.bottom);
  }
  return cells;
}

TEST(Boxes, DrawTheWorkedLayoutsOverWhatIsThere) {
  const std::string overview = "╡ OVERVIEW ╞";
  const std::string title25 = "╡" + std::string(23, ' ') + "╞";
  const std::string title19 = "╡" + std::string(17, ' ') + "╞";
  const std::string options = "╡ COMMAND OPTIONS ╞";
  const std::string exact = "╡ABCDEF╞";  // width - 2 of a 10-wide frame
  const std::vector<BoxCase> cases = {
      {"title bar, even free space", [&](Console& k) { draw_title_bar(k, 1, 80, cp437(overview)); },
       1, 1, 80, 1, "╒" + repeat("═", 33) + overview + repeat("═", 33) + "╕", "", "", 2, 1},
      {"double box, odd free space: extra fill on the left",
       [&](Console& k) { draw_double_box(k, 2, 72, 12, cp437(title25)); }, 2, 5, 72, 12,
       "╔" + repeat("═", 23) + title25 + repeat("═", 22) + "╗", "║", "╚" + repeat("═", 70) + "╝", 13, 77},
      {"double box down to row 24", [&](Console& k) { draw_double_box(k, 15, 72, 10, cp437(title19)); },
       15, 5, 72, 10, "╔" + repeat("═", 26) + title19 + repeat("═", 25) + "╗", "║",
       "╚" + repeat("═", 70) + "╝", 24, 77},
      {"framed full screen ends in column 80 of row 24 without scrolling",
       [&](Console& k) { draw_single_box(k, 1, 80, 24, cp437(options)); }, 1, 1, 80, 24,
       "╒" + repeat("═", 30) + options + repeat("═", 29) + "╕", "│", "└" + repeat("─", 78) + "┘", 24, 80},
      {"full-width double box: column 80 then end_line leaves no blank row",
       [&](Console& k) { draw_double_box(k, 1, 80, 11, std::string(22, ' ')); }, 1, 1, 80, 11,
       "╔" + repeat("═", 28) + std::string(22, ' ') + repeat("═", 28) + "╗", "║",
       "╚" + repeat("═", 78) + "╝", 11, 80},
      {"title of width - 2: corners touch it", [&](Console& k) { draw_title_bar(k, 3, 10, cp437(exact)); },
       3, 36, 10, 1, "╒" + exact + "╕", "", "", 4, 1},
      {"height 2: no side rows", [&](Console& k) { draw_single_box(k, 5, 10, 2, cp437(exact)); }, 5, 36, 10,
       2, "╒" + exact + "╕", "│", "└" + repeat("─", 8) + "┘", 6, 46},
      {"width 79 starts in column 1", [&](Console& k) { draw_double_box(k, 3, 79, 4, ""); }, 3, 1, 79, 4,
       "╔" + repeat("═", 77) + "╗", "║", "╚" + repeat("═", 77) + "╝", 6, 80},
      {"empty title, odd free space", [&](Console& k) { draw_title_bar(k, 10, 7, ""); }, 10, 37, 7, 1,
       "╒" + repeat("═", 5) + "╕", "", "", 11, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessBackend backend;
    Console console(backend);
    fill_with_pattern(console);
    console.set_cursor_visible(true);
    c.draw(console);

    const auto expected = expected_screen(c);
    for (int row = 1; row <= kRows; ++row) {
      std::string want, got;
      for (int col = 1; col <= kCols; ++col) want += expected[row][col];
      got = cp437_to_utf8(console.screen().row_text(row));
      EXPECT_EQ(got, want) << "row " << row;
    }
    EXPECT_EQ(console.cursor_row(), c.cursor_row);
    EXPECT_EQ(console.cursor_col(), c.cursor_col);
    EXPECT_FALSE(console.cursor_visible());
  }
}

TEST(Boxes, FullScreenFrameLeavesTheCursorPendingAfterColumn80) {
  HeadlessBackend backend;
  Console console(backend);
  draw_single_box(console, 1, 80, 24, cp437("╡ COMMAND OPTIONS ╞"));
  EXPECT_TRUE(console.screen().cursor_pending());
  EXPECT_EQ(console.screen().row_text(1)[0], '\xD5');  // nothing scrolled away
}

TEST(Boxes, NeverChangeTheColour) {
  HeadlessBackend backend;
  Console console(backend);
  console.set_colour(14, 1);
  draw_double_box(console, 2, 20, 5, "");
  EXPECT_EQ(console.screen().fg(), 14);
  EXPECT_EQ(console.screen().bg(), 1);
  EXPECT_EQ(console.screen().cell(2, 31).fg, 14);  // drawn in the current colours
}

}  // namespace
}  // namespace vormik
