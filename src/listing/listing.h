// The sight listing: the bodies that pass the limiters, page by page, with the
// end-of-list prompt, and the printer copy.
#pragma once
#include "shell/program.h"

namespace vormik {

// Where a listing hands over when it is left.
enum class ListingEnd { MainScreen, Validate };

// Lists the bodies for the current inputs; `repeat` enters after the screen
// has been redrawn for a repeat of the last listing.
ListingEnd run_listing(Program& program, bool repeat);

// Shows "Printer is not ready" after a printer failure during a listing.
void report_printer_failure(Program& program);

// Closes the printer job of a listing that is left.
void end_printer_job(Program& program);

}  // namespace vormik
