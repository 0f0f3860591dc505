// Standard streams over the C stdio streams and over file descriptors. The
// command line reads and writes through these rather than std::cin and
// std::cout: a translation unit that includes <iostream> sets up the standard
// streams and their locales at every start, which the full-screen program
// would pay for in memory without using.
#pragma once
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <istream>
#include <ostream>
#include <streambuf>
#include <string>

#include "cli/stop_signals.h"

namespace vormik {

class StdioBuffer : public std::streambuf {
 public:
  explicit StdioBuffer(std::FILE* file) : file_(file) {}

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    return std::fputc(c, file_) == EOF ? traits_type::eof() : c;
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    return static_cast<std::streamsize>(std::fwrite(s, 1, static_cast<size_t>(n), file_));
  }
  int sync() override { return std::fflush(file_) == 0 ? 0 : -1; }

 private:
  std::FILE* file_;
};

class StdioStream : public std::ostream {
 public:
  explicit StdioStream(std::FILE* file) : std::ostream(nullptr), buffer_(file) { rdbuf(&buffer_); }
  ~StdioStream() override { flush(); }

 private:
  StdioBuffer buffer_;
};

// Output kept until the stream is flushed, then handed to the descriptor in one
// write where the descriptor takes it whole (a regular file; a pipe up to its
// atomic size): what the writer flushes at a record's end reaches the file as
// whole records, even when the program is then killed.
class DescriptorBuffer : public std::streambuf {
 public:
  explicit DescriptorBuffer(int fd) : fd_(fd) {}

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    pending_ += traits_type::to_char_type(c);
    return c;
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    pending_.append(s, static_cast<size_t>(n));
    return n;
  }
  int sync() override {
    size_t done = 0;
    while (done < pending_.size()) {
      const ssize_t n = ::write(fd_, pending_.data() + done, pending_.size() - done);
      if (n < 0 && errno == EINTR) continue;  // a caught signal: the records still go out whole
      if (n <= 0) {
        pending_.clear();
        return -1;
      }
      done += static_cast<size_t>(n);
    }
    pending_.clear();
    return 0;
  }

 private:
  int fd_;
  std::string pending_;
};

class DescriptorStream : public std::ostream {
 public:
  explicit DescriptorStream(int fd) : std::ostream(nullptr), buffer_(fd) { rdbuf(&buffer_); }
  ~DescriptorStream() override { flush(); }

 private:
  DescriptorBuffer buffer_;
};

// Reads a file descriptor as it delivers: a pipe's or a terminal's lines as
// soon as they are written. A stop signal, caught before the wait or during
// it, ends the input.
class DescriptorInputBuffer : public std::streambuf {
 public:
  explicit DescriptorInputBuffer(int fd) : fd_(fd) {}

 protected:
  int_type underflow() override {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    const ssize_t n = read_unless_stopped(fd_, block_.data(), block_.size());
    if (n <= 0) return traits_type::eof();
    setg(block_.data(), block_.data(), block_.data() + n);
    return traits_type::to_int_type(*gptr());
  }

 private:
  int fd_;
  std::array<char, 64 * 1024> block_{};
};

class DescriptorInputStream : public std::istream {
 public:
  explicit DescriptorInputStream(int fd) : std::istream(nullptr), buffer_(fd) { rdbuf(&buffer_); }

 private:
  DescriptorInputBuffer buffer_;
};

}  // namespace vormik
