#include "session/session_help.h"

#include "text/cp437.h"
#include "ui/boxes.h"

namespace vormik {

void show_session_help(Console& console) {
  static constexpr const char* kLines[] = {
      " The Hs is live, of the limb shown (LL, UL), Zn true: preset the sextant by it.",
      "  Space     Mark: the UTC of the key, then the sextant reading, as 39 04.7,",
      "            39\37004.7', 39 04 42 (degrees, minutes, seconds) or 39.078.",  // \370: ° in code page 437
      "            Enter takes it, Esc drops it.",
      "  Up, Down, PgUp, PgDn",
      "            choose the body, or the sight taken, by one or by a page",
      "  Tab       choose among the bodies, or among the sights taken (Tab again)",
      "  L         lower or upper limb of the chosen Sun or Moon, body or sight taken",
      "  W         a sight timed by the watch: its time, then its Hs",
      "  C         correct the sight chosen: Hs, and time if by a watch (Enter keeps)",
      "  O         switch a sight off or on again, the one chosen or by its number",
      "  S         change HE, IC, temperature, pressure, watch error, course or",
      "            speed from now on; S then A reduces every sight again",
      "  R         log again the sights the disk did not take",
      "  G, P      the plotting sheet; print the sights, their reductions and the fix",
      "  N         night colours, red on black, or day colours again",
      "  F1        this page",
      "  Esc       leave the session (the log stays, to be resumed)",
      " Each sight is written to the log and flushed to the disk before the screen",
      " shows it as taken (\"Sight NOT logged\" says why when it cannot be). Hs-pl is the",
      " Hs less the one planned at the DR: beyond 30' the sight is marked \"check\" and",
      " the nearest bodies are named. The fix is that of vormik fix --sights LOG.",
  };
  console.set_colour(7, 0);
  console.clear_screen();
  draw_title_bar(console, 1, 80, cp437("╡ SIGHT SESSION KEYS ╞"));
  int row = 2;
  for (const char* line : kLines) {
    console.move_cursor(row++, 1);
    console.write_text(line);
  }
  console.move_cursor(25, centred_column(15));
  console.write_text("(any key) back");
  console.read_key();
}

}  // namespace vormik
