// The message of a printer that is not ready, on row 12 of the main screen.
#pragma once
#include "ui/console.h"

namespace vormik {

// The blinking "Printer is not ready" with the alarm tone.
void show_printer_not_ready(Console& console);

// Removes the message.
void clear_printer_message(Console& console);

}  // namespace vormik
