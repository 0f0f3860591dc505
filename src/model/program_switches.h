// The switches set by the commands of the prompts.
#pragma once

namespace vormik {

struct ProgramSwitches {
  bool beep_off = false;
  bool borders_off = false;
  bool bypass = false;
  bool printer_on = false;
  int reentry_column = 0;  // 0 for a full entry pass, else the column 1-4
  bool redraw_to_validate = false;
  bool repeat_listing = false;
  int quit_origin = 0;     // 1 Validate, 2 "More ?", 3 end of list, 4 opening prompt
};

}  // namespace vormik
