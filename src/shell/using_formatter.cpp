#include "shell/using_formatter.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "shell/numeric_guards.h"

namespace vormik {
namespace {

// A finite number as decimal digits: value = 0.digits × 10^point, digits without
// leading zeros (empty for zero).
struct Decimal {
  bool negative = false;
  std::string digits;
  int point = 0;
};

Decimal to_decimal(double value, Precision precision) {
  Decimal d;
  d.negative = std::signbit(value);
  const int significant = precision == Precision::Single ? 7 : 16;
  char buf[64];
  std::to_chars_result r;
  if (precision == Precision::Single) {
    r = std::to_chars(buf, buf + sizeof buf, std::fabs(to_single(value)),
                      std::chars_format::scientific, significant - 1);
  } else {
    r = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, significant - 1);
  }
  const std::string_view text(buf, static_cast<size_t>(r.ptr - buf));
  const size_t e = text.find('e');
  for (size_t i = 0; i < e; ++i)
    if (text[i] != '.') d.digits += text[i];
  int exponent = 0;
  std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);
  d.point = exponent + 1;
  const size_t nz = d.digits.find_first_not_of('0');
  if (nz == std::string::npos) {
    d.digits.clear();
    d.point = 0;
  }
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

// Rounds |value| to `decimals` places, halves away from zero; returns the
// integer digits ("" for zero) and the fraction digits (exactly `decimals`).
void round_decimal(const Decimal& d, int decimals, std::string& integer, std::string& fraction) {
  // All digits up to the rounding place, as one digit string of the scaled value.
  const int keep = d.point + decimals;
  std::string scaled;
  bool round_up = false;
  if (keep > 0) {
    for (int i = 0; i < keep; ++i) scaled += i < static_cast<int>(d.digits.size()) ? d.digits[static_cast<size_t>(i)] : '0';
    round_up = keep < static_cast<int>(d.digits.size()) && d.digits[static_cast<size_t>(keep)] >= '5';
  } else {
    round_up = keep == 0 && !d.digits.empty() && d.digits[0] >= '5';
  }
  if (round_up) {
    int i = static_cast<int>(scaled.size()) - 1;
    while (i >= 0 && scaled[static_cast<size_t>(i)] == '9') scaled[static_cast<size_t>(i--)] = '0';
    if (i >= 0) ++scaled[static_cast<size_t>(i)];
    else scaled.insert(scaled.begin(), '1');
  }
  if (static_cast<int>(scaled.size()) < decimals) scaled.insert(0, static_cast<size_t>(decimals) - scaled.size(), '0');
  integer = scaled.substr(0, scaled.size() - static_cast<size_t>(decimals));
  fraction = scaled.substr(scaled.size() - static_cast<size_t>(decimals));
  const size_t nz = integer.find_first_not_of('0');
  integer = nz == std::string::npos ? std::string{} : integer.substr(nz);
}

std::string non_finite_text(double value) {
  if (std::isnan(value)) return "NaN";
  return value < 0 ? "-inf" : "inf";
}

std::string format_field(double value, Precision precision, int width, int decimals, bool digit_before_point) {
  std::string result;
  if (!std::isfinite(value)) {
    result = non_finite_text(value);
  } else {
    std::string integer, fraction;
    const Decimal d = to_decimal(value, precision);
    round_decimal(d, decimals, integer, fraction);
    if (integer.empty() && digit_before_point) integer.push_back('0');
    if (d.negative && !d.digits.empty()) result += '-';
    result += integer;
    if (decimals > 0) {
      result += '.';
      result += fraction;
    }
  }
  if (static_cast<int>(result.size()) > width || !std::isfinite(value)) return result.insert(0, 1, '%');
  return std::string(static_cast<size_t>(width) - result.size(), ' ') + result;
}

// Where a field starts at position i, its width and decimals (0 width: not a field).
struct FieldSpec {
  bool text = false;
  int width = 0;
  int decimals = 0;
  bool digit_before_point = false;
};

FieldSpec field_at(std::string_view t, size_t i) {
  FieldSpec f;
  if (t[i] == '\\') {
    size_t j = i + 1;
    while (j < t.size() && t[j] == ' ') ++j;
    if (j < t.size() && t[j] == '\\') {
      f.text = true;
      f.width = static_cast<int>(j - i + 1);
    }
    return f;
  }
  if (t[i] != '#') return f;
  size_t j = i;
  bool point = false;
  while (j < t.size() && (t[j] == '#' || (t[j] == '.' && !point))) {
    if (t[j] == '.') point = true;
    else if (point) ++f.decimals;
    else f.digit_before_point = true;
    ++j;
  }
  f.width = static_cast<int>(j - i);
  return f;
}

}  // namespace

