#include "entry/prompt_commands.h"

#include <string>

#include "text/ascii.h"
#include "ui/printer_message.h"

namespace vormik {
namespace {

struct Entry {
  std::string_view text;
  PromptCommand command;
};

constexpr Entry kCommands[] = {
    {"", PromptCommand::Empty},           {"Y", PromptCommand::Yes},
    {"N", PromptCommand::No},             {"1", PromptCommand::Column1},
    {"2", PromptCommand::Column2},        {"3", PromptCommand::Column3},
    {"4", PromptCommand::Column4},        {"SAVE", PromptCommand::Save},
    {"K", PromptCommand::KillBeep},       {"UK", PromptCommand::UnkillBeep},
    {"KB", PromptCommand::KillBorders},   {"UKB", PromptCommand::UnkillBorders},
    {"BP", PromptCommand::Bypass},        {"KBP", PromptCommand::KillBypass},
    {"PR", PromptCommand::PrinterOn},     {"PRO", PromptCommand::PrinterOff},
    {"H", PromptCommand::Help},           {"G", PromptCommand::Glossary},
    {"X", PromptCommand::Explain},        {"R", PromptCommand::Restart},
    {"Q", PromptCommand::Quit},           {"QQQ", PromptCommand::QuitNow},
};

}  // namespace

PromptCommand prompt_command(std::string_view answer) {
  const std::string upper = ascii_upper(std::string(answer));
  for (const Entry& e : kCommands)
    if (e.text == upper) return e.command;
  return PromptCommand::Other;
}

bool apply_switch_command(PromptCommand command, ProgramSwitches& switches, Console& console) {
  switch (command) {
    case PromptCommand::KillBeep: switches.beep_off = true; return true;
    case PromptCommand::UnkillBeep: switches.beep_off = false; return true;
    case PromptCommand::PrinterOn: switches.printer_on = true; return true;
    case PromptCommand::PrinterOff:
      switches.printer_on = false;
      clear_printer_message(console);
      return true;
    default: return false;
  }
}

}  // namespace vormik
