// The opening screens: the title screen, the description screen with its
// command summary, and the opening-screen prompt where the beep, border and
// printer switches can be set and help read before the main screen.
#pragma once
#include "model/program_switches.h"
#include "help/help_viewer.h"
#include "ui/console.h"

namespace vormik {

// Waits until more than one second has passed (measured on the monotonic clock,
// sleeping in small steps).
void pause_one_second(Console& console);

// Shows the title screen, pauses a second and waits for a key: "!" (or an
// extended key with scan code 33, Alt+F) sets SkipDescription; Backspace sets
// WithDescription; other keys leave it.
void show_title_screen(Console& console, OpeningMode& opening_mode);

// Draws the description screen (without its boxes while borders_off is on).
// Returns false at once, drawing nothing, when opening_mode is SkipDescription.
bool show_description_screen(Console& console, const ProgramSwitches& switches, OpeningMode opening_mode);

enum class OpeningCommand {
  Accept,             // Enter alone or "Y": go on to the main screen
  Restart,            // "R": start the program again, without confirmation
  Quit,               // "Q": quit_origin is OpeningPrompt; the caller asks "ARE YOU SURE ?" and,
                      // on N, calls opening_prompt again
  EndNow,             // "QQQ": the caller clears the screen and ends the program
  RedrawDescription,  // "KB"/"UKB" set borders_off: show the description screen again
};

// The prompt at (14, 72) of the description screen. Every command that stays at
// the prompt (K, UK, H, G, X, PR, PRO and refused entries) is handled here and
// the prompt is asked again; the others are returned.
OpeningCommand opening_prompt(Console& console, ProgramSwitches& switches, HelpState& help);

}  // namespace vormik
