#include "listing/listing.h"

#include <array>
#include <string>

#include "almanac/angle_helpers.h"
#include "almanac/jupiter_place.h"
#include "almanac/mars_place.h"
#include "almanac/moon_place.h"
#include "almanac/saturn_place.h"
#include "almanac/sidereal_time.h"
#include "almanac/star_catalogue.h"
#include "almanac/star_place.h"
#include "almanac/sun_place.h"
#include "sights/time_base.h"
#include "almanac/venus_place.h"
#include "ui/soft_keys.h"
#include "help/help_viewer.h"
#include "sights/limiters.h"
#include "listing/printer_listing.h"
#include "sights/reduction.h"
#include "listing/sight_time_lines.h"
#include "ui/closing_screens.h"
#include "text/cp437.h"
#include "ui/failures.h"
#include "ui/tones.h"

namespace vormik {
namespace {

enum class Page { Continue, Leave };

// Ends the printer job of a listing however the listing is left.
struct PrinterJob {
  Program& p;
  ~PrinterJob() {
    if (p.switches.printer_on) p.console.printer_end_job();
  }
};

int upper(int key) { return key >= 'a' && key <= 'z' ? key - 32 : key; }

// One key at a listing prompt, with the letters on the function keys.
int read_prompt_key(Program& p) {
  assign_letter_soft_keys(p.console);
  const int key = upper(p.console.wait_key());
  p.console.set_colour(7, 0);
  return key;
}

// The keys both listing prompts take alike: Z ends at once with the page left
// on the screen, H and X open help, a quit key asks "ARE YOU SURE ?". True
// when the prompt is to be shown again.
bool handled_everywhere(Program& p, int key, bool quit_key, int quit_origin) {
  if (key == 'Z') throw ProgramEnd{false, 0};
  if (key == 'H' || key == 'X') {
    show_help_from(p.console, p.help, key == 'H' ? 0 : 5);
    return true;
  }
  if (!quit_key) return false;
  p.switches.quit_origin = quit_origin;
  confirm_quit(p);
  return true;
}

// "More ?" after a full page: Y or Enter turns the page, N leaves to the main screen.
Page more_prompt(Program& p, double& row) {
  static const std::string kPrompt = cp437("          More ?       »Y  »N  »H  »X  »Q");
  Console& console = p.console;
  for (;;) {
    console.set_colour(15, 0);
    console.move_cursor(25, 30);
    attention_beep(console, p.switches);
    console.write_text(kPrompt);
    const int key = read_prompt_key(p);
    if (handled_everywhere(p, key, key == 'Q', 2)) continue;
    clear_soft_keys(console);
    if (key == 'Y' || key == kEnter) {
      console.clear_screen();
      console.move_cursor(1, 9);
      console.write_text(kListingHeading);
      console.end_line();
      row = 3;
      return Page::Continue;
    }
    if (key == 'N') return Page::Leave;
    error_beep(console);
  }
}

// One body: reduce, apply the limiters, write the line, turn the page when full.
Page list_body(Program& p, const ZnWindow& window, double& row) {
  const InputSet& in = p.inputs;
  p.reduction = reduce_sight(p.body, in);
  const SightReduction& r = p.reduction;
  if (!passes_min_hs(in, r.hs)) return Page::Continue;
  if (!window.contains(r.zn_single)) return Page::Continue;
  const BodyLine line{p.body.name, r.hs < 0 ? " -" : "  ", r.hs_degrees, r.hs_minutes, r.zn_single, p.body.magnitude};
  p.console.move_cursor(static_cast<int>(row), 9);
  p.console.write_text(format_body_line(line));
  if (p.switches.printer_on) print_body_line(p, line);
  row += 1;
  if (row >= 23.1) return more_prompt(p, row);
  return Page::Continue;
}

// Sets the current body from a place routine's result.
void set_body(Program& p, const char* name, float magnitude, const BodyPlace& place) {
  p.body = place;
  p.body.name = name;
  p.body.magnitude = magnitude;
}

// The bodies of one listing in order; Leave when the navigator leaves at "More ?".
Page list_bodies(Program& p, const ZnWindow& window) {
  double row = 15;
  // The Sun, the Moon and the planets, in listing order; Max Magn does not apply.
  struct Fixed {
    const char* name;
    float magnitude;
    BodyPlace (*place)(const Program&);
  };
  static constexpr std::array<Fixed, 6> kFixed = {{
      {"Sun LL", -26, [](const Program& q) { return compute_sun_place(q.sight_time, q.sidereal, q.inputs); }},
      {"Moon LL", -12, [](const Program& q) { return compute_moon_place(q.sidereal, q.elements); }},
      {"Venus", -4, [](const Program& q) { return compute_venus_place(q.sidereal, q.elements); }},
      {"Jupiter", -2, [](const Program& q) { return compute_jupiter_place(q.sidereal, q.elements); }},
      {"Saturn", 0, [](const Program& q) { return compute_saturn_place(q.sidereal, q.elements); }},
      {"Mars", 1, [](const Program& q) { return compute_mars_place(q.sidereal, q.elements); }},
  }};
  for (const Fixed& body : kFixed) {
    set_body(p, body.name, body.magnitude, body.place(p));
    if (list_body(p, window, row) == Page::Leave) return Page::Leave;
  }
  for (const StarRow& star : star_catalogue()) {
    float magnitude = star.magnitude;
    // Tested before Polaris's -22.1 becomes 2.1, so Polaris passes every limit.
    if (!passes_max_magnitude(p.inputs, magnitude)) continue;
    if (magnitude == -22.1f) magnitude = 2.1f;
    set_body(p, star.name, magnitude,
             compute_star_place(star.star_sha_number, star.star_dec_number, p.sight_time, p.inputs));
    if (list_body(p, window, row) == Page::Leave) return Page::Leave;
  }
  return Page::Continue;
}

// The prompt after the last body: a new entry, a repeat, help or quitting.
void end_of_list_prompt(Program& p) {
  static const std::string kPrompt = cp437("»Repeat last     END....Continue ?      »Y  »N  »H  »X  »Q");
  Console& console = p.console;
  for (;;) {
    console.set_colour(15, 0);
    attention_beep(console, p.switches);
    console.move_cursor(25, 11);
    console.write_text(kPrompt);
    const int key = read_prompt_key(p);
    if (handled_everywhere(p, key, key == 'Q' || key == 'N', 3)) continue;
    clear_soft_keys(console);
    if (key == kEnter || key == 'Y') return;
    if (key == 'R') {
      p.switches.repeat_listing = true;
      return;
    }
    error_beep(console);
  }
}

}  // namespace

void run_listing(Program& p, bool repeat) {
  Console& console = p.console;
  if (!repeat) {
    clear_soft_keys(console);
    console.set_cursor_visible(false);
    console.move_cursor(12, 2);
    console.write_text(std::string(78, ' '));
    console.end_line();
    console.move_cursor(25, 2);
    console.write_text(std::string(78, ' '));
  }
  const ZnWindow window = zn_window(p.inputs);
  const TimeBaseResult time = process_time_base(p.inputs, p.sight_time);
  p.sight_time = time.sight_time;
  p.last_whole_hours = time.last_whole_hours;
  if (time.twilight_ran) show_twilight_lines(console, time.twilight, p.last_whole_hours);
  const SiderealResult sidereal = compute_sidereal_time(p.sight_time, p.inputs);
  p.sidereal = sidereal.sidereal;
  p.elements = sidereal.elements;
  show_lha_aries(console, p.sidereal.lha_aries);

  if (p.last_whole_hours != INDEFINABLE_HOUR) {
    PrinterJob job{p};
    console.move_cursor(13, 9);
    console.write_text(kListingHeading);
    console.end_line();
    if (p.switches.printer_on) print_listing_heading(p);
    const Page end = list_bodies(p, window);
    // A listing without body lines leaves the flag of its heading on; failures
    // after the listing are not the printer's.
    p.printer_in_use = false;
    if (end == Page::Leave) return;
  }
  end_of_list_prompt(p);
}

void report_printer_failure(Program& p) {
  Console& console = p.console;
  console.set_colour(31, 0);
  alarm_beep(console);
  console.move_cursor(12, 5);
  console.write_text("Printer is not ready");
  console.end_line();
  console.set_colour(7, 0);
  p.printer_in_use = false;
}

}  // namespace vormik
