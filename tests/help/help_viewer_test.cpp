#include "help/help_viewer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/soft_keys.h"
#include "help/help_pages.h"
#include "ui/failures.h"
#include "support/headless_backend.h"

namespace vormik {
namespace {

// A key of a script: "PgUp", "PgDn", "Home", "F1", "F8", "Enter", "Esc" or one character.
void press(HeadlessBackend& backend, const std::string& key) {
  if (key == "PgUp") return backend.press(scan::PgUp);
  if (key == "PgDn") return backend.press(scan::PgDn);
  if (key == "Home") return backend.press(scan::Home);
  if (key == "F1") return backend.press(scan::F1);
  if (key == "F8") return backend.press(scan::F1 + 7);
  if (key == "Enter") return backend.type("\r");
  if (key == "Esc") return backend.type("\x1b");
  backend.type(key);
}

struct Shown {
  bool in_help = false;  // false: help ended with the keys
  int page = 0;          // the page waiting for a key, by its title bar
  bool framed = false;   // the COMMAND OPTIONS frame stands on row 24
  bool footer = false;   // the footer and a tag stand on row 25
};

class HelpViewer : public ::testing::Test {
 protected:
  HelpViewer() : console(backend) { state.help_footer = std::string(kHelpFooterText); }

  Shown run(int entry_page, const std::vector<std::string>& keys) {
    state.help_entry_page = static_cast<HelpEntry>(entry_page);
    for (const auto& key : keys) press(backend, key);
    Shown shown;
    try {
      show_help(console, state);
      EXPECT_EQ(backend.keys_left(), 0u) << "help ended before all keys were used";
      return shown;
    } catch (const ScriptExhausted&) {
      shown.in_help = true;
    }
    const std::string top = console.screen().row_text(1);
    for (int n = 1; n <= kHelpPageCount; ++n)
      if (top.find(help_page(n).title) != std::string::npos) shown.page = n;
    shown.framed = console.screen().cell(24, 1).ch == 0xC0;
    shown.footer = console.screen().row_text(25).find("(G)lossary") != std::string::npos;
    return shown;
  }

