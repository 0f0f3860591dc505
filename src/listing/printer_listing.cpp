#include "listing/printer_listing.h"

#include "text/cp437.h"
#include "text/using_formatter.h"

namespace vormik {
namespace {

const std::string kPrinterIndent(8, ' ');
const UsingTemplate kLineMinutesTwoDigits(cp437("\\              \\\\\\###° ##.#'           ###.#°             ###.#"));
const UsingTemplate kLineMinutesOneDigit(cp437("\\              \\\\\\###° 0#.#'           ###.#°             ###.#"));

void print_line(Console& console, const std::string& text) {
  console.printer_write(text);
  console.printer_end_line();
}

}  // namespace

const std::string kListingHeading = cp437("Body                   Hs                Zn            ≈ Magnitude");

std::string format_body_line(const BodyLine& line) {
  const UsingTemplate& tmpl = line.hs_minutes >= 9.95f ? kLineMinutesTwoDigits : kLineMinutesOneDigit;
  return tmpl.format({line.name, line.sign, line.hs_degrees, line.hs_minutes, line.zn, line.magnitude});
}

void print_listing_heading(Program& p) {
  const InputSet& in = p.inputs;
  p.printer_in_use = true;
  p.console.printer_end_line();
  p.console.printer_end_line();
  print_line(p.console, format_using(kPrinterIndent + "{dmy} ## ## ####             ZT ######                 Max Magn #.#",
                                     {in.day, in.month, in.year, p.sight_time.zone_time_hhmmss, in.max_magnitude}));
  p.console.printer_end_line();
  print_line(p.console, kPrinterIndent + kListingHeading);
}

void print_body_line(Program& p, const BodyLine& line) {
  p.printer_in_use = true;
  print_line(p.console, kPrinterIndent + format_body_line(line));
  p.printer_in_use = false;
}

void clear_printer_message(Console& console) {
  console.move_cursor(12, 5);
  console.write_text(std::string(22, ' '));
}

}  // namespace vormik
