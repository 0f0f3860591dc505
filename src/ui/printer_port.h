// Where the terminal back end sends printer output. The port is replaceable;
// until a real printer is connected, every line finds it not ready.
#pragma once
#include <functional>
#include <string_view>

namespace vormik {

// How a port waits for slow work of its own: until `fd` is readable or `seconds`
// have passed (it may return earlier; the port asks again). Returns false when
// the program is to end instead, and the port then gives its work up at once.
using PrinterWait = std::function<bool(int fd, double seconds)>;

class PrinterPort {
 public:
  virtual ~PrinterPort() = default;
  // Code page 437 text; false when the printer is not ready.
  virtual bool write(std::string_view text) = 0;
  virtual bool end_line() = 0;
  virtual void end_job() = 0;
  // The console's way of waiting, which keeps the keyboard and the signals heard.
  virtual void set_wait(PrinterWait) {}
};

// No printer connected.
class UnavailablePrinter : public PrinterPort {
 public:
  bool write(std::string_view) override { return false; }
  bool end_line() override { return false; }
  void end_job() override {}
};

}  // namespace vormik
