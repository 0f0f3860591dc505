#include "help/help_pages.h"

#include <gtest/gtest.h>

#include "help/help_viewer.h"
#include "support/screen_golden.h"
#include "ui/failures.h"
#include "support/headless_backend.h"

namespace vormik {
namespace {

TEST(HelpPages, EveryRowFitsInsideTheFrameAndNoPageReachesRow24) {
  for (int n = 1; n <= kHelpPageCount; ++n) {
    const HelpPage& page = help_page(n);
    EXPECT_LE(1 + static_cast<int>(page.rows.size()), 23) << "page " << n;
    for (size_t i = 0; i < page.rows.size(); ++i) {
      const std::string& row = page.rows[i];
      EXPECT_LE(row.size(), 77u) << "page " << n << " row " << i + 2;
      // The frame of page 5 stands in column 1: rows begin with a blank.
      if (!row.empty()) {
        EXPECT_EQ(row[0], ' ') << "page " << n << " row " << i + 2;
      }
    }
    EXPECT_LE(page.title.size(), 78u);
  }
}

TEST(HelpPages, TextsAreCodePage437Bytes) {
  // "■" 0xFE, "»" 0xAF, "≈" 0xF7, "°" 0xF8, "τ" 0xE7, title marks 0xB5 and 0xC6.
  EXPECT_EQ(help_page(1).rows[6].substr(5, 1), "\xFE");
  EXPECT_EQ(help_page(4).rows[18].substr(19, 1), "\xAF");
  EXPECT_EQ(help_page(4).rows[19].substr(19, 1), "\xF7");
  EXPECT_EQ(help_page(7).rows[13].substr(9, 1), "\xE7");
  EXPECT_EQ(help_page(7).rows[1].substr(71, 1), "\xF8");
  EXPECT_EQ(help_page(7).title.front(), '\xB5');
  EXPECT_EQ(help_page(7).title.back(), '\xC6');
}

// Opens help at entry_page, types the keys and returns with the page that then
// waits for a key still on the screen.
void stop_on_page(Console& console, HeadlessBackend& backend, HelpState& state, int forwards) {
  for (int i = 0; i < forwards; ++i) backend.press(scan::PgDn);
  EXPECT_THROW(show_help(console, state), ScriptExhausted);
}

TEST(HelpPages, EachPageShowsItsFullText) {
  for (int n = 1; n <= kHelpPageCount; ++n) {
    SCOPED_TRACE("page " + std::to_string(n));
    HeadlessBackend backend;
    Console console(backend);
    HelpState state;
    state.help_footer = std::string(kHelpFooterText);
    stop_on_page(console, backend, state, n - 1);
    testing::expect_screen_matches(console, "help_page_" + std::to_string(n));
  }
}

TEST(HelpPages, CommandOptionsOpenedByExplainAreFramed) {
  HeadlessBackend backend;
  Console console(backend);
  HelpState state;
  state.help_footer = std::string(kHelpFooterText);
  state.help_entry_page = HelpEntry::CommandOptionsFramed;
  stop_on_page(console, backend, state, 0);
  testing::expect_screen_matches(console, "help_page_5_framed");
}

TEST(HelpPages, DefaultYearRowIsBrightAndPageThreeLeavesTheNormalColour) {
  HeadlessBackend backend;
  Console console(backend);
  console.set_colour(14, 1);
  HelpState state;
  state.help_footer = std::string(kHelpFooterText);
  stop_on_page(console, backend, state, 2);
  const auto& screen = console.screen();
  EXPECT_EQ(screen.cell(7, 5).fg, 15);
  EXPECT_EQ(screen.cell(7, 5).bg, 0);
  EXPECT_EQ(screen.cell(3, 5).fg, 14);  // the rows before it in the caller's colour
  EXPECT_EQ(screen.cell(8, 28).fg, 7);
  EXPECT_EQ(screen.cell(8, 28).bg, 0);
  EXPECT_EQ(screen.fg(), 7);
  EXPECT_EQ(screen.bg(), 0);
}

}  // namespace
}  // namespace vormik