std::string format_using(std::string_view tmpl, const std::vector<FormatValue>& values) {
  std::string out;
  size_t next_value = 0;
  size_t i = 0;
  while (i < tmpl.size()) {
    const FieldSpec f = field_at(tmpl, i);
    if (f.width == 0) {
      out += tmpl[i++];
      continue;
    }
    if (next_value == values.size()) break;
    const FormatValue& v = values[next_value++];
    if (f.text) {
      std::string s = v.kind == FormatValue::Kind::Text
                          ? v.text
                          : format_number_bare(v.number, v.kind == FormatValue::Kind::Single ? Precision::Single
                                                                                              : Precision::Double);
      s.resize(static_cast<size_t>(f.width), ' ');
      out += s;
    } else {
      const double number = v.kind == FormatValue::Kind::Text ? parse_number(v.text) : v.number;
      const Precision p = v.kind == FormatValue::Kind::Single ? Precision::Single : Precision::Double;
      out += format_field(number, p, f.width, f.decimals, f.digit_before_point);
    }
    i += static_cast<size_t>(f.width);
  }
  return out;
}

std::string format_number_bare(double value, Precision precision) {
  if (!std::isfinite(value)) return non_finite_text(value);
  const Decimal d = to_decimal(value, precision);
  if (d.digits.empty()) return "0";
  const int significant = precision == Precision::Single ? 7 : 16;
  std::string s = d.negative ? "-" : "";
  if (d.point > significant || d.point < -significant) {
    // Too large or too small for plain digits: d.ddddE+xx.
    s += d.digits.substr(0, 1);
    if (d.digits.size() > 1) {
      s += '.';
      s.append(d.digits, 1);
    }
    const int exponent = d.point - 1;
    s += exponent < 0 ? "E-" : "E+";
    const int mag = exponent < 0 ? -exponent : exponent;
    if (mag < 10) s += '0';
    s += std::to_string(mag);
    return s;
  }
  if (d.point <= 0) {
    s += '.';
    s.append(static_cast<size_t>(-d.point), '0');
    s += d.digits;
  } else if (d.point >= static_cast<int>(d.digits.size())) {
    s += d.digits;
    s.append(static_cast<size_t>(d.point) - d.digits.size(), '0');
  } else {
    s.append(d.digits, 0, static_cast<size_t>(d.point));
    s += '.';
    s.append(d.digits, static_cast<size_t>(d.point));
  }
  return s;
}

std::string format_number(double value, Precision precision) {
  std::string s = format_number_bare(value, precision);
  if (s.front() != '-') s.insert(s.begin(), ' ');
  s += ' ';
  return s;
}

double parse_number(std::string_view text) {
  // Collect the characters of the number, skipping white space wherever it stands.
  std::string clean;
  enum { Sign, Mantissa, ExponentSign, ExponentDigits } state = Sign;
  bool point = false;
  bool mantissa_digits = false;
  size_t exponent_start = 0;
  for (const char raw : text) {
    if (raw == ' ' || raw == '\t' || raw == '\n' || raw == '\r') continue;
    const char c = (raw >= 'a' && raw <= 'z') ? static_cast<char>(raw - 32) : raw;
    if (state == Sign) {
      state = Mantissa;
      if (c == '-' || c == '+') {
        if (c == '-') clean += '-';
        continue;
      }
    }
    if (state == Mantissa) {
      if (c >= '0' && c <= '9') { clean += c; mantissa_digits = true; continue; }
      if (c == '.' && !point) { clean += c; point = true; continue; }
      if ((c == 'E' || c == 'D') && mantissa_digits) {
        exponent_start = clean.size();
        clean += 'e';
        state = ExponentSign;
        continue;
      }
      break;
    }
    if (state == ExponentSign) {
      state = ExponentDigits;
      if (c == '-' || c == '+') { clean += c; continue; }
    }
    if (c >= '0' && c <= '9') { clean += c; continue; }
    break;
  }
  if (!mantissa_digits) return 0;
  // An exponent without digits is no exponent.
  if (exponent_start != 0) {
    const char last = clean.back();
    if (last == 'e' || last == '-' || last == '+') clean.resize(exponent_start);
  }
  double value = 0;
  const auto r = std::from_chars(clean.data(), clean.data() + clean.size(), value);
  if (r.ec == std::errc::result_out_of_range) {
    // Too large: the largest double of that sign; too small: zero.
    const bool negative = clean.front() == '-';
    const size_t e = clean.find('e');
    const bool tiny = e != std::string::npos && clean[e + 1] == '-';
    if (tiny) return negative ? -0.0 : 0.0;
    return negative ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
  }
  return value;
}

}  // namespace vormik
