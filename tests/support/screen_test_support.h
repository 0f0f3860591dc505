// Helpers for screen tests: a headless console and the screen as UTF-8 text.
#pragma once
#include <string>

#include "ui/console.h"
#include "text/cp437.h"
#include "support/headless_backend.h"
#include "support/screen_golden.h"

namespace vormik::testing {

struct HeadlessConsole {
  HeadlessBackend backend;
  Console console{backend};
};

// All 25 rows in UTF-8, each ended by a newline, trailing blanks removed.
inline std::string screen_utf8(const Console& console) {
  std::string text;
  for (int row = 1; row <= 25; ++row) text += screen_row(console, row) + "\n";
  return text;
}

}  // namespace vormik::testing
