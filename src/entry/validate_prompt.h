// The Validate prompt between data entry and the listing, and its commands.
#pragma once
#include "help/help_viewer.h"
#include "model/program_switches.h"
#include "ui/console.h"

namespace vormik {

// Where the prompt hands over. Commands that stay at the prompt (switches,
// help, an empty line) are carried out inside it.
enum class ValidateOutcome {
  FullEntry,    // N
  ColumnEntry,  // 1-4; reentry_column says which
  Redraw,       // KB, UKB: the main screen, then this prompt again
  Save,         // SAVE: the inputs are saved, then this prompt again
  Restart,      // R
  Quit,         // Q: the quit confirmation, then this prompt again on N
  EndNow,       // QQQ
  Listing,      // any other text
};

ValidateOutcome validate_prompt(Console& console, ProgramSwitches& switches, HelpState& help);

}  // namespace vormik
