// The line printer through the system's print service (CUPS): each listing
// becomes one plain-text UTF-8 job on the default destination, sent line by line
// as the lines are printed.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "ui/printer_port.h"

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
  bool open_job();
  void abandon_job();

  std::unique_ptr<Job> job_;
  std::string line_;  // UTF-8 text of the line being printed
};

}  // namespace vormik
