// Character-by-character entry of one numeric field through a character filter.
#pragma once
#include <string>

#include "ui/console.h"

namespace vormik {

// Character classes: 1 ". 0-9", 2 " 0-9", 3 "-0-9", 4 ".0-9", 5 "-.0-9".
enum class CharClass { PointBlankDigits = 1, BlankDigits, MinusDigits, PointDigits, MinusPointDigits };

// Edits from the cursor cell to the right, at most `width` characters, and
// returns the typed text when Enter is pressed. Esc erases what was typed and
// starts again; refused keys sound the error tone.
std::string edit_field(Console& console, int width, CharClass char_class);

}  // namespace vormik
