// The line printer through the system's print service (CUPS): each listing
// becomes one plain-text job on the default destination, streamed line by line.
#pragma once
#include <memory>
#include <string_view>

#include "shell/printer_port.h"

namespace vormik {

class CupsPrinter : public PrinterPort {
 public:
  CupsPrinter();
  ~CupsPrinter() override;
  CupsPrinter(const CupsPrinter&) = delete;
  CupsPrinter& operator=(const CupsPrinter&) = delete;

  // The first line of a listing opens the job; false when the printer is not
  // ready (no default destination, no print server, a stopped or refusing
  // destination, a failed transfer). A failed job is cancelled, so the next
  // listing starts afresh.
  bool write(std::string_view text) override;
  bool end_line() override;
  // Hands the listing over for printing; harmless without an open job.
  void end_job() override;

 private:
  struct Job;
  bool send(std::string_view utf8);
  void abandon_job();

  std::unique_ptr<Job> job_;
};

}  // namespace vormik
