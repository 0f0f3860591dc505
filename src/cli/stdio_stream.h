// Standard streams over the C stdio streams. The command line reads and writes
// through these rather than std::cin and std::cout: a translation unit that
// includes <iostream> sets up the standard streams and their locales at every
// start, which the full-screen program would pay for in memory without using.
#pragma once
#include <array>
#include <cstdio>
#include <istream>
#include <ostream>
#include <streambuf>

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

// Reads a stdio stream in blocks.
class StdioInputBuffer : public std::streambuf {
 public:
  explicit StdioInputBuffer(std::FILE* file) : file_(file) {}

 protected:
  int_type underflow() override {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    const size_t n = std::fread(block_.data(), 1, block_.size(), file_);
    if (n == 0) return traits_type::eof();
    setg(block_.data(), block_.data(), block_.data() + n);
    return traits_type::to_int_type(*gptr());
  }

 private:
  std::FILE* file_;
  std::array<char, 64 * 1024> block_{};
};

class StdioInputStream : public std::istream {
 public:
  explicit StdioInputStream(std::FILE* file) : std::istream(nullptr), buffer_(file) { rdbuf(&buffer_); }

 private:
  StdioInputBuffer buffer_;
};

}  // namespace vormik
