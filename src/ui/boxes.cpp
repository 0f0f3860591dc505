#include "ui/boxes.h"

#include <cmath>
#include <string>

namespace vormik {
namespace {

// Code page 437 line-drawing bytes.
constexpr unsigned char kDoubleTopLeft = 0xC9, kDoubleTopRight = 0xBB, kDoubleSide = 0xBA,
                        kDoubleBottomLeft = 0xC8, kDoubleBottomRight = 0xBC, kDoubleFill = 0xCD;
constexpr unsigned char kSingleTopLeft = 0xD5, kSingleTopRight = 0xB8, kSingleSide = 0xB3,
                        kSingleBottomLeft = 0xC0, kSingleBottomRight = 0xD9, kSingleFill = 0xC4;

// Every cursor placement of the frames also hides the cursor.
void place(Console& console, int row, int col) {
  console.move_cursor(row, col);
  console.set_cursor_visible(false);
}

// Corners, fill and the title in the middle, exactly width characters.
std::string top_line(int width, std::string_view title, unsigned char left_corner,
                     unsigned char right_corner) {
  const int free_space = width - static_cast<int>(title.size()) - 2;
  const float half = free_space > 0 ? static_cast<float>(free_space) / 2.0f : 0.0f;
  const auto fill = static_cast<size_t>(std::floor(half));
  const bool extra = std::floor(half) < half;  // odd free space: one more on the left

  std::string line(1, static_cast<char>(left_corner));
  line.append(fill + (extra ? 1 : 0), static_cast<char>(kDoubleFill));
  line += title;
  line.append(fill, static_cast<char>(kDoubleFill));
  line += static_cast<char>(right_corner);
  return line;
}

std::string bottom_line(int width, unsigned char left, unsigned char fill, unsigned char right) {
  std::string line(1, static_cast<char>(left));
  line.append(static_cast<size_t>(width > 2 ? width - 2 : 0), static_cast<char>(fill));
  line += static_cast<char>(right);
  return line;
}

}  // namespace

int centred_column(int length) {
  const double x = 40.0 - static_cast<double>(length) / 2.0;
  const double below = std::floor(x);
  const double rest = x - below;
  double col = rest < 0.5 ? below : below + 1;
  if (rest == 0.5 && std::fmod(below, 2.0) == 0) col = below;
  return col < 1 ? 1 : static_cast<int>(col);
}

int box_left_column(int width) {
  return static_cast<int>(std::floor((80 - width) / 2.0)) + 1;
}

void draw_double_box(Console& console, int row, int width, int height, std::string_view title) {
  const int left = box_left_column(width);
  place(console, row, left);
  console.write_text(top_line(width, title, kDoubleTopLeft, kDoubleTopRight));
  console.end_line();
  const std::string side(1, static_cast<char>(kDoubleSide));
  for (int k = 1; k <= height - 2; ++k) {
    place(console, row + k, left);
    console.write_text(side);
    console.end_line();
    place(console, row + k, left + width - 1);
    console.write_text(side);
    console.end_line();
  }
  place(console, row + height - 1, left);
  console.write_text(bottom_line(width, kDoubleBottomLeft, kDoubleFill, kDoubleBottomRight));
}

void draw_single_box(Console& console, int row, int width, int height, std::string_view title) {
  const int left = box_left_column(width);
  place(console, row, left);
  console.write_text(top_line(width, title, kSingleTopLeft, kSingleTopRight));
  console.end_line();
  const std::string side(1, static_cast<char>(kSingleSide));
  for (int k = 1; k <= height - 2; ++k) {
    place(console, row + k, left);
    console.write_text(side);
    place(console, row + k, left + width - 1);
    console.write_text(side);
  }
  place(console, row + height - 1, left);
  console.write_text(bottom_line(width, kSingleBottomLeft, kSingleFill, kSingleBottomRight));
}

void draw_title_bar(Console& console, int row, int width, std::string_view title) {
  place(console, row, box_left_column(width));
  console.write_text(top_line(width, title, kSingleTopLeft, kSingleTopRight));
  console.end_line();
}

}  // namespace vormik
