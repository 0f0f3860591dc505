#include "listing/listing.h"

#include "entry/soft_keys.h"

namespace vormik {

ListingEnd run_listing(Program& p, bool) {
  clear_soft_keys(p.console);
  return ListingEnd::Validate;
}

void report_printer_failure(Program& p) { p.printer_in_use = false; }

void end_printer_job(Program& p) { p.console.printer_end_job(); }

}  // namespace vormik
