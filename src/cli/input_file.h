// Why a file that a command reads cannot be read, as the refusal tells it.
#pragma once
#include <string>

namespace vormik {

// "cannot read the file: No such file or directory" (or "Is a directory",
// "Permission denied", "not a regular file"), for `name` that a command
// could not open or read. It looks without waiting: a named pipe with no
// writer is not opened for good.
std::string unreadable_file_text(const std::string& name);

}  // namespace vormik
