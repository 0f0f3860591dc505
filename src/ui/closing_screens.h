// The quit confirmation "ARE YOU SURE ?" and the farewell animation.
#pragma once
#include "model/program_switches.h"
#include "ui/console.h"

namespace vormik {

// Asks at the position of the prompt named by quit_origin. Returns when the
// answer is N (the asking prompt shows itself again); Y or Q play the closing
// screens and end the program.
void confirm_quit(Console& console, const ProgramSwitches& switches);

// The ten boxes, "The End" and the farewell line; ends the program.
[[noreturn]] void play_exit_screen(Console& console);

}  // namespace vormik
