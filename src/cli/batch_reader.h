// The input of `vormik plan --batch` and of the sights files: lines read one
// at a time from a stream of any length, with every line bounded in size.
#pragma once
#include <cstddef>
#include <cstdint>
#include <limits>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

namespace vormik {

// The longest line a batch may hold, its line end not counted.
inline constexpr std::size_t kMaxBatchLineBytes = 1024;

// Lines ended by LF or CR LF (the last one may lack its end). A UTF-8 byte
// order mark at the start is passed over.
class BatchLineReader {
 public:
  // At most `max_bytes` of the source are read: an endless one (a device, a
  // stream that never ends its line) ends there.
  explicit BatchLineReader(std::streambuf& source,
                           std::uint64_t max_bytes = std::numeric_limits<std::uint64_t>::max())
      : source_(source), max_bytes_(max_bytes) {}

  // The next line without its line end; false at the end of the input, or once
  // a stop signal is caught (see StopSignals), before any further wait. A line
  // longer than kMaxBatchLineBytes comes back empty with `too_long` set (the
  // rest of it is read and dropped). The line the limit falls in is not given.
  bool next(std::string_view& line, bool& too_long);

  // Whether the input went on past `max_bytes`.
  bool over_limit() const { return over_limit_; }

 private:
  bool fill();

  std::streambuf& source_;
  std::uint64_t max_bytes_;
  std::uint64_t read_ = 0;
  bool over_limit_ = false;
  std::vector<char> buffer_ = std::vector<char>(64 * 1024);
  size_t begin_ = 0, end_ = 0;
  bool at_start_ = true;
  std::string line_;
};

}  // namespace vormik
