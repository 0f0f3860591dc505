#include "ui/tones.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "support/screen_test_support.h"

namespace vormik {
namespace {

TEST(SignalTones, EachBeepPlaysItsTonesAndOnlyTheSoftOnesCanBeSilenced) {
  struct Case {
    const char* name;
    std::function<void(Console&, const ProgramSwitches&)> beep;
    std::vector<Tone> tones;
    bool silenced_by_beep_off;
  };
  const Case cases[] = {
      {"attention", [](Console& c, const ProgramSwitches& s) { attention_beep(c, s); }, {{1000, 0.3}}, true},
      {"soft error", [](Console& c, const ProgramSwitches& s) { soft_error_beep(c, s); }, {{600, 1.5}}, true},
      {"error", [](Console& c, const ProgramSwitches&) { error_beep(c); },
       {{1000, 0.5}, {1500, 1}, {500, 0.5}}, false},
      {"alarm", [](Console& c, const ProgramSwitches&) { alarm_beep(c); }, {{600, 5}, {800, 0.5}}, false},
  };
  for (const Case& c : cases) {
    for (const bool beep_off : {false, true}) {
      SCOPED_TRACE(::testing::Message() << c.name << (beep_off ? ", beep off" : ", beep on"));
      testing::HeadlessConsole headless;
      ProgramSwitches switches;
      switches.beep_off = beep_off;
      c.beep(headless.console, switches);
      const bool sounds = !(beep_off && c.silenced_by_beep_off);
      EXPECT_EQ(headless.backend.tones, sounds ? c.tones : std::vector<Tone>{});
      // The tones of one beep go to the back end together.
      EXPECT_EQ(headless.backend.beep_procedures, sounds ? 1 : 0);
    }
  }
}

}  // namespace
}  // namespace vormik
