#include "platform/terminal_colours.h"

#include <array>

namespace vormik {
namespace {

enum class Scheme {
  none,     // no colours: bold and reverse only
  sixteen,  // pair 1 + bg*16 + fg, bright foregrounds as colours 8-15
  eight,    // pair 1 + bg*8 + fg, bright foregrounds as bold
  tight,    // 64 pairs: bg*8 + fg, with light grey on black in the default pair 0
};

// Light grey on black, the most common cell, and black on black trade places in
// the tight scheme so that all 64 combinations fit into pairs 0-63.
constexpr int kGreyOnBlack = 7;

Scheme scheme(ColourCapacity c) {
  if (c.colours >= 16 && c.pairs >= 16 * 8 + 1) return Scheme::sixteen;
  if (c.colours >= 8 && c.pairs >= 8 * 8 + 1) return Scheme::eight;
  if (c.colours >= 8 && c.pairs >= 8 * 8) return Scheme::tight;
  return Scheme::none;
}

int tight_pair(int index) {
  if (index == kGreyOnBlack) return 0;
  if (index == 0) return kGreyOnBlack;
  return index;
}

}  // namespace

int curses_colour(int pc_colour) {
  // Black, red, green, yellow (brown), blue, magenta, cyan, white (light grey).
  static constexpr std::array<int, 8> kCurses = {0, 4, 2, 6, 1, 5, 3, 7};
  return kCurses[static_cast<unsigned>(pc_colour) & 7u];
}

int highest_pair(ColourCapacity capacity) {
  switch (scheme(capacity)) {
    case Scheme::sixteen: return 16 * 8;
    case Scheme::eight: return 8 * 8;
    case Scheme::tight: return 8 * 8 - 1;
    case Scheme::none: break;
  }
  return 0;
}

PairColours pair_colours(int pair, ColourCapacity capacity) {
  switch (scheme(capacity)) {
    case Scheme::sixteen: return {(pair - 1) % 16, (pair - 1) / 16};
    case Scheme::eight: return {(pair - 1) % 8, (pair - 1) / 8};
    case Scheme::tight: {
      const int index = tight_pair(pair);
      return {index % 8, index / 8};
    }
    case Scheme::none: break;
  }
  return {};
}

CellStyle cell_style(int fg, int bg, ColourCapacity capacity) {
  CellStyle style;
  style.blink = (fg & 16) != 0;
  const bool bright = (fg & 8) != 0;
  const int fg_base = curses_colour(fg & 7);
  const int bg_colour = curses_colour(bg & 7);
  switch (scheme(capacity)) {
    case Scheme::sixteen:
      style.pair = 1 + bg_colour * 16 + fg_base + (bright ? 8 : 0);
      break;
    case Scheme::eight:
      style.pair = 1 + bg_colour * 8 + fg_base;
      style.bold = bright;
      break;
    case Scheme::tight:
      style.pair = tight_pair(bg_colour * 8 + fg_base);
      style.bold = bright;
      break;
    case Scheme::none:
      style.bold = bright;
      style.reverse = (bg & 7) != 0;
      break;
  }
  return style;
}

}  // namespace vormik
