// The file a path names, found as the kernel opens it: a symbolic link is
// followed by the kernel itself, and, in a shared sticky directory, only when
// the link is the user's own or the directory owner's (the rule of
// fs.protected_symlinks, held to here where the system has it switched off), so
// that a link another user planted there is never followed.
#pragma once
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "safe_file/file_descriptor.h"

namespace vormik::safe_file {

struct LocatedFile {
  FileDescriptor directory;      // opened with O_PATH: the directory that holds `name`
  std::string name;              // the file's name in it
  std::filesystem::path shown;   // the file as messages name it
  FileDescriptor file;           // opened with O_PATH; not valid when nothing is there
  struct stat st {};             // of `file`
  bool linked = false;           // reached through a symbolic link
  bool made = false;             // made by locate(), through a link that named no file yet

  bool exists() const { return file.valid(); }
};

// Finds what `path` names. A link to a regular file gives that file, in the
// directory that holds it, under its own name (the link stays a link when the
// file is replaced); a link that names no file yet makes that file (an empty
// one) when `make_missing` is set, exclusively, in the directory the link
// names; a link to a link that names no file is refused. Throws FileError:
// "cannot open" for the directory, "cannot follow" for a link that is refused
// or leads nowhere.
LocatedFile locate(const std::filesystem::path& path, bool make_missing);

bool same_file(const struct stat& a, const struct stat& b);

// Takes back the file that locate() made, when the write it was made for fails.
void remove_if_made(const LocatedFile& file);

}  // namespace vormik::safe_file
