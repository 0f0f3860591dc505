#include "safe_file/located_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <system_error>
#include <utility>

#include "safe_file/file_error.h"

namespace vormik::safe_file {
namespace {

namespace fs = std::filesystem;

// Such a link is followed only when it is the follower's own or the directory owner's.
bool may_follow(const struct stat& link, const struct stat& directory) {
  const bool shared_sticky = (directory.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH);
  return !shared_sticky || link.st_uid == ::geteuid() || link.st_uid == directory.st_uid;
}

// Makes the file that the link `found.name` names, in the directory that holds
// it, only if no file of that name is there yet: a target that is itself a link
// (a chain) is not followed further. -1 with errno set when none is made.
FileDescriptor make_link_target(const LocatedFile& found) {
  std::array<char, PATH_MAX> buffer{};
  const ssize_t length = ::readlinkat(found.directory.get(), found.name.c_str(), buffer.data(), buffer.size());
  if (length < 0) return FileDescriptor();
  if (static_cast<size_t>(length) == buffer.size()) {
    errno = ENAMETOOLONG;
    return FileDescriptor();
  }
  const fs::path target(std::string(buffer.data(), static_cast<size_t>(length)));
  const std::string name = target.filename().string();
  if (name.empty() || name == "." || name == "..") {
    errno = EISDIR;
    return FileDescriptor();
  }
  const fs::path parent = target.parent_path();
  FileDescriptor holder(
      ::openat(found.directory.get(), parent.empty() ? "." : parent.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!holder.valid()) return FileDescriptor();
  FileDescriptor made(::openat(holder.get(), name.c_str(),
                               O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666));
  const int error = errno;
  holder.close();
  errno = error;
  return made;
}

void follow_link(LocatedFile& found, const struct stat& link, bool make_missing) {
  struct stat dir {};
  if (::fstat(found.directory.get(), &dir) != 0) throw FileError(errno, "cannot follow", found.shown);
  if (!may_follow(link, dir)) throw FileError(EACCES, "cannot follow", found.shown);
  found.linked = true;
  found.file = FileDescriptor(::openat(found.directory.get(), found.name.c_str(), O_PATH | O_CLOEXEC));
  if (!found.file.valid() && errno == ENOENT && make_missing) {
    found.file = make_link_target(found);
    found.made = found.file.valid();
    // Made meanwhile by another program: that file is followed, and is not ours to take back.
    if (!found.made && errno == EEXIST)
      found.file = FileDescriptor(::openat(found.directory.get(), found.name.c_str(), O_PATH | O_CLOEXEC));
  }
  if (!found.file.valid() || ::fstat(found.file.get(), &found.st) != 0)
    throw FileError(errno, "cannot follow", found.shown);
  if (!S_ISREG(found.st.st_mode)) return;

  // Where the kernel found the file; the name there must still be that file.
  std::error_code ec;
  const fs::path resolved = fs::read_symlink("/proc/self/fd/" + std::to_string(found.file.get()), ec);
  if (ec) throw FileError(ec.value(), "cannot follow", found.shown);
  FileDescriptor directory(::open(resolved.parent_path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  const std::string name = resolved.filename().string();
  struct stat there {};
  if (!directory.valid() || ::fstatat(directory.get(), name.c_str(), &there, AT_SYMLINK_NOFOLLOW) != 0 ||
      !same_file(there, found.st))
    throw FileError(Refusal::ChangedWhileWriting, "cannot replace", resolved);
  found.directory = std::move(directory);
  found.name = name;
  found.shown = resolved;
}

}  // namespace

bool same_file(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

LocatedFile locate(const fs::path& path, bool make_missing) {
  LocatedFile found;
  found.shown = path;
  found.name = path.filename().string();
  const fs::path parent = path.parent_path();
  found.directory = FileDescriptor(::open(parent.empty() ? "." : parent.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!found.directory.valid()) throw FileError(errno, "cannot open", parent);
  if (found.name.empty() || found.name == "." || found.name == "..") throw FileError(EISDIR, "cannot replace", path);
  struct stat st {};
  if (::fstatat(found.directory.get(), found.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno != ENOENT) throw FileError(errno, "cannot open", path);
    return found;
  }
  if (S_ISLNK(st.st_mode)) {
    follow_link(found, st, make_missing);
    return found;
  }
  found.file = FileDescriptor(::openat(found.directory.get(), found.name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
  if (!found.file.valid() || ::fstat(found.file.get(), &found.st) != 0)
    throw FileError(errno, "cannot open", path);
  if (!same_file(found.st, st)) throw FileError(Refusal::ChangedWhileWriting, "cannot open", path);
  return found;
}

void remove_if_made(const LocatedFile& file) {
  struct stat st {};
  if (file.made && ::fstatat(file.directory.get(), file.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
      same_file(st, file.st))
    ::unlinkat(file.directory.get(), file.name.c_str(), 0);
}

}  // namespace vormik::safe_file
