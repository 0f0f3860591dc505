// The signals that ask a running batch to stop (SIGTERM, SIGHUP, SIGINT and
// SIGPIPE), caught while an object of this type lives, so that the batch can
// finish the row it is on, write whole records and then end.
#pragma once
#include <sys/types.h>

#include <cstddef>

namespace vormik {

// Exit status of a batch stopped by signal n: 128 + n, as a shell reports a
// program ended by that signal.
inline constexpr int kSignalStatusBase = 128;

class StopSignals {
 public:
  // Catches the signals without restarting an interrupted read, so that a batch
  // waiting for its next line on a pipe or a terminal sees the signal at once.
  StopSignals();
  // Restores what the signals did before.
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // The first of the signals caught since construction, or 0.
  int received() const;
};

// The signal a live StopSignals has caught, or 0.
int stop_signal_received();

// read(2) of up to `size` bytes from `fd`, waiting for them unless a stop
// signal has been caught, before the wait or during it: -1 then, as for an
// error; else what read returns.
ssize_t read_unless_stopped(int fd, void* buffer, size_t size);

}  // namespace vormik
