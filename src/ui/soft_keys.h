// The soft texts of F1 "H", F2 "X", F3 "G", F8 "R" and F10 "Q".
#pragma once
#include "ui/console.h"

namespace vormik {

// Each letter followed by Enter, for the prompts that read a whole line.
void assign_prompt_soft_keys(Console& console);
// The letters alone, for the single-key prompts.
void assign_letter_soft_keys(Console& console);
// Removes all five soft texts.
void clear_soft_keys(Console& console);

}  // namespace vormik
