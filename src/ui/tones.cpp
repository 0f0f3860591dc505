#include "ui/tones.h"

namespace vormik {

void attention_beep(Console& console, const ProgramSwitches& switches) {
  if (!switches.beep_off) console.play_tones({{1000, 0.3}});
}

void soft_error_beep(Console& console, const ProgramSwitches& switches) {
  if (!switches.beep_off) console.play_tones({{600, 1.5}});
}

void error_beep(Console& console) { console.play_tones({{1000, 0.5}, {1500, 1}, {500, 0.5}}); }

void alarm_beep(Console& console) { console.play_tones({{600, 5}, {800, 0.5}}); }

}  // namespace vormik