  HeadlessBackend backend;
  Console console;
  HelpState state;
};

struct PagingCase {
  const char* name;
  int entry_page;
  std::vector<std::string> keys;
  int page;  // 0: help has ended
  bool framed = false;
  int entry_page_after = -1;  // -1: unchanged
};

TEST_F(HelpViewer, PagesAsTheMoveTableSays) {
  const std::vector<PagingCase> cases = {
      {"H starts at page 1", 0, {}, 1},
      {"back on page 1 is ignored", 0, {"PgUp", "B"}, 1},
      {"unknown keys are ignored", 0, {"z", "x", "Esc", "F1", "7"}, 1},
      {"forward runs through all pages", 0, {"PgDn", "Enter", "Q", "q", "PgDn", "Enter"}, 7},
      {"forward from the glossary leaves", 0, {"PgDn", "PgDn", "PgDn", "PgDn", "PgDn", "PgDn", "PgDn"}, 0},
      {"E leaves from any page", 0, {"PgDn", "PgDn", "e"}, 0},
      {"I, i, B, b and F8 page back", 0, {"PgDn", "PgDn", "PgDn", "PgDn", "PgDn", "I", "i", "B", "b"}, 2},
      {"F8 pages back though a prompt had a soft text on it", 0, {"PgDn", "F8"}, 1},
      {"X: page 5 framed", 5, {}, 5, true},
      {"X: forward leaves at once", 5, {"PgDn"}, 0},
      {"X: back to 4 and forward shows 5 framed again", 5, {"PgUp", "PgDn"}, 5, true},
      {"X: page 1 resets the entry page", 5, {"PgUp", "PgUp", "PgUp", "PgUp"}, 1, false, 0},
      {"X: after page 1, page 5 unframed", 5, {"I", "I", "I", "I", "Q", "Q", "Q", "Q"}, 5, false, 0},
      {"X: after page 1, forward from 5 goes on", 5, {"I", "I", "I", "I", "Q", "Q", "Q", "Q", "Q"}, 6},
      {"H at Validate: page 4 first", 4, {}, 4},
      {"H at Validate: forward leaves", 4, {"Enter"}, 0},
      {"H at Validate: after page 1 forward runs on", 4,
       {"PgUp", "PgUp", "PgUp", "PgDn", "PgDn", "PgDn", "PgDn", "PgDn"}, 6, false, 0},
      {"G at a prompt: the glossary first", 7, {}, 7},
      {"G at a prompt: Enter leaves", 7, {"Enter"}, 0},
      {"G at a prompt: PgDn leaves", 7, {"PgDn"}, 0},
      {"G at a prompt: E leaves", 7, {"E"}, 0},
      {"G at a prompt: G on the glossary is ignored", 7, {"G", "Home"}, 7},
      {"G at a prompt: back to 6, then normal paging", 7, {"PgUp", "PgUp"}, 5, false},
      {"G on page 2 opens the glossary", 0, {"PgDn", "G"}, 7},
      {"Home opens the glossary like G", 0, {"PgDn", "Home"}, 7},
      {"glossary left by forward returns to page 2", 0, {"PgDn", "g", "Enter"}, 2},
      {"glossary left by E returns to page 2", 0, {"PgDn", "G", "E"}, 2},
      {"G on 2, PgUp in the glossary shows page 6", 0, {"PgDn", "G", "PgUp"}, 6},
      {"... and E there returns to page 2", 0, {"PgDn", "G", "PgUp", "E"}, 2},
      {"... and E on page 2 leaves", 0, {"PgDn", "G", "PgUp", "E", "E"}, 0},
      {"nested glossaries unwind in order", 0, {"PgDn", "G", "PgUp", "G", "E"}, 6},
      {"nested glossaries unwind to the first", 0, {"PgDn", "G", "PgUp", "G", "E", "E"}, 2},
      {"G on page 5 (framed): any key returns to page 5", 5, {"G", "x"}, 5, true},
      {"G on page 5: PgUp also returns to page 5", 5, {"G", "PgUp"}, 5, true},
      {"G on page 5 unframed: any key returns", 0, {"Q", "Q", "Q", "Q", "G", "PgDn"}, 5, false},
      {"after the return page 5 pages normally", 0, {"Q", "Q", "Q", "Q", "G", "PgDn", "PgDn"}, 6},
      {"after the return from the glossary, E leaves", 5, {"G", "Home", "E"}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    backend = HeadlessBackend{};
    state = HelpState{};
    state.help_footer = std::string(kHelpFooterText);
    assign_prompt_soft_keys(console);  // a prompt's F-key texts; help removes them
    const Shown shown = run(c.entry_page, c.keys);
    EXPECT_EQ(shown.in_help, c.page != 0);
    if (c.page == 0) continue;
    EXPECT_EQ(shown.page, c.page);
    EXPECT_EQ(shown.framed, c.framed);
    EXPECT_TRUE(shown.footer);
    if (c.entry_page_after >= 0) {
      EXPECT_EQ(static_cast<int>(state.help_entry_page), c.entry_page_after);
    }
  }
}

TEST_F(HelpViewer, GlossaryFromCommandOptionsHasNoFooterAndNoTag) {
  const Shown shown = run(5, {"G"});
  EXPECT_EQ(shown.page, 7);
  EXPECT_FALSE(shown.footer);
  EXPECT_EQ(console.screen().row_text(25), std::string(80, ' '));
  EXPECT_EQ(state.glossary_from_options, 0);
}

TEST_F(HelpViewer, AnExtendedKeyOnTheGlossaryFromOptionsLeavesNothingBehind) {
  // The whole key is taken: its scan code must not page on from page 5.
  const Shown shown = run(5, {"G", "PgDn"});
  EXPECT_EQ(shown.page, 5);
  backend.type("x");
  EXPECT_EQ(console.wait_key(), 'x') << "no scan code held back";
}

TEST_F(HelpViewer, EndsWithTheCallersScreenAndCursorUnchanged) {
  struct Visit {
    std::vector<std::string> keys;
    bool shows_page_3;  // which leaves the colour at 7 on 0
  };
  const std::vector<Visit> visits = {
      {{"E"}, false},
      {{"PgDn", "G", "Enter", "E"}, false},
      {{"PgDn", "PgDn", "G", "PgUp", "PgUp", "E", "E"}, true},
      {{"Q", "Q", "Q", "Q", "G", "x", "PgUp", "PgUp", "PgUp", "PgUp", "PgDn", "G", "PgDn", "E"}, true},
  };
  for (size_t v = 0; v < visits.size(); ++v) {
    SCOPED_TRACE("visit " + std::to_string(v));
    backend = HeadlessBackend{};
    state = HelpState{};
    state.help_footer = std::string(kHelpFooterText);
    // A listing-like screen in many colours, the cursor in the middle of it.
    for (int row = 1; row <= kRows; ++row) {
      console.set_colour(row % 16, row % 8);
      console.move_cursor(row, 1);
      std::string text;
      for (int col = 1; col <= kCols; ++col) text += static_cast<char>(0x20 + (row * 31 + col) % 224);
      console.write_text(text);
    }
    console.set_colour(14, 1);
    console.move_cursor(17, 33);
    const ScreenImage before = console.screen().image();

    EXPECT_FALSE(run(0, visits[v].keys).in_help);
    EXPECT_TRUE(console.screen().image() == before);
    EXPECT_EQ(console.cursor_row(), 17);
    EXPECT_EQ(console.cursor_col(), 33);
    EXPECT_EQ(console.screen().fg(), visits[v].shows_page_3 ? 7 : 14);
    EXPECT_EQ(console.screen().bg(), visits[v].shows_page_3 ? 0 : 1);
  }
}

TEST_F(HelpViewer, RemovesThePromptSoftKeys) {
  assign_prompt_soft_keys(console);
  run(0, {"E"});
  backend.press(scan::F1);
  EXPECT_EQ(console.read_key(), std::string({'\0', static_cast<char>(scan::F1)}));
}

TEST_F(HelpViewer, FooterIsCentredWithHalvesToTheEvenColumn) {
  struct FooterCase {
    std::string footer;
    int column;
  };
  const std::vector<FooterCase> cases = {
      {std::string(kHelpFooterText), 24},  // 24.5 -> 24: columns 24-54
      {std::string(33, 'x'), 24},          // 23.5 -> 24
      {std::string(30, 'x'), 25},
      {std::string(29, 'x'), 26},          // 25.5 -> 26
      {"ab", 39},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.footer);
    backend = HeadlessBackend{};
    state = HelpState{};
    state.help_footer = c.footer;
    run(0, {});
    const std::string row = console.screen().row_text(25);
    EXPECT_EQ(row.find(c.footer), static_cast<size_t>(c.column - 1));
    EXPECT_EQ(row.substr(77, 2), "H1");
  }
}

TEST_F(HelpViewer, AlternatingGlossaryAndBackNeverGrowsTheStackWithoutBound) {
  std::vector<std::string> keys(5, "PgDn");  // to page 6
  for (int i = 0; i < 10000; ++i) {
    keys.push_back("G");
    keys.push_back("PgUp");
  }
  const Shown shown = run(0, keys);
  ASSERT_TRUE(shown.in_help);
  EXPECT_EQ(state.help_return_stack.size(), kHelpReturnStackDepth);
  // At full depth G was ignored and back walked on down to page 1.
  EXPECT_EQ(shown.page, 1);
  EXPECT_TRUE(shown.footer);
}

TEST_F(HelpViewer, AFullStackUnwindsOnePageAtATime) {
  std::vector<std::string> keys(5, "PgDn");
  for (size_t i = 0; i < kHelpReturnStackDepth + 3; ++i) {
    keys.push_back("G");
    keys.push_back("PgUp");
  }
  // Each E returns to a waiting page 6; the one after the last leaves help.
  std::vector<std::string> still_in_help = keys;
  still_in_help.insert(still_in_help.end(), kHelpReturnStackDepth, "E");
  EXPECT_TRUE(run(0, still_in_help).in_help);

  backend = HeadlessBackend{};
  state = HelpState{};
  state.help_footer = std::string(kHelpFooterText);
  keys.insert(keys.end(), kHelpReturnStackDepth + 1, "E");
  EXPECT_FALSE(run(0, keys).in_help);
}

TEST_F(HelpViewer, GlossaryIsIgnoredOnlyWhileTheStackIsFull) {
  std::vector<std::string> keys(5, "PgDn");
  for (size_t i = 0; i < kHelpReturnStackDepth; ++i) {
    keys.push_back("G");
    keys.push_back("PgUp");
  }
  keys.push_back("G");  // full: stays on page 6
  EXPECT_EQ(run(0, keys).page, 6);

  backend = HeadlessBackend{};
  state = HelpState{};
  state.help_footer = std::string(kHelpFooterText);
  keys.push_back("E");  // pops one page 6
  keys.push_back("G");  // room again
  EXPECT_EQ(run(0, keys).page, 7);
}

}  // namespace
}  // namespace vormik
