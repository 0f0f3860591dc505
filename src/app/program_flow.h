// The program's run: start-up, opening screens, main screen, entry, Validate
// prompt, listing and quitting, as one loop of explicit states.
#pragma once
#include "ui/console.h"
#include "app/program.h"

namespace vormik {

// Runs the program on a console until it ends; returns the exit status.
int run_program(Console& console);

// The same on a program state of the caller's (tests read it afterwards).
int run_program(Program& program);

}  // namespace vormik
