// The 25x80 text screen held in memory, with the cursor, wrap and scroll rules of
// the program's console: rows 1-24 scroll, row 25 never does.
#pragma once
#include <array>
#include <string>
#include <string_view>

namespace vormik {

inline constexpr int kRows = 25;
inline constexpr int kCols = 80;
inline constexpr int kScrollRows = 24;

struct Cell {
  unsigned char ch = ' ';
  unsigned char fg = 7;  // 0-15, plus 16 for blinking
  unsigned char bg = 0;  // 0-7
  unsigned char unused = 0;  // four bytes a cell: a row of cells is written in whole words
  bool operator==(const Cell&) const = default;
};

struct ScreenImage {
  std::array<Cell, kRows * kCols> cells{};
  bool operator==(const ScreenImage&) const = default;
};

class ScreenModel {
 public:
  ScreenModel();

  void move_cursor(int row, int col);
  void set_colour(int fg, int bg);
  void clear_screen();
  void write_text(std::string_view text);
  void end_line();

  int cursor_row() const { return row_; }
  int cursor_col() const { return col_ > kCols ? kCols : col_; }
  bool cursor_pending() const { return col_ > kCols; }
  int fg() const { return fg_; }
  int bg() const { return bg_; }

  const Cell& cell(int row, int col) const { return image_.cells[index(row, col)]; }
  const ScreenImage& image() const { return image_; }
  void set_image(const ScreenImage& image) { image_ = image; }

  // Row text in code page 437 (80 bytes).
  std::string row_text(int row) const;

 private:
  static size_t index(int row, int col) { return static_cast<size_t>((row - 1) * kCols + (col - 1)); }
  void scroll_up();
  // The cells of a run that fits the row, in the current colours.
  void write_run(Cell* cell, std::string_view text) const;
  void put(unsigned char ch);

  ScreenImage image_;
  int row_ = 1;
  int col_ = 1;  // kCols + 1 while a written column 80 leaves the cursor pending
  int fg_ = 7;
  int bg_ = 0;
};

}  // namespace vormik
