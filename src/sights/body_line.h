// The text of one listed body, shared by the screen and the printer.
#pragma once
#include <string>
#include <string_view>

#include "text/fixed_text.h"

namespace vormik {

// The body-line values.
struct BodyLine {
  std::string_view name;
  std::string_view sign;  // " -" below the horizon, else two blanks
  float hs_degrees = 0;
  float hs_minutes = 0;
  float zn = 0;
  float magnitude = 0;
};

// The column heading of the screen and of the printer (after its eight blanks).
extern const std::string kListingHeading;

// The screen line of a body (columns 9-71), without its leading blanks; a line
// that runs past 80 characters is cut there.
using BodyLineText = FixedText<80>;
BodyLineText format_body_line(const BodyLine& line);

}  // namespace vormik
