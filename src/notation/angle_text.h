// Angles of the sight reduction as a navigator writes them: a sextant
// altitude read from the forms a notebook holds, and degrees and minutes and
// signed corrections written to 0.1′ (UTF-8).
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace vormik {

// A sextant altitude, 0 to 90 degrees, in one of these forms:
//   34 12.3   34°12.3'   34° 12.3′   34-12.3   whole degrees, minutes below 60
//   39 04 42  39°04′42″  39°04'42"   39-04-42  and seconds below 60 after
//                                               whole minutes
//   34.205                                        decimal degrees
// Nothing for any other text.
std::optional<double> read_sextant_altitude(std::string_view text);

// The accepted forms, for a refusal.
inline constexpr std::string_view kSextantAltitudeForms =
    "0 to 90 degrees, as 34 12.3, 34°12.3', 34-12.3, 39 04 42 or 34.205";

// "34° 12.3′" of |degrees|, the degrees padded with zeros to `degree_digits`
// ("009° 20.1′"); minutes that round to 60.0 carry into the degrees.
void append_degrees_minutes(std::string& out, double degrees, int degree_digits = 1);

// An hour angle (GHA, LHA) as "359° 59.9′", three digits of degrees: the
// angle taken into 0 … 360° first, and minutes that round up to the full
// circle shown as "000° 00.0′", never as 360°.
std::string hour_angle_text(double degrees);

// An azimuth or a bearing rounded to `decimals` places as it is shown, taken
// into 0 … 360°: one that rounds up to the full circle is north, 0 (359.96°
// is 0.0° to one place, 359.6° is 000° to none), never 360.
double shown_azimuth(double degrees, int decimals);

// The direction of an axis (an ellipse's) to the whole degree, 0 ≤ it < 180:
// an axis along 179.6° is the one along 000°.
double shown_axis(double degrees);

// An altitude as degrees and minutes, "-" in front when it is below the
// horizon by 0.1′ or more: "34° 12.3′", "-0° 20.5′".
std::string altitude_text(double degrees);

// A declination as "N 09° 20.1′" or "S 02° 05.3′": the side, then two digits
// of degrees.
std::string declination_text(double degrees);

// A correction in minutes with its sign, to 0.1′: "+1.2′", "-3.0′" ("+0.0′" for nothing).
void append_signed_minutes(std::string& out, double arcmin);

}  // namespace vormik
