#include "ui/printer_message.h"

#include <string>

#include "ui/tones.h"

namespace vormik {

void show_printer_not_ready(Console& console) {
  console.set_colour(31, 0);
  alarm_beep(console);
  console.move_cursor(12, 5);
  console.write_text("Printer is not ready");
  console.end_line();
  console.set_colour(7, 0);
}

void clear_printer_message(Console& console) {
  console.move_cursor(12, 5);
  console.write_text(std::string(22, ' '));
}

}  // namespace vormik
