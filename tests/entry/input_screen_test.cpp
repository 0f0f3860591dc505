#include "entry/input_screen.h"

#include <gtest/gtest.h>

#include "support/screen_test_support.h"

namespace vormik {
namespace {

using testing::HeadlessConsole;
using testing::screen_row;

TEST(InputScreen, ShowsEachFieldInItsLayout) {
  struct Case {
    const char* name;
    void (*set)(InputSet&);
    Field field;
    int row;
    std::string expected;  // the row from column 1, UTF-8, trailing blanks removed
  };
  const std::vector<Case> cases = {
      {"day of ten or more", [](InputSet& in) { in.day_month = 1211; }, Field::Date, 4, "    Date   12 11 1988{dmy}"},
      {"single-digit day and month", [](InputSet& in) { in.day_month = 407; }, Field::Date, 4,
       "    Date   04 07 1988{dmy}"},
      {"negative index correction", [](InputSet& in) { in.index_correction = -2.5; }, Field::IC, 5,
       std::string(58, ' ').append("IC        -2.5'")},
      {"long time base shows two letters", [](InputSet& in) { in.time_base = "XYZ"; }, Field::TimeBase, 5,
       "    ET,MT,S,D or G?   XY"},
      {"height of eye", [](InputSet& in) { in.height_of_eye = 99.9; }, Field::HE, 4,
       std::string(58, ' ').append("HE        99.9  ft")},
      {"Max Magn", [](InputSet& in) { in.max_magnitude = -10; }, Field::MaxMagn, 10,
       std::string(30, ' ').append("Max  Magn.      -10.0")},
      {"Min Hs of -90", [](InputSet& in) { in.min_hs = -90; }, Field::MinHs, 7,
       std::string(30, ' ').append("Min  Hs         -90°")},
  };
  for (const auto& c : cases) {
    HeadlessConsole h;
    InputSet in;
    c.set(in);
    show_fields(h.console, in, c.field, true);
    EXPECT_EQ(screen_row(h.console, c.row), c.expected) << c.name;
  }
}

TEST(InputScreen, SingleModeShowsOneFieldOnly) {
  HeadlessConsole h;
  InputSet in;
  show_fields(h.console, in, Field::MaxMagn, true);
  show_fields(h.console, in, Field::Date, true);
  EXPECT_EQ(screen_row(h.console, 9), "");  // Scan to Zn not shown
  EXPECT_EQ(screen_row(h.console, 5), "");  // nor the time base
  EXPECT_FALSE(h.console.cursor_visible());
}

TEST(InputScreen, TimeLineShowsGmtOnlyForGmt) {
  HeadlessConsole h;
  InputSet in;
  double last = 0;
  in.time_base = "G";
  in.zone_time_hours = 17.5;
  show_time_line(h.console, in, last);
  EXPECT_EQ(screen_row(h.console, 7), "    GMT      17 30 00");
  in.time_base = "S";
  show_time_line(h.console, in, last);
  EXPECT_EQ(screen_row(h.console, 7), "             17 30 00");
}

}  // namespace
}  // namespace vormik
