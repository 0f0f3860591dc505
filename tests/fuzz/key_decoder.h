// The keys of a fuzz input, as the targets that drive a screen decode them.
// Most bytes are the ordinary key of that character, so that texts the
// program compares against (found by libFuzzer or in the dictionary) type
// themselves:
//   '\n'          Enter (as '\r' is)
//   0x80 … 0x89    F1 … F10 (soft keys where assigned)
//   0x8A … 0x96    extended keys 71 … 83 (Home … Del)
//   0xFF b         the ordinary key b, whatever b is
//   anything else  the ordinary key of that byte (Backspace 8 and Esc 27 among them)
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "support/headless_backend.h"
#include "ui/console.h"

namespace vormik::fuzz {

class KeyDecoder {
 public:
  KeyDecoder(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  // Gives `b` the next key; false when the input is used up.
  bool next(HeadlessBackend& b) {
    if (pos_ >= size_) return false;
    std::uint8_t byte = data_[pos_++];
    if (byte == '\n') {
      b.enter();
    } else if (byte >= 0x80 && byte <= 0x89) {
      b.press(static_cast<unsigned char>(scan::F1 + (byte - 0x80)));
    } else if (byte >= 0x8A && byte <= 0x96) {
      b.press(static_cast<unsigned char>(scan::Home + (byte - 0x8A)));
    } else {
      if (byte == 0xFF && pos_ < size_) byte = data_[pos_++];
      const char c = static_cast<char>(byte);
      b.type(std::string_view(&c, 1));
    }
    return true;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

}  // namespace vormik::fuzz
