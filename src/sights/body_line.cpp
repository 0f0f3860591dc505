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

// The cells of the body line as the templates lay them out for values that fit:
// the name (16), the sign (2), whole degrees at 18 (###), minutes at 23 (##.# or
// 0#.#), Zn at 39 and the magnitude at 58 (###.#), between fixed literals.
constexpr size_t kLineLength = 63;
constexpr size_t kNameCells = 16, kSignAt = 16, kSignCells = 2, kDegreesAt = 18, kMinutesAt = 23, kZnAt = 39,
                 kMagnitudeAt = 58;

// A template's literals with blanks in its fields.
std::array<char, kLineLength> literals_of(std::string_view utf8_template) {
  std::string text = cp437(utf8_template);
  for (char& c : text)
    if (c == '#' || c == '\\') c = ' ';
  std::array<char, kLineLength> cells{};
  std::copy_n(text.data(), kLineLength, cells.data());
  return cells;
}

const std::array<char, kLineLength> kTwoDigitLiterals = literals_of(kTwoDigitTemplate);
const std::array<char, kLineLength> kOneDigitLiterals = literals_of(kOneDigitTemplate);

// The line laid out in place, without the general template engine: false when a
// value lies near a rounding half, is not finite or does not fit its field,
// which only the templates lay out exactly.
bool write_in_place(const BodyLine& line, bool two_digit_minutes, char* cells) {
  std::copy_n((two_digit_minutes ? kTwoDigitLiterals : kOneDigitLiterals).data(), kLineLength, cells);
  std::copy_n(line.name.data(), std::min(line.name.size(), kNameCells), cells);
  std::copy_n(line.sign.data(), std::min(line.sign.size(), kSignCells), cells + kSignAt);
  return write_number_field_clear_of_halves(cells + kDegreesAt, line.hs_degrees, Precision::Single, 3, 0, true) &&
         (two_digit_minutes
              ? write_number_field_clear_of_halves(cells + kMinutesAt, line.hs_minutes, Precision::Single, 4, 1, true)
              : write_number_field_clear_of_halves(cells + kMinutesAt + 1, line.hs_minutes, Precision::Single, 3, 1,
                                                   true)) &&
         write_number_field_clear_of_halves(cells + kZnAt, line.zn, Precision::Single, 5, 1, true) &&
         write_number_field_clear_of_halves(cells + kMagnitudeAt, line.magnitude, Precision::Single, 5, 1, true);
}

}  // namespace

const std::string kListingHeading = cp437("Body                   Hs                Zn            ≈ Magnitude");

BodyLineText format_body_line(const BodyLine& line) {
  const bool two_digit_minutes = line.hs_minutes >= 9.95f;
  BodyLineText out;
  if (write_in_place(line, two_digit_minutes, out.data())) {
    out.set_size(kLineLength);
    return out;
  }
  const UsingTemplate& tmpl = two_digit_minutes ? kLineMinutesTwoDigits : kLineMinutesOneDigit;
  return tmpl.format_fixed<BodyLineText::kCapacity>(
      {line.name, line.sign, line.hs_degrees, line.hs_minutes, line.zn, line.magnitude});
}

}  // namespace vormik
