// The text of one listed body, shared by the screen and the printer.
#pragma once
#include <cstddef>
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

// Where the pieces of a body line stand, from its first cell (screen column 9),
// as its template lays them out: the name, the sign, Hs ("###° ##.#'"), Zn
// ("###.#°") and the magnitude.
namespace body_line_cells {
inline constexpr size_t kName = 0, kNameWidth = 16;
inline constexpr size_t kSign = 16, kSignWidth = 2;
inline constexpr size_t kHs = 18, kHsWidth = 10;
inline constexpr size_t kHsMinutes = 23;
inline constexpr size_t kZn = 39, kZnWidth = 6;
inline constexpr size_t kMagnitude = 58, kMagnitudeWidth = 5;
inline constexpr size_t kLength = 63;
}  // namespace body_line_cells

// The column heading of the screen and of the printer (after its eight blanks).
extern const std::string kListingHeading;

// The screen line of a body (columns 9-71), without its leading blanks; a line
// that runs past 80 characters is cut there.
using BodyLineText = FixedText<80>;
BodyLineText format_body_line(const BodyLine& line);

}  // namespace vormik
