// The notice of a SAVE that failed, before the start-up resumes.
#pragma once
#include <system_error>

#include "ui/console.h"

namespace vormik {

// "Inputs NOT saved: <reason> (VORMIK22Q.DAT)" on row 25 with the alarm tone;
// waits for a key and clears the row again.
void show_save_failure(Console& console, const std::system_error& error);

}  // namespace vormik
