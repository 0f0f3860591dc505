// The quit confirmation "ARE YOU SURE ?" and the farewell animation.
#pragma once
#include "app/program.h"

namespace vormik {

// Asks at the position of the prompt named by quit_origin. Returns when the
// answer is N (the asking prompt shows itself again); Y or Q play the closing
// screens and end the program.
void confirm_quit(Program& program);

// The ten boxes, "The End" and the farewell line; ends the program.
[[noreturn]] void play_exit_screen(Program& program);

}  // namespace vormik
