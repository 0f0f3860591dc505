#include "ui/screen_model.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace vormik {

ScreenModel::ScreenModel() { clear_screen(); }

void ScreenModel::move_cursor(int row, int col) {
  row_ = std::clamp(row, 1, kRows);
  col_ = std::clamp(col, 1, kCols);
}

void ScreenModel::set_colour(int fg, int bg) {
  fg_ = std::clamp(fg, 0, 31);
  bg_ = std::clamp(bg, 0, 7);
}

void ScreenModel::clear_screen() {
  // One blank row, then copies of it: much quicker than a cell-by-cell fill.
  const Cell blank{' ', static_cast<unsigned char>(fg_), static_cast<unsigned char>(bg_)};
  std::fill_n(image_.cells.begin(), kCols, blank);
  for (int row = 1; row < kRows; ++row)
    std::copy_n(image_.cells.begin(), kCols, image_.cells.begin() + row * kCols);
  row_ = 1;
  col_ = 1;
}

void ScreenModel::scroll_up() {
  std::copy(image_.cells.begin() + kCols, image_.cells.begin() + kScrollRows * kCols, image_.cells.begin());
  for (int c = 1; c <= kCols; ++c)
    image_.cells[index(kScrollRows, c)] =
        Cell{' ', static_cast<unsigned char>(fg_), static_cast<unsigned char>(bg_)};
}

void ScreenModel::put(unsigned char ch) {
  if (col_ > kCols) {
    // Row 25 is never wrapped or scrolled: what does not fit there is dropped.
    if (row_ == kRows) return;
    end_line();
  }
  image_.cells[index(row_, col_)] = Cell{ch, static_cast<unsigned char>(fg_), static_cast<unsigned char>(bg_)};
  ++col_;
}

void ScreenModel::write_run(Cell* cell, std::string_view text) const {
  const unsigned char fg = static_cast<unsigned char>(fg_), bg = static_cast<unsigned char>(bg_);
  if constexpr (std::endian::native == std::endian::little) {
    // One word a cell, the character in its lowest byte: the stores then go in
    // whole words (and vectors) instead of byte by byte.
    static_assert(sizeof(Cell) == 4 && offsetof(Cell, ch) == 0 && offsetof(Cell, fg) == 1 && offsetof(Cell, bg) == 2);
    const std::uint32_t colours = static_cast<std::uint32_t>(fg) << 8 | static_cast<std::uint32_t>(bg) << 16;
    for (size_t k = 0; k < text.size(); ++k) {
      const std::uint32_t word = static_cast<unsigned char>(text[k]) | colours;
      std::memcpy(static_cast<void*>(cell + k), &word, sizeof word);
    }
  } else {
    for (size_t k = 0; k < text.size(); ++k) cell[k] = Cell{static_cast<unsigned char>(text[k]), fg, bg};
  }
}

void ScreenModel::write_text(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    put(static_cast<unsigned char>(text[i++]));  // wraps or drops as the row needs
    // The rest of the row in one run; the colours are read once, since the
    // cells' stores might otherwise alias them.
    const size_t run = std::min(text.size() - i, static_cast<size_t>(kCols + 1 - std::min(col_, kCols + 1)));
    Cell* cell = &image_.cells[index(row_, std::min(col_, kCols))];
    write_run(cell, text.substr(i, run));
    col_ += static_cast<int>(run);
    i += run;
  }
}

void ScreenModel::end_line() {
  col_ = 1;
  if (row_ < kScrollRows) {
    ++row_;
  } else if (row_ == kScrollRows) {
    scroll_up();
  }
}

std::string ScreenModel::row_text(int row) const {
  std::string s;
  s.reserve(kCols);
  for (int c = 1; c <= kCols; ++c) s += static_cast<char>(cell(row, c).ch);
  return s;
}

}  // namespace vormik
