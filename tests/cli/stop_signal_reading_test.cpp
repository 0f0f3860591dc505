// A stop signal that comes between two reads of a batch or a sights file (the
// lines of one read still being worked through) interrupts no read: the input
// must end there, not wait on a pipe whose writer stays and never writes.
#include <gtest/gtest.h>
#include <signal.h>

#include <streambuf>
#include <string>
#include <string_view>

#include "cli/batch_reader.h"
#include "cli/stop_signals.h"

namespace vormik {
namespace {

// Gives its lines in one read, the signal arriving as they are taken; any
// further read would be a wait on a writer that never writes again.
class SignalledAfterFirstRead : public std::streambuf {
 public:
  explicit SignalledAfterFirstRead(std::string lines) : lines_(std::move(lines)) {}
  int waits = 0;

 protected:
  int_type underflow() override {
    if (given_) {
      ++waits;
      return traits_type::eof();
    }
    given_ = true;
    setg(lines_.data(), lines_.data(), lines_.data() + lines_.size());
    raise(SIGTERM);
    return traits_type::to_int_type(lines_[0]);
  }

 private:
  std::string lines_;
  bool given_ = false;
};

TEST(StopSignalReading, ASignalBetweenReadsEndsTheInputWithoutAnotherWait) {
  const StopSignals stop;
  SignalledAfterFirstRead source("Sirius,2026-03-15T19:18:00Z,20 00.0\nVega,2026-03-15T19:20:00Z,30 00.0\n");
  BatchLineReader reader(source);
  std::string_view line;
  bool too_long = false;
  int lines = 0;
  while (reader.next(line, too_long)) ++lines;
  EXPECT_EQ(lines, 2);  // what was read already is still given
  EXPECT_EQ(source.waits, 0);
  EXPECT_EQ(stop.received(), SIGTERM);
}

}  // namespace
}  // namespace vormik
