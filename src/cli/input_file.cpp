#include "cli/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace vormik {

std::string unreadable_file_text(const std::string& name) {
  const auto told = [](int error) { return "cannot read the file: " + std::generic_category().message(error); };
  const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return told(errno);
  struct stat s {};
  const bool known = ::fstat(fd, &s) == 0;
  ::close(fd);
  if (known && S_ISDIR(s.st_mode)) return told(EISDIR);
  if (known && !S_ISREG(s.st_mode)) return "cannot read the file: not a regular file";
  return "cannot read the file";
}

}  // namespace vormik
