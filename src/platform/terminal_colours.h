// The PC's 16 text colours on a curses terminal: colour numbers, the pair that
// shows a foreground on a background, and bold for brightness where the
// terminal has only 8 colours.
#pragma once

namespace vormik {

// What the terminal offers (COLORS and COLOR_PAIRS).
struct ColourCapacity {
  int colours = 0;
  int pairs = 0;
};

// What one cell's colours become on the terminal.
struct CellStyle {
  int pair = 0;  // colour pair number; 0 is the terminal's own default pair
  bool bold = false;
  bool blink = false;
  bool reverse = false;  // stands in for a background where there are no colours
  bool operator==(const CellStyle&) const = default;
};

struct PairColours {
  int fg = 0;
  int bg = 0;
  bool operator==(const PairColours&) const = default;
};

// Curses colour number (0-7) of a PC colour 0-7: the PC counts blue as 1, the
// terminal counts red as 1.
int curses_colour(int pc_colour);

// The highest colour pair the cell styles use (0: no colours at all).
int highest_pair(ColourCapacity capacity);

// The curses foreground and background that pair 1..highest_pair must hold.
PairColours pair_colours(int pair, ColourCapacity capacity);

// Style of a cell with PC foreground 0-15 (plus 16 to blink) and background 0-7.
CellStyle cell_style(int fg, int bg, ColourCapacity capacity);

}  // namespace vormik
