// A stop signal caught just before the command line starts to wait on a pipe
// that stays silent (the sights still coming from it) ends the input: the
// command stops, where a read begun after the signal would wait for good.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "cli/stdio_stream.h"
#include "cli/stop_signals.h"

namespace vormik {
namespace {

// The child's exit status, or -1 when it is still waiting after `seconds`
// (it is then ended by its pid).
int status_within(pid_t child, int seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  int status = 0;
  while (std::chrono::steady_clock::now() < deadline) {
    if (waitpid(child, &status, WNOHANG) == child) return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  kill(child, SIGKILL);
  waitpid(child, &status, 0);
  return -1;
}

TEST(StopSignals, OneCaughtBeforeTheWaitOnASilentPipeEndsTheInput) {
  for (const int sig : {SIGTERM, SIGHUP, SIGINT}) {
    int pipe_ends[2];
    ASSERT_EQ(pipe(pipe_ends), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const StopSignals stop;
      raise(sig);
      DescriptorInputBuffer input(pipe_ends[0]);  // the write end stays open: no end of file
      const bool ended = std::streambuf::traits_type::eq_int_type(input.sgetc(), std::streambuf::traits_type::eof());
      _exit(ended && stop.received() == sig ? 0 : 1);
    }
    EXPECT_EQ(status_within(child, 10), 0) << "signal " << sig << " (-1: the read waited on)";
    close(pipe_ends[0]);
    close(pipe_ends[1]);
  }
}

}  // namespace
}  // namespace vormik
