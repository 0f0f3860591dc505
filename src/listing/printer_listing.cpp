#include "listing/printer_listing.h"

#include <string>

#include "sights/body_line.h"
#include "text/using_formatter.h"

namespace vormik {
namespace {

const std::string kPrinterIndent(8, ' ');

void print_line(Console& console, std::string_view text) {
  console.printer_write(text);
  console.printer_end_line();
}

}  // namespace

void print_listing_heading(Console& console, const InputSet& in, const SightTime& sight_time, bool& printer_in_use) {
  printer_in_use = true;
  console.printer_end_line();
  console.printer_end_line();
  print_line(console, format_using(kPrinterIndent + "{dmy} ## ## ####             ZT ######                 Max Magn #.#",
                                   {in.day, in.month, in.year, sight_time.zone_time_hhmmss, in.max_magnitude}));
  console.printer_end_line();
  print_line(console, kPrinterIndent + kListingHeading);
}

void print_body_line(Console& console, std::string_view line, bool& printer_in_use) {
  printer_in_use = true;
  print_line(console, kPrinterIndent + std::string(line));
  printer_in_use = false;
}

}  // namespace vormik
