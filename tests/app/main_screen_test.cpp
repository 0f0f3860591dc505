#include <gtest/gtest.h>

#include "support/program_test_support.h"

namespace vormik {
namespace {

using testing::ScriptedProgram;

TEST(MainScreen, ShowsEveryFieldAtItsStartUpValue) {
  ScriptedProgram run;
  run.pass_opening_screens();
  EXPECT_FALSE(run.run());
  testing::expect_screen_matches(run.console, "main_screen_default");
  // The entry pass waits in the DRL field; the maker's notice is bright white.
  EXPECT_EQ(run.console.cursor_row(), 3);
  EXPECT_EQ(run.console.cursor_col(), 40);
  EXPECT_EQ(run.console.screen().cell(1, 60).fg, 15);
  EXPECT_EQ(run.console.screen().cell(1, 11).fg, 7);
}

TEST(MainScreen, DrawsNoFrameWhileBordersAreOff) {
  ScriptedProgram run;
  run.program.switches.borders_off = true;
  run.pass_opening_screens();
  EXPECT_FALSE(run.run());
  testing::expect_screen_matches(run.console, "main_screen_no_borders");
}

}  // namespace
}  // namespace vormik
