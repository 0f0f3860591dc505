// Code page 437 texts: inside the program a text is a byte string, one byte one
// screen cell. Source literals are UTF-8 and are converted once with cp437().
#pragma once
#include <string>
#include <string_view>

namespace vormik {

// Unicode code point of a code page 437 byte (0x00 shows as a blank).
char32_t cp437_to_unicode(unsigned char byte);

// Converts a UTF-8 text to code page 437; a character the code page lacks becomes '?'.
std::string cp437(std::string_view utf8);

// Converts a code page 437 text to UTF-8.
std::string cp437_to_utf8(std::string_view text);

// Appends the UTF-8 form of a code page 437 text as the screen shows it: every
// byte its glyph (the control bytes too), runs of printable ASCII copied whole.
void append_cp437_as_utf8(std::string& out, std::string_view cp437_text);

// Appends the UTF-8 form of one code point.
void append_utf8(std::string& out, char32_t cp);

}  // namespace vormik
