#include "sights/body_line.h"

#include "text/cp437.h"
#include "text/using_formatter.h"

namespace vormik {
namespace {

const UsingTemplate kLineMinutesTwoDigits(cp437("\\              \\\\\\###° ##.#'           ###.#°             ###.#"));
const UsingTemplate kLineMinutesOneDigit(cp437("\\              \\\\\\###° 0#.#'           ###.#°             ###.#"));

}  // namespace

const std::string kListingHeading = cp437("Body                   Hs                Zn            ≈ Magnitude");

BodyLineText format_body_line(const BodyLine& line) {
  const UsingTemplate& tmpl = line.hs_minutes >= 9.95f ? kLineMinutesTwoDigits : kLineMinutesOneDigit;
  return tmpl.format_fixed<BodyLineText::kCapacity>(
      {line.name, line.sign, line.hs_degrees, line.hs_minutes, line.zn, line.magnitude});
}

}  // namespace vormik
