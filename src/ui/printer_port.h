// Where the terminal back end sends printer output. The port is replaceable;
// until a real printer is connected, every line finds it not ready.
#pragma once
#include <string_view>

namespace vormik {

class PrinterPort {
 public:
  virtual ~PrinterPort() = default;
  // Code page 437 text; false when the printer is not ready.
  virtual bool write(std::string_view text) = 0;
  virtual bool end_line() = 0;
  virtual void end_job() = 0;
};

// No printer connected.
class UnavailablePrinter : public PrinterPort {
 public:
  bool write(std::string_view) override { return false; }
  bool end_line() override { return false; }
  void end_job() override {}
};

}  // namespace vormik
