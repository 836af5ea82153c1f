// SPDX-License-Identifier: GPL-3.0-or-later
// The table file where a user's machine puts odd things: files that are no
// table, a file size limit, saves killed half-way, files with ACLs and
// extended attributes.
#include "fluxtable/flux_table_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fluxtable/file_calls.h"
#include "tests/fluxtable/table_file_test_support.h"

namespace vantiro {
namespace {

using namespace test;

// What a load or a save may not change: kind, identity, size and time.
std::string StatusOf(const fs::path& path) {
  struct stat info;
  if (::lstat(path.c_str(), &info) != 0) return "missing";
  return std::to_string(info.st_mode) + " " + std::to_string(info.st_ino) + " " +
         std::to_string(info.st_size) + " " + std::to_string(info.st_mtim.tv_sec) + "." +
         std::to_string(info.st_mtim.tv_nsec);
}

// Ends the test process if a load or a save blocks, instead of hanging the run.
class BlockingGuard {
 public:
  BlockingGuard() { ::alarm(60); }
  ~BlockingGuard() { ::alarm(0); }
};

// A case's part of its test's name (--gtest_filter, --gtest_list_tests).
template <class Case>
std::string NameOf(const ::testing::TestParamInfo<Case>& info) {
  return info.param.name;
}

const std::string kNotAFile = InOutError(222, "Keine regul\xE4re Datei");

struct NoTableCase {
  const char* name;
  std::function<int(const fs::path&)> make;  // 0, or an errno
  std::string loadOutcome;
  std::string saveOutcome;
};

// Cases print as their names (--gtest_list_tests, failures).
void PrintTo(const NoTableCase& c, std::ostream* out) { *out << c.name; }

const NoTableCase kNoTableCases[] = {
    {.name = "Fifo",
     .make = [](const fs::path& p) { return ::mkfifo(p.c_str(), 0666) == 0 ? 0 : errno; },
     .loadOutcome = kNotAFile,
     .saveOutcome = kNotAFile},
    {.name = "Folder",
     .make = [](const fs::path& p) { return ::mkdir(p.c_str(), 0777) == 0 ? 0 : errno; },
     .loadOutcome = kNotAFile,
     .saveOutcome = kNotAFile},
    {.name = "LinkToDevZero",
     .make = [](const fs::path& p) { return ::symlink("/dev/zero", p.c_str()) == 0 ? 0 : errno; },
     .loadOutcome = kNotAFile,
     .saveOutcome = kNotAFile},
    // A socket cannot be opened at all: for the load that is code 104.
    {.name = "Socket",
     .make =
         [](const fs::path& p) {
           const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
           sockaddr_un address = {};
           address.sun_family = AF_UNIX;
           std::strncpy(address.sun_path, p.c_str(), sizeof address.sun_path - 1);
           const int result = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
           ::close(fd);
           return result == 0 ? 0 : errno;
         },
     .loadOutcome = InOutError(104, "E/A-Fehler 104"),
     .saveOutcome = kNotAFile},
    {.name = "SparseFileOf2GiBWithoutALineEnd",
     .make =
         [](const fs::path& p) {
           WriteBytes(p, "");
           return ::truncate(p.c_str(), 2LL << 30) == 0 ? 0 : errno;
         },
     .loadOutcome = InOutError(223, "Datei zu gro\xDF"),
     .saveOutcome = "ok"},
};

class FileThatIsNoTable : public ::testing::TestWithParam<NoTableCase> {};

// Nothing that is not a regular file is read or written: a FIFO would block
// the open, a device or a link to one flood the load. A file of gigabytes is
// a regular file, so a save may replace it, but a load stops at the bound on
// the cells' text. Whatever a load refuses stays as it was, and so do the
// cells.
TEST_P(FileThatIsNoTable, IsRefusedWithoutBlockingOrFlooding) {
  const NoTableCase& c = GetParam();
  TempFolder folder;
  const fs::path file = folder / "rausch.txt";
  const int error = c.make(file);
  ASSERT_EQ(error, 0) << std::strerror(error);
  const std::string before = StatusOf(file);
  const BlockingGuard guard;

  FluxTable table = kOldTable;
  EXPECT_EQ(Outcome([&] { LoadFluxTable(table, file.string()); }), c.loadOutcome);
  ExpectCells(table, [](int i) { return "old " + Position(i); });
  EXPECT_EQ(StatusOf(file), before);

  EXPECT_EQ(Outcome([&] { SaveFluxTable(kOldTable, file.string()); }), c.saveOutcome);
  if (c.saveOutcome == "ok") {
    EXPECT_EQ(ReadBytes(file), SavedForm([](int i) { return "old " + Position(i); }));
  } else {
    EXPECT_EQ(StatusOf(file), before);
  }
  EXPECT_EQ(Listing(folder.path()), std::vector<std::string>{"rausch.txt"});
}

INSTANTIATE_TEST_SUITE_P(FluxTableFile, FileThatIsNoTable, ::testing::ValuesIn(kNoTableCases),
                         NameOf<NoTableCase>);

// The save checks the size limit before it writes; should the limit fall
// while it writes (lowered from outside), the write fails with EFBIG too,
// and the program lives on: SIGXFSZ is held back while the save writes and
// the one the write raised is taken, the signal mask as it was.
TEST(FluxTableFile, SizeLimitLoweredWhileTheSaveWritesFailsWith27AndTheProgramLivesOn) {
  TempFolder folder;
  const fs::path file = folder / "rausch.txt";
  const std::string old = ReadBytes(kFixtures + "flux_90_crlf.txt");
  WriteBytes(file, old);

  const std::string outcome = OutcomeInChild(
      [&] {
        FileCalls calls = kSystemFileCalls;
        calls.write = [](int fd, const void* bytes, size_t count) {
          const rlimit limit = {100, 100};
          ::setrlimit(RLIMIT_FSIZE, &limit);
          return kSystemFileCalls.write(fd, bytes, count);
        };
        const ScopedFileCalls scope(calls);
        try {
          SaveFluxTable(kOldTable, file.string());
        } catch (...) {
          sigset_t mask;
          sigset_t pending;
          ::sigprocmask(SIG_SETMASK, nullptr, &mask);
          ::sigpending(&pending);
          if (sigismember(&mask, SIGXFSZ) || sigismember(&pending, SIGXFSZ)) {
            throw std::runtime_error("SIGXFSZ left blocked or pending");
          }
          throw;
        }
      },
      /*asNobody=*/false, [] { ::signal(SIGXFSZ, SIG_DFL); });
  EXPECT_EQ(outcome, InOutError(27, "E/A-Fehler 27"));
  EXPECT_EQ(ReadBytes(file), old);
  EXPECT_EQ(Listing(folder.path()), std::vector<std::string>{"rausch.txt"});
}

// A signal may interrupt any call of a load or a save (a slow or network
// file system reports it as EINTR): each is taken up again, so the save and
// the load succeed as if nothing had happened.
int turns[4];  // of open, read, write and fsync

// Whether the call whose turns are counted in `turn` is interrupted this
// time: at its first turn and every second one after.
bool Interrupted(int& turn) {
  if (turn++ % 2 != 0) return false;
  errno = EINTR;
  return true;
}

TEST(FluxTableFile, CallsInterruptedBySignalsAreTakenUpAgain) {
  TempFolder folder;
  const fs::path file = folder / "rausch.txt";
  WriteBytes(file, ReadBytes(kFixtures + "flux_90_crlf.txt"));

  std::fill(std::begin(turns), std::end(turns), 0);
  FileCalls calls = kSystemFileCalls;
  calls.open = [](const char* path, int flags, mode_t mode) {
    return Interrupted(turns[0]) ? -1 : kSystemFileCalls.open(path, flags, mode);
  };
  calls.read = [](int fd, void* bytes, size_t count) -> ssize_t {
    return Interrupted(turns[1]) ? -1 : kSystemFileCalls.read(fd, bytes, count);
  };
  calls.write = [](int fd, const void* bytes, size_t count) -> ssize_t {
    return Interrupted(turns[2]) ? -1 : kSystemFileCalls.write(fd, bytes, count);
  };
  calls.fsync = [](int fd) { return Interrupted(turns[3]) ? -1 : kSystemFileCalls.fsync(fd); };
  const ScopedFileCalls scope(calls);

  const auto old = [](int i) { return "old " + Position(i); };
  SaveFluxTable(kOldTable, file.string());
  EXPECT_EQ(ReadBytes(file), SavedForm(old));
  FluxTable loaded;
  LoadFluxTable(loaded, file.string());
  ExpectCells(loaded, old);
  for (const int turn : turns) EXPECT_GE(turn, 2) << "a call was never interrupted";
  EXPECT_EQ(Listing(folder.path()), std::vector<std::string>{"rausch.txt"});
}

// ---------------------------------------------------------------------------
// Saves killed half-way

// Stand-ins for the system's calls that stop the saving process at a chosen
// moment, so that it can be killed there.
int OpenWithoutUnnamedFiles(const char* path, int flags, mode_t mode) {
  if ((flags & O_TMPFILE) == O_TMPFILE) {
    errno = EOPNOTSUPP;
    return -1;
  }
  return kSystemFileCalls.open(path, flags, mode);
}

ssize_t WriteHalfThenStop(int fd, const void* bytes, size_t count) {
  const ssize_t written = kSystemFileCalls.write(fd, bytes, count / 2);
  ::raise(SIGSTOP);
  return written;
}

int StopThenRename(const char* from, const char* to) {
  ::raise(SIGSTOP);
  return kSystemFileCalls.rename(from, to);
}

bool FolderTakesUnnamedFiles(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

struct StopPoint {
  const char* name;
  bool unnamedFiles;  // the save may use the file system's unnamed files
  bool atRename;      // stopped just before the rename, else half-way through the write
};

void PrintTo(const StopPoint& c, std::ostream* out) { *out << c.name; }

const StopPoint kStopPoints[] = {
    {.name = "UnnamedNewFileHalfWritten", .unnamedFiles = true, .atRename = false},
    {.name = "UnnamedNewFileNamedJustBeforeTheRename", .unnamedFiles = true, .atRename = true},
    {.name = "NamedNewFileHalfWritten", .unnamedFiles = false, .atRename = false},
    {.name = "NamedNewFileJustBeforeTheRename", .unnamedFiles = false, .atRename = true},
};

class SaveKilledAt : public ::testing::TestWithParam<StopPoint> {};

// A save stopped at the worst moments, then killed: the old file is intact
// throughout. A named new file that the save left beside it (present from
// the moment it has a name: from the start where the file system has no
// unnamed files, else just before the rename) stays while the save runs,
// also through a load meanwhile, and goes at the next load or save.
TEST_P(SaveKilledAt, LeavesNoStrayFileAfterTheNextLoadOrSave) {
  const StopPoint& point = GetParam();
  const std::string old = ReadBytes(kFixtures + "flux_90_crlf.txt");
  const std::string saved = SavedForm([](int i) { return "old " + Position(i); });
  for (const bool nextIsSave : {false, true}) {
    SCOPED_TRACE(nextIsSave ? "then a save" : "then a load");
    TempFolder folder;
    const fs::path file = folder / "rausch.txt";
    WriteBytes(file, old);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      FileCalls calls = kSystemFileCalls;
      if (!point.unnamedFiles) calls.open = OpenWithoutUnnamedFiles;
      if (point.atRename) {
        calls.rename = StopThenRename;
      } else {
        calls.write = WriteHalfThenStop;
      }
      const ScopedFileCalls scope(calls);
      try {
        SaveFluxTable(kOldTable, file.string());
      } catch (...) {
      }
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, WUNTRACED), child);
    ASSERT_TRUE(WIFSTOPPED(status));

    const bool named =
        !point.unnamedFiles || point.atRename || !FolderTakesUnnamedFiles(folder.path());
    const std::vector<std::string> whileRunning = Listing(folder.path());
    EXPECT_EQ(whileRunning.size(), named ? 2u : 1u);
    EXPECT_EQ(ReadBytes(file), old);
    FluxTable table;
    LoadFluxTable(table, file.string());
    EXPECT_EQ(Listing(folder.path()), whileRunning);  // the running save's file stays

    ::kill(child, SIGKILL);
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(Listing(folder.path()), whileRunning);
    EXPECT_EQ(ReadBytes(file), old);

    if (nextIsSave) {
      SaveFluxTable(kOldTable, file.string());
    } else {
      LoadFluxTable(table, file.string());
    }
    EXPECT_EQ(Listing(folder.path()), std::vector<std::string>{"rausch.txt"});
    EXPECT_EQ(ReadBytes(file), nextIsSave ? saved : old);
  }
}

INSTANTIATE_TEST_SUITE_P(FluxTableFile, SaveKilledAt, ::testing::ValuesIn(kStopPoints),
                         NameOf<StopPoint>);

// ---------------------------------------------------------------------------
// ACLs, extended attributes, owner and group

// The bytes of an ACL as Linux keeps it in system.posix_acl_access or
// system.posix_acl_default: version 2, then (tag, permissions, id) entries
// in the order of their tags: owner, the named user `user`, owning group,
// mask, others. The other entries follow `mode`, as the kernel keeps them.
std::string AclBytes(mode_t mode, uid_t user, unsigned userPermissions) {
  std::string bytes;
  const auto put = [&](std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes += static_cast<char>(value >> (8 * i));
  };
  const auto entry = [&](std::uint32_t tag, std::uint32_t permissions, std::uint32_t id) {
    put(tag, 2);
    put(permissions, 2);
    put(id, 4);
  };
  constexpr std::uint32_t kNoId = 0xFFFFFFFF;
  put(2, 4);
  entry(0x01, (mode >> 6) & 7, kNoId);  // owner
  entry(0x02, userPermissions, user);   // named user
  entry(0x04, (mode >> 3) & 7, kNoId);  // owning group
  entry(0x10, (mode >> 3) & 7, kNoId);  // mask
  entry(0x20, mode & 7, kNoId);         // others
  return bytes;
}

// The value of the extended attribute `name` of `path`, or "(none)".
std::string Attribute(const fs::path& path, const char* name) {
  std::string value(4096, '\0');
  const ssize_t size = ::getxattr(path.c_str(), name, value.data(), value.size());
  if (size < 0) return "(none)";
  value.resize(static_cast<std::size_t>(size));
  return value;
}

constexpr uid_t kNobody = 65534;
constexpr const char* kAccessAcl = "system.posix_acl_access";

// A save gives the new file the old one's ACL, extended attributes, mode,
// group and, where allowed, owner, so that whoever could read or write the
// table still can. Where the new file could not keep them (the saver is no
// member of the file's group), the file is rewritten in place, which keeps
// them all. An ACL the new file would get from the folder's default ACL is
// not kept when the old file had none.
TEST(FluxTableFile, SaveKeepsTheAclExtendedAttributesGroupAndOwner) {
  if (::geteuid() != 0) {
    GTEST_SKIP() << "needs root to give files to other users";
  }
  struct Case {
    const char* what;
    uid_t owner;
    gid_t group;
    mode_t mode;
    bool fileAcl = false;       // an ACL entry lets user 4321 read and write the file
    bool folderAcl = false;     // the folder has a default ACL, the file none
    bool setgidFolder = false;  // new files in the folder get the folder's group 5555
    bool asNobody = false;      // the save runs as "nobody", else as root
    // After the save:
    bool replaced;  // a new file took the old one's place
    uid_t ownerAfter;
  };
  const Case cases[] = {
      {.what = "root saves another user's file",
       .owner = 1234,
       .group = 5678,
       .mode = 0640,
       .fileAcl = true,
       .replaced = true,
       .ownerAfter = 1234},
      {.what = "nobody saves root's file in nobody's group, in a set-group-ID folder",
       .owner = 0,
       .group = kNobody,
       .mode = 0660,
       .fileAcl = true,
       .setgidFolder = true,
       .asNobody = true,
       .replaced = true,
       .ownerAfter = kNobody},
      {.what = "nobody saves root's file outside its group",
       .owner = 0,
       .group = 0,
       .mode = 0666,
       .fileAcl = true,
       .asNobody = true,
       .replaced = false,
       .ownerAfter = 0},
      {.what = "folder with a default ACL, file without one",
       .owner = 0,
       .group = 0,
       .mode = 0644,
       .folderAcl = true,
       .replaced = true,
       .ownerAfter = 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    if (c.setgidFolder && ::chown(folder.path().c_str(), 0, 5555) != 0) {
      GTEST_SKIP() << "cannot give files to other groups here: " << std::strerror(errno);
    }
    ::chmod(folder.path().c_str(), c.setgidFolder ? 02777 : 0777);
    const fs::path file = folder / "rausch.txt";
    WriteBytes(file, "old");
    if (::chown(file.c_str(), c.owner, c.group) != 0) {
      GTEST_SKIP() << "cannot give files to other users here: " << std::strerror(errno);
    }
    ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
    if (::setxattr(file.c_str(), "user.vantiro-test", "kept", 4, 0) != 0) {
      GTEST_SKIP() << "no extended attributes here: " << std::strerror(errno);
    }
    const std::string acl = AclBytes(c.mode, 4321, 6);
    if (c.fileAcl && ::setxattr(file.c_str(), kAccessAcl, acl.data(), acl.size(), 0) != 0) {
      GTEST_SKIP() << "no ACLs here: " << std::strerror(errno);
    }
    if (c.folderAcl) {
      const std::string folderAcl = AclBytes(0777, 4321, 7);
      ASSERT_EQ(::setxattr(folder.path().c_str(), "system.posix_acl_default", folderAcl.data(),
                           folderAcl.size(), 0),
                0);
    }
    struct stat before;
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    const std::string aclBefore = Attribute(file, kAccessAcl);

    EXPECT_EQ(OutcomeInChild([&] { SaveFluxTable(kOldTable, file.string()); }, c.asNobody), "ok");
    EXPECT_EQ(ReadBytes(file), SavedForm([](int i) { return "old " + Position(i); }));
    struct stat after;
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino != before.st_ino, c.replaced);
    EXPECT_EQ(after.st_uid, c.ownerAfter);
    EXPECT_EQ(after.st_gid, c.group);
    EXPECT_EQ(after.st_mode & 07777, before.st_mode & 07777);
    EXPECT_EQ(Attribute(file, "user.vantiro-test"), "kept");
    EXPECT_EQ(Attribute(file, kAccessAcl), aclBefore);
    EXPECT_EQ(Listing(folder.path()), std::vector<std::string>{"rausch.txt"});
  }
}

}  // namespace
}  // namespace vantiro
