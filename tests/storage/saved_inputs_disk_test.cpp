// Saving into the file-system set-ups a navigator's directory may hold: links,
// permission bits, a directory the program may not write, and the temporary
// files of saves that were cut short.
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <ctime>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "storage/saved_inputs.h"
#include "support/program_test_support.h"
#include "support/temp_directory.h"

namespace vormik {
namespace {

using testing::entries;
using testing::read_bytes;
using testing::TempDirectory;
using testing::write_bytes;

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;
constexpr int kCannotReach = 200;  // exit status of a child that cannot enter the directory
const std::string kOld = "\"old inputs\"\r\n";

InputSet inputs_to_save() {
  InputSet in;
  in.dr_latitude_hemisphere = "N";
  in.dr_longitude_side = "W";
  in.height_of_eye = 8.2;
  return in;
}

std::string saved_text() {
  TempDirectory scratch;
  save_inputs(inputs_to_save(), 0, scratch.path());
  return read_bytes(scratch.path() / kSavedInputsFileName);
}

// What a symbolic link names; empty when the path is no link.
std::string link_of(const fs::path& path) {
  std::error_code ec;
  const fs::path to = fs::read_symlink(path, ec);
  return ec ? std::string{} : to.string();
}

struct stat stat_of(const fs::path& path) {
  struct stat st {};
  EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
  return st;
}

// Saves in a child process. With `unprivileged` the child runs as an ordinary
// user: as root it changes to the user nobody first, since permission bits do
// not stop root. Returns 0 for a save that succeeded, else the errno it threw.
int save_in_child(const fs::path& directory, bool unprivileged) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (unprivileged && ::geteuid() == 0) {
      if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(kCannotReach);
    }
    if (::access(directory.c_str(), X_OK) != 0) ::_exit(kCannotReach);
    try {
      save_inputs(inputs_to_save(), 0, directory);
      ::_exit(0);
    } catch (const std::system_error& e) {
      ::_exit(e.code().value() & 0x7f);
    } catch (...) {
      ::_exit(kCannotReach + 1);
    }
  }
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

struct DiskCase {
  const char* name;
  std::function<void(const fs::path&)> set_up;
  bool unprivileged;
  int error;  // 0: the save succeeds
  std::function<void(const fs::path&)> check;
};

TEST(SaveInputsOnDisk, KeepsLinksModesAndWritesWhereTheDirectoryRefuses) {
  const std::string saved = saved_text();
  const std::string name = kSavedInputsFileName;
  const std::vector<DiskCase> cases = {
      {"a link to a file beside it: the file is saved, the link stays",
       [&](const fs::path& d) {
         write_bytes(d / "real.dat", kOld);
         fs::create_symlink("real.dat", d / name);
       },
       false, 0,
       [&](const fs::path& d) {
         EXPECT_EQ(link_of(d / name), "real.dat");
         EXPECT_EQ(read_bytes(d / "real.dat"), saved);
         EXPECT_EQ(entries(d), (std::set<std::string>{name, "real.dat"}));
       }},
      {"a link through a link into another directory: saved there, nothing left behind",
       [&](const fs::path& d) {
         fs::create_directory(d / "store");
         write_bytes(d / "store" / "real.dat", kOld);
         fs::create_symlink(d / "store" / "real.dat", d / "hop");
         fs::create_symlink("hop", d / name);
       },
       false, 0,
       [&](const fs::path& d) {
         EXPECT_EQ(link_of(d / name), "hop");
         EXPECT_EQ(link_of(d / "hop"), (d / "store" / "real.dat").string());
         EXPECT_EQ(read_bytes(d / "store" / "real.dat"), saved);
         EXPECT_EQ(entries(d / "store"), std::set<std::string>{"real.dat"});
       }},
      {"a dangling link: the file it names is made",
       [&](const fs::path& d) { fs::create_symlink("later.dat", d / name); },
       false, 0,
       [&](const fs::path& d) {
         EXPECT_EQ(link_of(d / name), "later.dat");
         EXPECT_EQ(read_bytes(d / "later.dat"), saved);
       }},
      {"a link to itself: refused, the link untouched",
       [&](const fs::path& d) { fs::create_symlink(name, d / name); },
       false, ELOOP,
       [&](const fs::path& d) {
         EXPECT_EQ(link_of(d / name), name);
         EXPECT_EQ(entries(d), std::set<std::string>{name});
       }},
      {"mode 0600: kept, and the owner with it",
       [&](const fs::path& d) {
         write_bytes(d / name, kOld);
         ::chmod((d / name).c_str(), 0600);
         if (::geteuid() == 0) {
           EXPECT_EQ(::chown((d / name).c_str(), kNobody, kNobody), 0);
         }
       },
       false, 0,
       [&](const fs::path& d) {
         const struct stat st = stat_of(d / name);
         EXPECT_EQ(st.st_mode & 07777, 0600u);
         EXPECT_EQ(st.st_uid, ::geteuid() == 0 ? kNobody : ::geteuid());
         EXPECT_EQ(read_bytes(d / name), saved);
       }},
      {"a read-only directory with a writable file: written in place",
       [&](const fs::path& d) {
         write_bytes(d / name, kOld);
         ::chmod((d / name).c_str(), 0666);
         ::chmod(d.c_str(), 0555);
       },
       true, 0,
       [&](const fs::path& d) {
         EXPECT_EQ(read_bytes(d / name), saved);
         EXPECT_EQ(entries(d), std::set<std::string>{name});
         EXPECT_EQ(stat_of(d / name).st_mode & 07777, 0666u);
       }},
      {"a read-only directory and file: refused, the file untouched",
       [&](const fs::path& d) {
         write_bytes(d / name, kOld);
         ::chmod((d / name).c_str(), 0444);
         ::chmod(d.c_str(), 0555);
       },
       true, EACCES,
       [&](const fs::path& d) {
         EXPECT_EQ(read_bytes(d / name), kOld);
         EXPECT_EQ(entries(d), std::set<std::string>{name});
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDirectory dir;
    ::chmod(dir.path().c_str(), 0755);  // the user nobody must be able to enter it
    c.set_up(dir.path());
    const int result = save_in_child(dir.path(), c.unprivileged);
    ::chmod(dir.path().c_str(), 0755);
    if (result == kCannotReach) {
      GTEST_SKIP() << "the unprivileged child cannot reach " << dir.path() << "; the rest of the cases are not run";
    }
    EXPECT_EQ(result, c.error);
    c.check(dir.path());
  }
}

void set_age(const fs::path& path, std::time_t seconds) {
  const std::time_t then = std::time(nullptr) - seconds;
  const struct timespec times[2] = {{then, 0}, {then, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

TEST(SaveInputsOnDisk, RemovesOnlyItsOwnTemporaryFilesOlderThanAMinute) {
  struct Entry {
    const char* name;
    std::time_t age;
    bool directory;
    bool removed;
  };
  const std::vector<Entry> found = {
      {"VORMIK22Q.DAT.4711-0.tmp", 120, false, true},
      {"VORMIK22Q.DAT.4711-12.tmp", 3600 * 24 * 400, false, true},
      {"VORMIK22Q.DAT.4712-0.tmp", 5, false, false},  // a save that may be in progress
      {"VORMIK22Q.DAT.47a1-0.tmp", 120, false, false},
      {"VORMIK22Q.DAT.4711.tmp", 120, false, false},
      {"VORMIK22Q.DAT.-0.tmp", 120, false, false},
      {"VORMIK22Q.DAT.4711-0.tmp.keep", 120, false, false},
      {"OTHER.DAT.4711-0.tmp", 120, false, false},
      {"VORMIK22Q.DAT.4713-0.tmp", 120, true, false},
      {"VORMIK22Q.DAT", 120, false, false},
  };
  TempDirectory dir;
  for (const Entry& e : found) {
    const fs::path path = dir.path() / e.name;
    if (e.directory) fs::create_directory(path);
    else write_bytes(path, "x");
    set_age(path, e.age);
  }
  remove_stale_temporaries(dir.path());
  for (const Entry& e : found) EXPECT_EQ(fs::exists(dir.path() / e.name), !e.removed) << e.name;
}

TEST(SaveInputsOnDisk, StartUpRemovesStaleTemporaryFilesBesideTheLinkedFile) {
  testing::ScriptedProgram run;
  const fs::path store = run.directory / "store";
  fs::create_directory(store);
  write_bytes(store / "real.dat", kOld);
  fs::create_symlink(store / "real.dat", run.directory / kSavedInputsFileName);
  write_bytes(store / "real.dat.99-0.tmp", "cut short");
  set_age(store / "real.dat.99-0.tmp", 120);
  EXPECT_FALSE(run.run());  // up to the title screen
  EXPECT_EQ(entries(store), std::set<std::string>{"real.dat"});
}

}  // namespace
}  // namespace vormik
