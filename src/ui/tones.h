// The four signal tones of the prompts.
#pragma once
#include "model/program_switches.h"
#include "ui/console.h"

namespace vormik {

// 1000 Hz for 0.3 ticks; silent while beep_off is on.
void attention_beep(Console& console, const ProgramSwitches& switches);
// 600 Hz for 1.5 ticks; silent while beep_off is on.
void soft_error_beep(Console& console, const ProgramSwitches& switches);
// 1000 Hz 0.5 ticks, 1500 Hz 1 tick, 500 Hz 0.5 ticks; always sounds.
void error_beep(Console& console);
// 600 Hz for 5 ticks, then 800 Hz for 0.5 ticks; always sounds.
void alarm_beep(Console& console);

}  // namespace vormik
