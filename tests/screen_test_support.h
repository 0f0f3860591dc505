// Helpers for screen tests: a headless console and the screen as UTF-8 text.
#pragma once
#include <fstream>
#include <sstream>
#include <string>

#include "shell/console.h"
#include "shell/cp437.h"
#include "shell/headless_backend.h"

namespace vormik::testing {

struct HeadlessConsole {
  HeadlessBackend backend;
  Console console{backend};
};

// One screen row in UTF-8, trailing blanks removed.
inline std::string row_utf8(const Console& console, int row) {
  std::string text = cp437_to_utf8(console.screen().row_text(row));
  const size_t end = text.find_last_not_of(' ');
  return end == std::string::npos ? std::string{} : text.substr(0, end + 1);
}

// All 25 rows in UTF-8, each ended by a newline, trailing blanks removed.
inline std::string screen_utf8(const Console& console) {
  std::string text;
  for (int row = 1; row <= 25; ++row) text += row_utf8(console, row) + "\n";
  return text;
}

inline std::string read_golden(const std::string& name) {
  std::ifstream in(std::string(VORMIK_TEST_DIR) + "/golden/" + name);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace vormik::testing
