// The help viewer: seven full-screen pages paged with a few keys. The caller's
// screen, the cursor and its visibility are saved on entry and put back when
// help ends.
//
// Keys (letters in either case): PgUp or I, B or F8 go back; PgDn or Q, Enter go
// forward; G or Home opens the glossary (page 7); E leaves. A glossary opened
// with G returns, when left by forward or exit, to the page where G was pressed;
// those pages wait on a return stack. The stack holds at most
// kHelpReturnStackDepth pages: once it is full, G is ignored (as on the
// glossary itself) until a leave pops a page, so alternating G and back any
// number of times never fails.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "ui/console.h"

namespace vormik {

inline constexpr std::string_view kHelpFooterText = "(G)lossary (PgUp) (PgDn) (E)xit";
inline constexpr size_t kHelpReturnStackDepth = 64;

// Where a visit to help starts, by page number.
enum class HelpEntry {
  Overview = 0,              // page 1
  Validation = 4,            // page 4; forward from page 4 leaves help
  CommandOptionsFramed = 5,  // page 5 in a frame; forward from page 5 leaves help
  Glossary = 7,              // page 7
};

struct HelpState {
  // Showing page 1 sets it to Overview; callers that set another entry reset it.
  HelpEntry help_entry_page = HelpEntry::Overview;
  // Set by page 5 when it opens the glossary: any key then returns to page 5.
  int glossary_from_options = 0;
  // Written centred on row 25 of each page; the caller sets kHelpFooterText.
  std::string help_footer;
  // Pages waiting for a glossary opened with G; empty whenever help starts.
  std::vector<int> help_return_stack;
};

void show_help(Console& console, HelpState& state);

// One visit from a prompt: help_entry_page set to entry_page for the visit and
// back to Overview afterwards.
void show_help_from(Console& console, HelpState& state, HelpEntry entry_page);

}  // namespace vormik
