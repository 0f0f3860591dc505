// The entry pass: field after field from the main screen or a column re-entry,
// ending at the Validate prompt.
#pragma once
#include "app/program.h"

namespace vormik {

// Where a pass starts: a full pass, or the column 1-4 of a re-entry command.
enum class EntryStart { Full, Column1, Column2, Column3, Column4 };

void entry_pass(Program& program, EntryStart start);

// Sets colour 31 on 0 and writes the blinking "dm" that marks a wrong date.
void day_month_flag(Console& console);

}  // namespace vormik
