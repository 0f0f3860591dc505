// The sight listing: the bodies that pass the limiters, page by page, with the
// end-of-list prompt, and the printer copy.
#pragma once
#include "app/program.h"

namespace vormik {

// Lists the bodies for the current inputs and ends at the end-of-list prompt;
// the main screen follows (a new entry, or a repeat when repeat_listing is
// set). `repeat` enters after the screen has been redrawn for a repeat. A
// printer that is not ready throws PrinterNotReady with printer_in_use on.
void run_listing(Program& program, bool repeat);

// Shows "Printer is not ready" after a printer failure during a listing.
void report_printer_failure(Program& program);

}  // namespace vormik
