// The switches set by the commands of the prompts.
#pragma once

namespace vormik {

// The prompt that asked to quit: where "ARE YOU SURE ?" stands.
enum class QuitOrigin { Validate = 1, MorePrompt = 2, EndOfList = 3, OpeningPrompt = 4 };

struct ProgramSwitches {
  bool beep_off = false;
  bool borders_off = false;
  bool bypass = false;
  bool printer_on = false;
  int reentry_column = 0;  // 0 for a full entry pass, else the column 1-4
  bool redraw_to_validate = false;
  bool repeat_listing = false;
  QuitOrigin quit_origin = QuitOrigin::Validate;
};

// What the title screen leads to; kept in the saved-inputs file as a number,
// which may hold any other value from a hand-edited file.
enum class OpeningMode : int { WithDescription = 0, SkipDescription = 2 };

}  // namespace vormik
