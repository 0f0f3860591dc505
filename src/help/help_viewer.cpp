#include "help/help_viewer.h"


#include "help/help_pages.h"
#include "text/ascii.h"
#include "ui/boxes.h"
#include "ui/soft_keys.h"

namespace vormik {
namespace {

enum class HelpKey { Other, Back, Forward, Glossary, Exit };

// Letters are upper-cased; the code is the last character of the key text, so
// an extended key counts by its scan code (PgUp 73 = "I", F8 66 = "B",
// PgDn 81 = "Q", Home 71 = "G").
HelpKey read_help_key(Console& console) {
  const std::string key = console.read_key();
  switch (ascii_upper(static_cast<unsigned char>(key.back()))) {
    case 73:
    case 66:
      return HelpKey::Back;
    case 81:
    case 13:
      return HelpKey::Forward;
    case 71:
      return HelpKey::Glossary;
    case 69:
      return HelpKey::Exit;
    default:
      return HelpKey::Other;
  }
}

// Clears the screen and writes the title bar and the text rows.
void draw_page_text(Console& console, HelpState& state, int number) {
  const HelpPage& page = help_page(number);
  console.clear_screen();
  if (number == 1) state.help_entry_page = HelpEntry::Overview;
  draw_title_bar(console, 1, 80, page.title);
  int row = 2;
  for (const auto& text : page.rows) {
    if (row == page.bright_row) console.set_colour(15, 0);
    console.write_text(text);
    console.end_line();
    if (row == page.bright_row) console.set_colour(7, 0);
    ++row;
  }
}

void draw_footer_and_tag(Console& console, const HelpState& state, int number) {
  const HelpPage& page = help_page(number);
  console.move_cursor(25, centred_column(static_cast<int>(state.help_footer.size())));
  console.write_text(state.help_footer);
  console.move_cursor(25, page.tag_column);
  console.write_text(page.tag);
  if (number == kCommandOptionsPage && state.help_entry_page == HelpEntry::CommandOptionsFramed)
    draw_single_box(console, 1, 80, 24, page.title);
}

// Where a key leads from a page: another page, or 0 for leaving the page.
// Returns -1 when the key is ignored on that page.
int next_page(HelpState& state, int page, HelpKey key) {
  constexpr int kIgnored = -1, kLeave = 0;
  switch (key) {
    case HelpKey::Back:
      return page == 1 ? kIgnored : page - 1;
    case HelpKey::Forward:
      if (page == kGlossaryPage) return kLeave;
      if ((page == 4 || page == 5) && static_cast<int>(state.help_entry_page) == page) return kLeave;
      return page + 1;
    case HelpKey::Glossary:
      if (page == kGlossaryPage || state.help_return_stack.size() >= kHelpReturnStackDepth)
        return kIgnored;
      if (page == kCommandOptionsPage) state.glossary_from_options = 1;
      state.help_return_stack.push_back(page);
      return kGlossaryPage;
    case HelpKey::Exit:
      return kLeave;
    case HelpKey::Other:
      break;
  }
  return kIgnored;
}

int first_page(HelpEntry entry) { return entry == HelpEntry::Overview ? 1 : static_cast<int>(entry); }

}  // namespace

void show_help(Console& console, HelpState& state) {
  // Inside help the function keys arrive as extended keys (F8 pages back).
  clear_soft_keys(console);
  const ScreenSnapshot before = console.snapshot();
  state.help_return_stack.clear();

  int page = first_page(state.help_entry_page);
  while (page != 0) {
    draw_page_text(console, state, page);
    if (page == kGlossaryPage && state.glossary_from_options) {
      // Opened from the command options: any key goes back there, without a
      // footer and without clearing. The whole key is taken, so an extended
      // key leaves nothing behind.
      state.glossary_from_options = 0;
      console.read_key();
    } else {
      draw_footer_and_tag(console, state, page);
      int next = -1;
      while (next < 0) next = next_page(state, page, read_help_key(console));
      if (next != 0) {
        page = next;
        continue;
      }
      console.clear_screen();
    }
    // Leaving a page: back to the page that opened the glossary, or out of help.
    if (state.help_return_stack.empty()) {
      page = 0;
    } else {
      page = state.help_return_stack.back();
      state.help_return_stack.pop_back();
    }
  }

  console.restore(before);
}

void show_help_from(Console& console, HelpState& state, HelpEntry entry_page) {
  state.help_entry_page = entry_page;
  show_help(console, state);
  state.help_entry_page = HelpEntry::Overview;
}

}  // namespace vormik
