#pragma once
#include "entry/program_switches.h"
#include "help/help_viewer.h"
#include "shell/console.h"
namespace vormik {
void pause_one_second(Console&);
void show_title_screen(Console&, int& opening_mode);
bool show_description_screen(Console&, const ProgramSwitches&, int opening_mode);
enum class OpeningCommand { Accept, Restart, Quit, EndNow, RedrawDescription };
OpeningCommand opening_prompt(Console&, ProgramSwitches&, HelpState&);
}
