// The printer copy of a listing: one heading, then the body lines without
// page breaks, eight blanks further right than on the screen. Each call marks
// printer_in_use while its output is in progress, so that a failure is known
// to be the printer's.
#pragma once
#include <string_view>

#include "model/almanac_records.h"
#include "model/input_set.h"
#include "ui/console.h"

namespace vormik {

// Two empty lines, the date line, an empty line and the column heading; leaves
// printer_in_use on.
void print_listing_heading(Console& console, const InputSet& in, const SightTime& sight_time, bool& printer_in_use);

// One body line; printer_in_use is off again once it is printed.
void print_body_line(Console& console, std::string_view line, bool& printer_in_use);

}  // namespace vormik
