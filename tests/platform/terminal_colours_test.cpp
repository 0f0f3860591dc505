#include "platform/terminal_colours.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace vormik {
namespace {

constexpr ColourCapacity kXterm256{256, 65536};
constexpr ColourCapacity kLinuxConsole{8, 64};
constexpr ColourCapacity kEightColours{8, 256};
constexpr ColourCapacity kMonochrome{0, 0};

TEST(TerminalColours, PcOrderMapsOntoCursesOrder) {
  // PC: black, blue, green, cyan, red, magenta, brown, light grey.
  // Curses: black 0, red 1, green 2, yellow 3, blue 4, magenta 5, cyan 6, white 7.
  const std::vector<int> expected = {0, 4, 2, 6, 1, 5, 3, 7};
  for (int pc = 0; pc < 8; ++pc) EXPECT_EQ(curses_colour(pc), expected[static_cast<size_t>(pc)]) << pc;
}

TEST(TerminalColours, CellStylesByTerminal) {
  struct Case {
    ColourCapacity capacity;
    int fg, bg;
    PairColours shown;  // what the chosen pair holds
    bool bold, blink;
  };
  const std::vector<Case> cases = {
      {kXterm256, 7, 0, {7, 0}, false, false},
      {kXterm256, 15, 0, {15, 0}, false, false},
      {kXterm256, 1, 7, {4, 7}, false, false},
      {kXterm256, 9, 1, {12, 4}, false, false},
      {kXterm256, 31, 0, {15, 0}, false, true},
      {kXterm256, 16, 4, {0, 1}, false, true},
      {kEightColours, 14, 1, {3, 4}, true, false},
      {kLinuxConsole, 7, 0, {7, 0}, false, false},
      {kLinuxConsole, 0, 0, {0, 0}, false, false},
      {kLinuxConsole, 15, 0, {7, 0}, true, false},
      {kLinuxConsole, 12, 6, {1, 3}, true, false},
      {kLinuxConsole, 31, 0, {7, 0}, true, true},
  };
  for (const Case& c : cases) {
    const CellStyle style = cell_style(c.fg, c.bg, c.capacity);
    const PairColours shown = style.pair == 0 ? PairColours{7, 0} : pair_colours(style.pair, c.capacity);
    EXPECT_EQ(shown, c.shown) << c.fg << " on " << c.bg << " with " << c.capacity.colours << " colours";
    EXPECT_EQ(style.bold, c.bold) << c.fg << " on " << c.bg;
    EXPECT_EQ(style.blink, c.blink) << c.fg << " on " << c.bg;
  }
}

TEST(TerminalColours, EveryCombinationHasItsOwnPairWithinTheTerminalsRange) {
  for (const ColourCapacity capacity : {kXterm256, kEightColours, kLinuxConsole}) {
    const int highest = highest_pair(capacity);
    EXPECT_LT(highest, capacity.pairs);
    std::set<std::pair<int, int>> seen;
    for (int fg = 0; fg < 32; ++fg) {
      for (int bg = 0; bg < 8; ++bg) {
        const CellStyle style = cell_style(fg, bg, capacity);
        ASSERT_GE(style.pair, 0);
        ASSERT_LE(style.pair, highest);
        seen.insert({style.pair, style.bold ? 1 : 0});
      }
    }
    EXPECT_EQ(seen.size(), 128u) << capacity.colours << " colours, " << capacity.pairs << " pairs";
  }
}

TEST(TerminalColours, MonochromeUsesBoldAndReverse) {
  EXPECT_EQ(cell_style(7, 0, kMonochrome), (CellStyle{0, false, false, false}));
  EXPECT_EQ(cell_style(15, 0, kMonochrome), (CellStyle{0, true, false, false}));
  EXPECT_EQ(cell_style(0, 7, kMonochrome), (CellStyle{0, false, false, true}));
  EXPECT_EQ(cell_style(31, 0, kMonochrome), (CellStyle{0, true, true, false}));
  EXPECT_EQ(highest_pair(kMonochrome), 0);
}

}  // namespace
}  // namespace vormik
