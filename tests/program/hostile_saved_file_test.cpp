// A hand-edited saved-inputs file with values no entry would accept: the main
// screen and the listing stay as they would be for the defaults.
#include <gtest/gtest.h>

#include <fstream>

#include "storage/saved_inputs.h"
#include "support/program_test_support.h"

namespace vormik {
namespace {

using testing::ScriptedProgram;

void write_file(const std::filesystem::path& directory, const std::string& he, const std::string& min_hs) {
  std::ofstream out(directory / kSavedInputsFileName, std::ios::binary);
  out << "\"VORMIK saved inputs\"\r\n\"Edit with care: items are split at commas\"\r\n"
      << "\"DRL  (DDMM.m)  , N/S    \",3748,\"N\"\r\n\"DRLo (DDDMM.m) , E/W    \",12224,\"W\"\r\n"
      << "\"Day - Month (DDMM)      \",407\r\n\"Year        (YYYY)      \",1988\r\n"
      << "\"Time base: S/D/G/ET/MT  \",\"ET\"\r\n\"HE            (FF.f)    \"," << he << "\r\n"
      << "\"IC            (MM.m)    \",0\r\n\"Min Hs        (DD)      \"," << min_hs << "\r\n"
      << "\"Scan from Zn  (DDD)     \",0\r\n\"Scan  to  Zn  (DDD)     \",360\r\n"
      << "\"Max Magn      (N.n)     \",2.1\r\n\"\",0\r\n";
}

TEST(HostileSavedFile, MainScreenShowsTheDefaultsWithinTheirFields) {
  for (const char* he : {"1e300", "-5", "1e999", "100"}) {
    SCOPED_TRACE(he);
    ScriptedProgram run;
    write_file(run.directory, he, "1e300");
    run.pass_opening_screens();
    EXPECT_FALSE(run.run());
    testing::expect_screen_matches(run.console, "main_screen_default");
  }
}

TEST(HostileSavedFile, TheListingIsTheDefaultOne) {
  // Before, an HE of 1e300 made every Hs "%inf" and let each body through Min Hs.
  ScriptedProgram run;
  write_file(run.directory, "1e300", "10");
  run.pass_opening_screens();
  for (int i = 0; i < 12; ++i) run.backend.enter("");
  run.backend.enter("Y");
  EXPECT_FALSE(run.run());
  testing::expect_screen_matches(run.console, "listing_default");
}

}  // namespace
}  // namespace vormik
