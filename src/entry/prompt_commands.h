// The commands typed at the Validate prompt and at the opening-screen prompt,
// read by one table, and the switch commands both prompts carry out alike.
#pragma once
#include <string_view>

#include "model/program_switches.h"
#include "ui/console.h"

namespace vormik {

enum class PromptCommand {
  Empty,          // Enter alone
  Yes,            // Y
  No,             // N
  Column1, Column2, Column3, Column4,  // 1-4
  Save,           // SAVE
  KillBeep,       // K
  UnkillBeep,     // UK
  KillBorders,    // KB
  UnkillBorders,  // UKB
  Bypass,         // BP
  KillBypass,     // KBP
  PrinterOn,      // PR
  PrinterOff,     // PRO
  Help,           // H
  Glossary,       // G
  Explain,        // X
  Restart,        // R
  Quit,           // Q
  QuitNow,        // QQQ
  Other,          // any other text
};

// The command of an answer, letters in either case.
PromptCommand prompt_command(std::string_view answer);

// K, UK, PR and PRO: sets the switch (PRO also removes a "Printer is not
// ready" message) and returns true; false for any other command.
bool apply_switch_command(PromptCommand command, ProgramSwitches& switches, Console& console);

}  // namespace vormik
