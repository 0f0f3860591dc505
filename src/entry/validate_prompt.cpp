#include "entry/validate_prompt.h"

#include <string>

#include "almanac/angle_helpers.h"
#include "ui/soft_keys.h"
#include "help/help_viewer.h"
#include "listing/printer_listing.h"
#include "ui/tones.h"
#include "storage/saved_inputs.h"

namespace vormik {
namespace {

const std::string kCommandLine =
    " (Y/N)  c/(1-2-3-4)  (K*UK)  (BP*KBP)  (PR*PRO)  (KB/UKB)  (H/X/G)  (R)  (Q)";

void show_prompt(Program& p) {
  Console& console = p.console;
  console.set_colour(15, 0);
  console.move_cursor(12, 34);
  console.write_text("Validate? [[ ]]  ");
  console.end_line();
  console.set_colour(7, 0);
  console.move_cursor(25, centred_column(static_cast<int>(kCommandLine.size())));
  console.write_text(kCommandLine);
  console.move_cursor(12, 46);
  attention_beep(console, p.switches);
  p.switches.reentry_column = 0;
  assign_prompt_soft_keys(console);
}

void blank_answer(Console& console) {
  console.move_cursor(12, 46);
  console.write_text(" ");
}

}  // namespace

int centred_column(int length) { return static_cast<int>(round_even(40 - length / 2.0)); }

ValidateOutcome validate_prompt(Program& p) {
  for (;;) {
    show_prompt(p);
    std::string text = p.console.read_line();
    for (char& c : text)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);

    if (text == "N") {
      blank_answer(p.console);
      return ValidateOutcome::FullEntry;
    }
    if (text.size() == 1 && text[0] >= '1' && text[0] <= '4') {
      p.switches.reentry_column = text[0] - '0';
      blank_answer(p.console);
      return ValidateOutcome::ColumnEntry;
    }
    if (text == "SAVE") save_inputs(p.inputs, p.opening_mode, p.data_directory);
    else if (text.empty()) continue;
    else if (text == "K") p.switches.beep_off = true;
    else if (text == "UK") p.switches.beep_off = false;
    else if (text == "KB" || text == "UKB") {
      p.switches.borders_off = text == "KB";
      p.switches.redraw_to_validate = true;
      return ValidateOutcome::Redraw;
    }
    else if (text == "BP") p.switches.bypass = true;
    else if (text == "KBP") p.switches.bypass = false;
    else if (text == "H") show_help_from(p.console, p.help, 4);
    else if (text == "G") show_help_from(p.console, p.help, 7);
    else if (text == "X") show_help_from(p.console, p.help, 5);
    else if (text == "R") return ValidateOutcome::Restart;
    else if (text == "Q") {
      p.switches.quit_origin = 1;
      return ValidateOutcome::Quit;
    }
    else if (text == "QQQ") return ValidateOutcome::EndNow;
    else if (text == "PR") p.switches.printer_on = true;
    else if (text == "PRO") {
      p.switches.printer_on = false;
      clear_printer_message(p.console);
    }
    else return ValidateOutcome::Listing;
  }
}

}  // namespace vormik
