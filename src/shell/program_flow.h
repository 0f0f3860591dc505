// The program's run: start-up, opening screens, main screen, entry, Validate
// prompt, listing and quitting, as one loop of explicit states.
#pragma once
#include "shell/console.h"

namespace vormik {

// Runs the program on a console until it ends; returns the exit status.
int run_program(Console& console);

}  // namespace vormik
