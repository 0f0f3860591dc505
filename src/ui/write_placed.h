// Writes texts placed along a row, each followed by the end of its line.
#pragma once
#include "text/placed_text.h"
#include "ui/console.h"

namespace vormik {

inline void write_placed(Console& console, int row, int col, const PlacedTexts& texts) {
  for (const PlacedText& t : texts) {
    console.move_cursor(row, col + t.offset);
    console.write_text(t.text);
    console.end_line();
  }
}

inline void write_placed(Console& console, const PlacedLine& line) {
  write_placed(console, line.row, line.col, line.texts);
}

}  // namespace vormik
