#include "cli/stop_signals.h"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include <array>
#include <cstddef>

namespace vormik {
namespace {

constexpr std::array<int, 4> kStopSignals = {SIGTERM, SIGHUP, SIGINT, SIGPIPE};

// Written by the handler, which may do nothing else safely.
volatile sig_atomic_t g_received = 0;
std::array<struct sigaction, kStopSignals.size()> g_previous{};

void note_signal(int signal_number) {
  // A second signal while the first is being honoured (a reader that has
  // stopped reading holds up the last write): end right here.
  if (g_received != 0) _exit(kSignalStatusBase + signal_number);
  g_received = signal_number;
}

}  // namespace

StopSignals::StopSignals() {
  g_received = 0;
  struct sigaction action{};
  action.sa_handler = note_signal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART
  for (size_t i = 0; i < kStopSignals.size(); ++i) {
    sigaction(kStopSignals[i], nullptr, &g_previous[i]);
    // A signal ignored by whoever started the program (nohup) stays ignored.
    if (g_previous[i].sa_handler != SIG_IGN) sigaction(kStopSignals[i], &action, nullptr);
  }
}

StopSignals::~StopSignals() {
  for (size_t i = 0; i < kStopSignals.size(); ++i) sigaction(kStopSignals[i], &g_previous[i], nullptr);
  g_received = 0;  // what was caught ends with the object that caught it
}

int StopSignals::received() const { return g_received; }

int stop_signal_received() { return g_received; }

ssize_t read_unless_stopped(int fd, void* buffer, size_t size) {
  // The stop signals are held back but inside ppoll, which lets them in and
  // waits in one step: one that came just before the wait ends it at once
  // rather than leaving a read on a silent pipe blocked for good.
  sigset_t stops;
  sigset_t previous;
  sigemptyset(&stops);
  for (const int s : kStopSignals) sigaddset(&stops, s);
  sigprocmask(SIG_BLOCK, &stops, &previous);
  ssize_t n = -1;
  while (g_received == 0) {
    pollfd ready{fd, POLLIN, 0};
    const int polled = ppoll(&ready, 1, nullptr, &previous);
    if (polled < 0 && errno == EINTR) continue;
    if (polled > 0) n = ::read(fd, buffer, size);
    if (polled < 0 || n >= 0 || errno != EINTR) break;
  }
  sigprocmask(SIG_SETMASK, &previous, nullptr);
  return n;
}

}  // namespace vormik
