// Whole screens after accepting the inputs. The golden files were checked
// against tests/reference/listing_reference.py, an independent computation of
// the same formulas (CTest runs it on the same files).
#include <gtest/gtest.h>

#include "support/program_test_support.h"

namespace vormik {
namespace {

using testing::answer;

TEST(ListingGolden, DefaultInputsAtEveningTwilight) {
  testing::ScriptedProgram run;
  run.pass_opening_screens();
  for (const char* a : {"", "", "", "", "", "", "", "", "", "", "", "", "Y"}) answer(run.backend, a);
  EXPECT_FALSE(run.run());
  testing::expect_screen_matches(run.console, "listing_default");
}

TEST(ListingGolden, StandardTimeSouthAndEast) {
  testing::ScriptedProgram run;
  run.pass_opening_screens();
  for (const char* a : {"3352", "@s", "15113", "@e", "1995", "1503", "s", "190000", "", "", "", "", "", "", "Y"})
    answer(run.backend, a);
  EXPECT_FALSE(run.run());
  testing::expect_screen_matches(run.console, "listing_south_east");
}

}  // namespace
}  // namespace vormik
