// Replacing a file whole, in the set-ups a user's directory may hold: links,
// devices, pipes, modes, a full disk, another user's files and links, and the
// command's own inputs.
#include "safe_file/replaced_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <thread>
#include <vector>

#include "safe_file/file_error.h"
#include "safe_file/temporary_names.h"
#include "safe_file/file_test_support.h"
#include "support/temp_directory.h"

namespace vormik::safe_file {
namespace {

using vormik::testing::entries;
using vormik::testing::read_bytes;
using vormik::testing::TempDirectory;
using vormik::testing::write_bytes;
using namespace vormik::safe_file::testing;

namespace fs = std::filesystem;

const std::string kOld = "an older file\n";
const std::string kNew = std::string(3000, 'n') + "\n";  // longer than kOld, past the file-size limit below
constexpr off_t kSmallDisk = 1024;

std::error_code errno_code(int e) { return {e, std::generic_category()}; }

struct ReplaceCase {
  const char* name;
  std::function<void(const fs::path&)> set_up;
  std::string target = "out.svg";      // in the case's directory, or absolute
  std::vector<std::string> inputs = {};  // the run's inputs, in the directory
  ChildRules child = {};
  WriteCalls calls = {};
  std::error_code error = {};  // none: written
  std::function<void(const fs::path&)> check;
};

// Each case in a directory of its own (open to the user nobody), written in a
// child process with the umask 027.
void run_replace_cases(const std::vector<ReplaceCase>& cases) {
  for (const ReplaceCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDirectory dir;
    ::chmod(dir.path().c_str(), 0755);
    c.set_up(dir.path());
    std::vector<FileIdentity> inputs;
    for (const std::string& input : c.inputs) inputs.push_back(*identity_of(dir.path() / input));
    const fs::path target = dir.path() / c.target;
    const std::optional<std::error_code> got = in_child(
        [&] {
          ::umask(027);
          replace_file(target, kNew, {.inputs = inputs, .calls = c.calls});
        },
        c.child);
    ASSERT_TRUE(got) << "the child could not run as asked";
    EXPECT_EQ(*got, c.error) << got->message();
    c.check(dir.path());
  }
}

TEST(ReplaceFile, WritesWhatIsSoundAndRefusesTheRest) {
  run_replace_cases({
      {"no file yet: made, with the mode the umask gives", [](const fs::path&) {}, "out.svg", {}, {}, {}, {},
       [](const fs::path& d) {
         EXPECT_EQ(read_bytes(d / "out.svg"), kNew);
         EXPECT_EQ(lstat_of(d / "out.svg").st_mode & 07777, 0640u);
         EXPECT_EQ(entries(d), std::set<std::string>{"out.svg"});
       }},
      {"a file of mode 0604: replaced, the mode kept",
       [](const fs::path& d) {
         write_bytes(d / "out.svg", kOld);
         ::chmod((d / "out.svg").c_str(), 0604);
       },
       "out.svg", {}, {}, {}, {},
       [](const fs::path& d) {
         EXPECT_EQ(read_bytes(d / "out.svg"), kNew);
         EXPECT_EQ(lstat_of(d / "out.svg").st_mode & 07777, 0604u);
         EXPECT_EQ(entries(d), std::set<std::string>{"out.svg"});
       }},
      {"a link to the user's file in another directory: written through, the link stays",
       [](const fs::path& d) {
         fs::create_directory(d / "store");
         write_bytes(d / "store" / "real.svg", kOld);
         ::chmod((d / "store" / "real.svg").c_str(), 0600);
         fs::create_symlink("store/real.svg", d / "out.svg");
       },
       "out.svg", {}, {}, {}, {},
       [](const fs::path& d) {
         EXPECT_EQ(link_of(d / "out.svg"), "store/real.svg");
         EXPECT_EQ(read_bytes(d / "store" / "real.svg"), kNew);
         EXPECT_EQ(lstat_of(d / "store" / "real.svg").st_mode & 07777, 0600u);
         EXPECT_EQ(entries(d / "store"), std::set<std::string>{"real.svg"});
       }},
      {"a link that names no file yet: that file made", [](const fs::path& d) { fs::create_symlink("later.svg", d / "out.svg"); },
       "out.svg", {}, {}, {}, {},
       [](const fs::path& d) {
         EXPECT_EQ(link_of(d / "out.svg"), "later.svg");
         EXPECT_EQ(read_bytes(d / "later.svg"), kNew);
       }},
      {"a link that names no file yet in another directory: made there",
       [](const fs::path& d) {
         fs::create_directory(d / "store");
         fs::create_symlink("store/later.svg", d / "out.svg");
       },
       "out.svg", {}, {}, {}, {},
       [](const fs::path& d) {
         EXPECT_EQ(link_of(d / "out.svg"), "store/later.svg");
         EXPECT_EQ(read_bytes(d / "store" / "later.svg"), kNew);
         EXPECT_EQ(entries(d / "store"), std::set<std::string>{"later.svg"});
       }},
      {"a link to a link that names no file: refused, nothing made",
       [](const fs::path& d) {
         fs::create_symlink("next.svg", d / "out.svg");
         fs::create_symlink("later.svg", d / "next.svg");
       },
       "out.svg", {}, {}, {}, errno_code(ENOENT),
       [](const fs::path& d) { EXPECT_EQ(entries(d), (std::set<std::string>{"out.svg", "next.svg"})); }},
      {"a link into a directory that is not there: refused, nothing made",
       [](const fs::path& d) { fs::create_symlink("store/later.svg", d / "out.svg"); }, "out.svg", {}, {}, {},
       errno_code(ENOENT), [](const fs::path& d) { EXPECT_EQ(entries(d), std::set<std::string>{"out.svg"}); }},
      {"a directory: refused", [](const fs::path& d) { fs::create_directory(d / "out.svg"); }, "out.svg", {}, {}, {},
       errno_code(EISDIR), [](const fs::path& d) { EXPECT_TRUE(fs::is_empty(d / "out.svg")); }},
      {"a named pipe that no program reads: refused at once, the pipe stays",
       [](const fs::path& d) { ASSERT_EQ(::mkfifo((d / "out.svg").c_str(), 0600), 0); }, "out.svg", {}, {}, {},
       Refusal::PipeWithoutReader,
       [](const fs::path& d) {
         EXPECT_TRUE(S_ISFIFO(lstat_of(d / "out.svg").st_mode));
         EXPECT_EQ(entries(d), std::set<std::string>{"out.svg"});
       }},
      {"a link to /dev/null: written in place, the link and the device stay",
       [](const fs::path& d) { fs::create_symlink("/dev/null", d / "out.svg"); }, "out.svg", {}, {}, {}, {},
       [](const fs::path& d) {
         EXPECT_EQ(link_of(d / "out.svg"), "/dev/null");
         EXPECT_TRUE(S_ISCHR(lstat_of("/dev/null").st_mode));
         EXPECT_EQ(entries(d), std::set<std::string>{"out.svg"});
       }},
      {"/dev/full: the full disk said", [](const fs::path&) {}, "/dev/full", {}, {}, {}, errno_code(ENOSPC),
       [](const fs::path& d) {
         EXPECT_TRUE(S_ISCHR(lstat_of("/dev/full").st_mode));
         EXPECT_TRUE(fs::is_empty(d));
       }},
      {"a disk that fills part-way: the old file whole, no temporary file left",
       [](const fs::path& d) { write_bytes(d / "out.svg", kOld); }, "out.svg", {}, {.file_size_limit = kSmallDisk}, {},
       errno_code(EFBIG),
       [](const fs::path& d) {
         EXPECT_EQ(read_bytes(d / "out.svg"), kOld);
         EXPECT_EQ(entries(d), std::set<std::string>{"out.svg"});
       }},
      {"a flush that fails: nothing replaced, no temporary file left",
       [](const fs::path& d) { write_bytes(d / "out.svg", kOld); }, "out.svg", {}, {},
       {.sync = [](int) {
         errno = EIO;
         return -1;
       }},
       errno_code(EIO),
       [](const fs::path& d) {
         EXPECT_EQ(read_bytes(d / "out.svg"), kOld);
         EXPECT_EQ(entries(d), std::set<std::string>{"out.svg"});
       }},
      {"the command's input by its own name: refused, the input untouched",
       [](const fs::path& d) { write_bytes(d / "sights.csv", kOld); }, "sights.csv", {"sights.csv"}, {}, {},
       Refusal::OneOfTheInputs, [](const fs::path& d) { EXPECT_EQ(read_bytes(d / "sights.csv"), kOld); }},
      {"the command's input through a link: refused, the input untouched",
       [](const fs::path& d) {
         write_bytes(d / "sights.csv", kOld);
         fs::create_symlink("sights.csv", d / "out.svg");
       },
       "out.svg", {"sights.csv"}, {}, {}, Refusal::OneOfTheInputs,
       [](const fs::path& d) { EXPECT_EQ(read_bytes(d / "sights.csv"), kOld); }},
      {"the command's input under another hard-linked name: refused, the input untouched",
       [](const fs::path& d) {
         write_bytes(d / "sights.csv", kOld);
         fs::create_hard_link(d / "sights.csv", d / "out.svg");
       },
       "out.svg", {"sights.csv"}, {}, {}, Refusal::OneOfTheInputs,
       [](const fs::path& d) { EXPECT_EQ(read_bytes(d / "sights.csv"), kOld); }},
  });
}

// Set-ups that only root can make; written by root or, where permission bits
// are tried, by the user nobody.
TEST(ReplaceFile, KeepsToTheUsersOwnFilesAndLinksAndToSoundDevices) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can make device nodes and files of another user";
  run_replace_cases({
      {"a device node: written in place, the node stays",
       [](const fs::path& d) { ASSERT_EQ(::mknod((d / "out.svg").c_str(), S_IFCHR | 0666, ::makedev(1, 3)), 0); },
       "out.svg", {}, {}, {}, {},
       [](const fs::path& d) {
         const struct stat st = lstat_of(d / "out.svg");
         EXPECT_TRUE(S_ISCHR(st.st_mode));
         EXPECT_EQ(st.st_rdev, ::makedev(1, 3));
       }},
      {"a block device: refused, the node stays",
       [](const fs::path& d) { ASSERT_EQ(::mknod((d / "out.svg").c_str(), S_IFBLK | 0600, ::makedev(7, 200)), 0); },
       "out.svg", {}, {}, {}, Refusal::NotRegularFile,
       [](const fs::path& d) { EXPECT_TRUE(S_ISBLK(lstat_of(d / "out.svg").st_mode)); }},
      {"another user's file in a directory the user may write: refused, the file and its owner stay",
       [](const fs::path& d) {
         write_bytes(d / "out.svg", kOld);
         ::chmod((d / "out.svg").c_str(), 0666);
         ::chmod(d.c_str(), 0777);
       },
       "out.svg", {}, {.as_nobody = true}, {}, Refusal::OtherUsersFile,
       [](const fs::path& d) {
         EXPECT_EQ(read_bytes(d / "out.svg"), kOld);
         EXPECT_EQ(lstat_of(d / "out.svg").st_uid, 0u);
         EXPECT_EQ(entries(d), std::set<std::string>{"out.svg"});
       }},
      {"root over another user's file: replaced, the owner kept",
       [](const fs::path& d) {
         write_bytes(d / "out.svg", kOld);
         ASSERT_EQ(::chown((d / "out.svg").c_str(), kNobody, kNobody), 0);
       },
       "out.svg", {}, {}, {}, {},
       [](const fs::path& d) {
         EXPECT_EQ(read_bytes(d / "out.svg"), kNew);
         EXPECT_EQ(lstat_of(d / "out.svg").st_uid, kNobody);
       }},
      {"a link to another user's file: refused, that file untouched",
       [](const fs::path& d) {
         write_bytes(d / "real.svg", kOld);
         ASSERT_EQ(::chown((d / "real.svg").c_str(), kNobody, kNobody), 0);
         fs::create_symlink("real.svg", d / "out.svg");
       },
       "out.svg", {}, {}, {}, Refusal::OtherUsersFile,
       [](const fs::path& d) { EXPECT_EQ(read_bytes(d / "real.svg"), kOld); }},
      {"a link another user planted in a shared sticky directory: not followed, the user's own file untouched",
       [](const fs::path& d) {
         fs::create_directory(d / "own");
         write_bytes(d / "own" / "real.svg", kOld);
         fs::create_symlink(d / "own" / "real.svg", d / "out.svg");
         ASSERT_EQ(::lchown((d / "out.svg").c_str(), kNobody, kNobody), 0);
         ::chmod(d.c_str(), 01777);
       },
       "out.svg", {}, {}, {}, errno_code(EACCES),
       [](const fs::path& d) {
         EXPECT_EQ(read_bytes(d / "own" / "real.svg"), kOld);
         EXPECT_EQ(entries(d / "own"), std::set<std::string>{"real.svg"});
       }},
  });
}

// The temporary file's name cannot be taken first: links planted at the names
// a writer might guess from the process id are neither followed nor in the way.
TEST(ReplaceFile, FollowsNoLinkPlantedWhereATemporaryFileMightGo) {
  TempDirectory dir;
  const fs::path target = dir.path() / "out.svg";
  write_bytes(dir.path() / "victim", kOld);
  const std::string pid = std::to_string(::getpid());
  std::vector<std::string> planted = {"out.svg.tmp" + pid, "out.svg.tmp", ".out.svg.tmp", "out.svg~"};
  for (int n = 0; n < 100; ++n) planted.push_back("out.svg." + pid + "-" + std::to_string(n) + ".tmp");
  for (const std::string& name : planted) fs::create_symlink(dir.path() / "victim", dir.path() / name);
  replace_file(target, kNew);
  EXPECT_EQ(read_bytes(target), kNew);
  EXPECT_EQ(read_bytes(dir.path() / "victim"), kOld);
  EXPECT_EQ(entries(dir.path()).size(), planted.size() + 2);
}

// A pipe with a reader gets the bytes as the shell's > gives them.
TEST(ReplaceFile, WritesIntoANamedPipeThatAProgramReads) {
  TempDirectory dir;
  const fs::path pipe = dir.path() / "out.svg";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  std::string got;
  std::thread reader([&] { got = read_bytes(pipe); });
  // The reader's open may come after the writer's first try: that one is refused.
  for (int tries = 0;; ++tries) {
    try {
      replace_file(pipe, kNew);
      break;
    } catch (const FileError& e) {
      ASSERT_EQ(e.code(), Refusal::PipeWithoutReader);
      ASSERT_LT(tries, 1000);
      ::usleep(1000);
    }
  }
  reader.join();
  EXPECT_EQ(got, kNew);
  EXPECT_TRUE(S_ISFIFO(lstat_of(pipe).st_mode));
}

TEST(ReplaceFile, SaysTheStepTheFileAndTheReason) {
  TempDirectory dir;
  fs::create_directory(dir.path() / "out.svg");
  try {
    replace_file(dir.path() / "out.svg", kNew);
    ADD_FAILURE() << "not refused";
  } catch (const FileError& e) {
    EXPECT_EQ(e.action(), "cannot replace");
    EXPECT_EQ(e.path(), dir.path() / "out.svg");
    EXPECT_EQ(std::string(e.what()), "cannot replace " + (dir.path() / "out.svg").string() + ": Is a directory");
  }
  try {
    replace_file(dir.path() / "missing" / "out.svg", kNew);
    ADD_FAILURE() << "not refused";
  } catch (const FileError& e) {
    EXPECT_EQ(std::string(e.what()), "cannot open " + (dir.path() / "missing").string() + ": No such file or directory");
  }
}

TEST(TemporaryNames, AreFreshEachTimeAndKnownForWhatTheyAre) {
  const std::string a = temporary_name("out.svg"), b = temporary_name("out.svg");
  EXPECT_NE(a, b);
  EXPECT_TRUE(a.starts_with("out.svg." + std::to_string(::getpid()) + "-")) << a;
  for (const std::string& name : {a, b}) EXPECT_TRUE(is_temporary_name(name, "out.svg")) << name;
  EXPECT_FALSE(is_temporary_name(a, "out.sv"));
}

}  // namespace
}  // namespace vormik::safe_file
