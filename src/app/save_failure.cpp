#include "app/save_failure.h"

#include <string>

#include "storage/saved_inputs.h"
#include "ui/screen_model.h"
#include "ui/tones.h"

namespace vormik {

void show_save_failure(Console& console, const std::system_error& error) {
  // The system's own words as a clause: "Permission denied" → "permission denied"
  // (an initial like the I of "I/O error" stays).
  std::string reason = error.code().message();
  if (reason.size() > 1 && reason[0] >= 'A' && reason[0] <= 'Z' && reason[1] >= 'a' && reason[1] <= 'z')
    reason[0] = static_cast<char>(reason[0] - 'A' + 'a');
  std::string line = "Inputs NOT saved: " + reason + " (" + kSavedInputsFileName + ")";
  if (line.size() > kCols) line.resize(kCols);

  console.set_colour(15, 0);
  console.move_cursor(25, 1);
  console.write_text(std::string(kCols, ' '));
  console.move_cursor(25, 1);
  console.write_text(line);
  alarm_beep(console);
  console.set_colour(7, 0);
  console.read_key();
  console.move_cursor(25, 1);
  console.write_text(std::string(kCols, ' '));
}

}  // namespace vormik
