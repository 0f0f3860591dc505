#include "sights/body_line.h"

#include <algorithm>
#include <array>

#include "text/cp437.h"
#include "text/using_formatter.h"

namespace vormik {
namespace {

constexpr const char* kTwoDigitTemplate = "\\              \\\\\\###° ##.#'           ###.#°             ###.#";
constexpr const char* kOneDigitTemplate = "\\              \\\\\\###° 0#.#'           ###.#°             ###.#";
const UsingTemplate kLineMinutesTwoDigits(cp437(kTwoDigitTemplate));
const UsingTemplate kLineMinutesOneDigit(cp437(kOneDigitTemplate));

using namespace body_line_cells;

// A template's literals with blanks in its fields.
std::array<char, kLength> literals_of(std::string_view utf8_template) {
  std::string text = cp437(utf8_template);
  for (char& c : text)
    if (c == '#' || c == '\\') c = ' ';
  std::array<char, kLength> cells{};
  std::copy_n(text.data(), kLength, cells.data());
  return cells;
}

const std::array<char, kLength> kTwoDigitLiterals = literals_of(kTwoDigitTemplate);
const std::array<char, kLength> kOneDigitLiterals = literals_of(kOneDigitTemplate);

// The line laid out in place, without the general template engine: false when a
// value lies near a rounding half, is not finite or does not fit its field,
// which only the templates lay out exactly.
bool write_in_place(const BodyLine& line, bool two_digit_minutes, char* cells) {
  std::copy_n((two_digit_minutes ? kTwoDigitLiterals : kOneDigitLiterals).data(), kLength, cells);
  std::copy_n(line.name.data(), std::min(line.name.size(), kNameWidth), cells);
  std::copy_n(line.sign.data(), std::min(line.sign.size(), kSignWidth), cells + kSign);
  return write_number_field_clear_of_halves(cells + kHs, line.hs_degrees, Precision::Single, 3, 0, true) &&
         (two_digit_minutes
              ? write_number_field_clear_of_halves(cells + kHsMinutes, line.hs_minutes, Precision::Single, 4, 1, true)
              : write_number_field_clear_of_halves(cells + kHsMinutes + 1, line.hs_minutes, Precision::Single, 3, 1,
                                                   true)) &&
         write_number_field_clear_of_halves(cells + kZn, line.zn, Precision::Single, 5, 1, true) &&
         write_number_field_clear_of_halves(cells + kMagnitude, line.magnitude, Precision::Single, 5, 1, true);
}

}  // namespace

const std::string kListingHeading = cp437("Body                   Hs                Zn            ≈ Magnitude");

BodyLineText format_body_line(const BodyLine& line) {
  const bool two_digit_minutes = line.hs_minutes >= 9.95f;
  BodyLineText out;
  if (write_in_place(line, two_digit_minutes, out.data())) {
    out.set_size(kLength);
    return out;
  }
  const UsingTemplate& tmpl = two_digit_minutes ? kLineMinutesTwoDigits : kLineMinutesOneDigit;
  return tmpl.format_fixed<BodyLineText::kCapacity>(
      {line.name, line.sign, line.hs_degrees, line.hs_minutes, line.zn, line.magnitude});
}

}  // namespace vormik
