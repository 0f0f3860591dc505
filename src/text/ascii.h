// Upper-casing of typed answers: ASCII letters only, every other byte (the
// code page 437 letters included) unchanged.
#pragma once
#include <string>

namespace vormik {

constexpr int ascii_upper(int code) { return code >= 'a' && code <= 'z' ? code - 'a' + 'A' : code; }

inline std::string ascii_upper(std::string text) {
  for (char& c : text) c = static_cast<char>(ascii_upper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace vormik
