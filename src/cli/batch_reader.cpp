#include "cli/batch_reader.h"

#include <algorithm>

#include "cli/stop_signals.h"

namespace vormik {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

bool BatchLineReader::fill() {
  if (begin_ < end_) return true;
  // A stop signal that came while the last lines were worked through found no
  // read to interrupt: waiting now on a pipe whose writer stays would never end.
  if (stop_signal_received() != 0) return false;
  // What the source holds now, without waiting for a whole buffer: a row from a
  // pipe is listed as soon as its line is complete.
  if (std::streambuf::traits_type::eq_int_type(source_.sgetc(), std::streambuf::traits_type::eof())) return false;
  if (read_ >= max_bytes_) {
    over_limit_ = true;
    return false;
  }
  const std::streamsize available = std::max<std::streamsize>(source_.in_avail(), 1);
  const std::uint64_t room = std::min<std::uint64_t>(buffer_.size(), max_bytes_ - read_);
  const std::streamsize got = source_.sgetn(buffer_.data(), std::min(available, static_cast<std::streamsize>(room)));
  begin_ = 0;
  end_ = got > 0 ? static_cast<size_t>(got) : 0;
  read_ += end_;
  return end_ > 0;
}

bool BatchLineReader::next(std::string_view& line, bool& too_long) {
  line_.clear();
  too_long = false;
  bool any = false;
  for (;;) {
    if (!fill()) break;
    any = true;
    const char* from = buffer_.data() + begin_;
    const char* to = buffer_.data() + end_;
    const char* newline = std::find(from, to, '\n');
    const size_t length = static_cast<size_t>(newline - from);
    if (!too_long) {
      if (line_.size() + length > kMaxBatchLineBytes + 1) {  // one more for a CR before the LF
        too_long = true;
        line_.clear();
      } else {
        line_.append(from, length);
      }
    }
    begin_ += length;
    if (newline != to) {
      ++begin_;
      break;
    }
  }
  if (!any || over_limit_) return false;
  if (!line_.empty() && line_.back() == '\r') line_.pop_back();
  if (line_.size() > kMaxBatchLineBytes) {
    too_long = true;
    line_.clear();
  }
  if (at_start_) {
    at_start_ = false;
    if (std::string_view(line_).starts_with(kByteOrderMark)) line_.erase(0, kByteOrderMark.size());
  }
  line = line_;
  return true;
}

}  // namespace vormik
