// The seven help pages as data: title, tag on row 25 and the text rows. The
// texts are code page 437; each row is written from column 1 of its screen row.
#pragma once
#include <array>
#include <string>
#include <vector>

namespace vormik {

inline constexpr int kHelpPageCount = 7;
inline constexpr int kCommandOptionsPage = 5;
inline constexpr int kGlossaryPage = 7;

struct HelpPage {
  std::string title;              // set into the title bar on row 1
  std::string tag;                // written on row 25 at tag_column
  int tag_column = 78;
  int bright_row = 0;             // screen row written in 15 on 0 (0: none)
  std::vector<std::string> rows;  // screen rows 2 onward; trailing blank rows are not stored
};

// Pages 1-7, in order (index 0 is page 1).
const std::array<HelpPage, kHelpPageCount>& help_pages();

// Page 1-7; numbers outside that range give page 1.
const HelpPage& help_page(int number);

}  // namespace vormik
