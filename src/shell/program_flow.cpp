#include "shell/program_flow.h"

#include "shell/cp437.h"
#include "shell/failures.h"

namespace vormik {

int run_program(Console& console) {
  try {
    console.clear_screen();
    console.move_cursor(1, 11);
    console.write_text(cp437("VORMIK.EXE ═══ press a key"));
    console.read_key();
    console.clear_screen();
  } catch (const ProgramEnd& end) {
    if (end.clear_screen) console.clear_screen();
    return end.exit_status;
  }
  return 0;
}

}  // namespace vormik
