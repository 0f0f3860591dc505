#include "platform/cups_printer.h"

#include <cups/cups.h>
#include <sys/socket.h>

#include <cstring>
#include <string>

#include "text/cp437.h"

namespace vormik {
namespace {

// An unreachable print server must not hold up the program.
constexpr int kConnectTimeoutMs = 2000;
constexpr double kReplyTimeoutSeconds = 3.0;
constexpr const char* kJobTitle = "VORMIK listing";
constexpr const char* kStoppedState = "5";  // IPP printer-state "stopped"

bool option_is(const cups_dest_t& dest, const char* name, const char* value) {
  const char* actual = cupsGetOption(name, dest.num_options, dest.options);
  return actual != nullptr && std::strcmp(actual, value) == 0;
}

// Whether the destination takes jobs and will print them now.
bool destination_ready(const cups_dest_t& dest) {
  return !option_is(dest, "printer-state", kStoppedState) && !option_is(dest, "printer-is-accepting-jobs", "false");
}

http_t* connect_to_server() {
  http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, kConnectTimeoutMs,
                              nullptr);
  // A null callback makes every wait longer than the timeout fail.
  if (http != nullptr) httpSetTimeout(http, kReplyTimeoutSeconds, nullptr, nullptr);
  return http;
}

}  // namespace

struct CupsPrinter::Job {
  http_t* http = nullptr;
  cups_dest_t* dest = nullptr;
  int id = 0;

  ~Job() {
    if (dest != nullptr) cupsFreeDests(1, dest);
    if (http != nullptr) httpClose(http);
  }

  // Connects, finds the default destination and starts its one document.
  bool open() {
    http = connect_to_server();
    if (http == nullptr) return false;
    dest = cupsGetNamedDest(http, nullptr, nullptr);
    if (dest == nullptr || !destination_ready(*dest)) return false;
    id = cupsCreateJob(http, dest->name, kJobTitle, 0, nullptr);
    if (id <= 0) return false;
    return cupsStartDocument(http, dest->name, id, kJobTitle, CUPS_FORMAT_TEXT, 1) == HTTP_STATUS_CONTINUE;
  }
};

// A print server that drops the connection fails a write rather than ending the
// program: the terminal session ignores SIGPIPE.
CupsPrinter::CupsPrinter() = default;

CupsPrinter::~CupsPrinter() { end_job(); }

bool CupsPrinter::write(std::string_view text) {
  if (!open_job()) return false;
  line_ += cp437_to_utf8(text);
  return true;
}

bool CupsPrinter::end_line() {
  if (!open_job()) return false;
  line_ += '\n';
  const bool sent = cupsWriteRequestData(job_->http, line_.data(), line_.size()) == HTTP_STATUS_CONTINUE &&
                    httpFlushWrite(job_->http) >= 0;
  line_.clear();
  if (!sent) abandon_job();
  return sent;
}

bool CupsPrinter::open_job() {
  if (job_) return true;
  job_ = std::make_unique<Job>();
  if (job_->open()) return true;
  abandon_job();
  return false;
}

void CupsPrinter::end_job() {
  if (!job_) return;
  if (!line_.empty()) end_line();
  if (!job_) return;
  // Nobody waits for the outcome any more: a document the server refuses now
  // is lost, but its job is not left waiting on the server.
  if (cupsFinishDocument(job_->http, job_->dest->name) > IPP_STATUS_OK_EVENTS_COMPLETE) {
    abandon_job();
    return;
  }
  job_.reset();
}

void CupsPrinter::abandon_job() {
  std::unique_ptr<Job> job = std::move(job_);
  line_.clear();
  if (!job || job->id <= 0) return;
  const std::string name = job->dest->name;
  const int id = job->id;
  // The job's own connection is in the middle of a transfer: drop it and
  // cancel over a fresh one.
  job.reset();
  if (http_t* http = connect_to_server()) {
    cupsCancelJob2(http, name.c_str(), id, 0);
    httpClose(http);
  }
}

}  // namespace vormik
