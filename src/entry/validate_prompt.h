// The Validate prompt between data entry and the listing, and its commands.
#pragma once
#include "app/program.h"

namespace vormik {

// Where the prompt hands over. Commands that stay at the prompt (switches,
// SAVE, help, an empty line) are carried out inside it.
enum class ValidateOutcome {
  FullEntry,    // N
  ColumnEntry,  // 1-4; reentry_column says which
  Redraw,       // KB, UKB: the main screen, then this prompt again
  Restart,      // R
  Quit,         // Q: the quit confirmation, then this prompt again on N
  EndNow,       // QQQ
  Listing,      // any other text
};

ValidateOutcome validate_prompt(Program& program);

// The column of a text centred on the 80-column screen: 40 − length / 2,
// halves to even.
int centred_column(int length);

}  // namespace vormik
