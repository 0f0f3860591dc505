// Compares the headless screen with a golden text file: 25 lines of UTF-8, one
// per screen row, trailing blanks not significant.
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "ui/console.h"
#include "text/cp437.h"

namespace vormik::testing {

inline std::string trim_right(std::string text) {
  const size_t last = text.find_last_not_of(' ');
  return last == std::string::npos ? std::string{} : text.substr(0, last + 1);
}

// A screen row in UTF-8 without its trailing blanks.
inline std::string screen_row(const Console& console, int row) {
  return trim_right(cp437_to_utf8(console.screen().row_text(row)));
}

inline std::vector<std::string> read_golden(const std::string& name) {
  std::ifstream file(std::string(VORMIK_TEST_DIR) + "/golden/" + name + ".txt");
  EXPECT_TRUE(file.good()) << "missing golden file " << name;
  std::vector<std::string> rows;
  for (std::string line; std::getline(file, line);) rows.push_back(trim_right(line));
  rows.resize(kRows);
  return rows;
}

inline void expect_screen_matches(const Console& console, const std::string& golden_name) {
  const auto golden = read_golden(golden_name);
  for (int row = 1; row <= kRows; ++row)
    EXPECT_EQ(screen_row(console, row), golden[static_cast<size_t>(row - 1)])
        << golden_name << ", row " << row;
}

}  // namespace vormik::testing
