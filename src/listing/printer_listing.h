// The printer copy of a listing: one heading, then the body lines without
// page breaks, eight blanks further right than on the screen.
#pragma once
#include <string>

#include "app/program.h"

namespace vormik {

// The body-line values shared by the screen and the printer.
struct BodyLine {
  std::string name;
  std::string sign;  // " -" below the horizon, else two blanks
  float hs_degrees = 0;
  float hs_minutes = 0;
  float zn = 0;
  float magnitude = 0;
};

// The column heading of the screen and of the printer (after its eight blanks).
extern const std::string kListingHeading;

// The screen line of a body (columns 9-71), without its leading blanks.
std::string format_body_line(const BodyLine& line);

// Two empty lines, the date line, an empty line and the column heading.
void print_listing_heading(Program& program);
void print_body_line(Program& program, const BodyLine& line);

// Removes a "Printer is not ready" message from row 12.
void clear_printer_message(Console& console);

}  // namespace vormik
