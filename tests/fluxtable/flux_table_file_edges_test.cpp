// SPDX-License-Identifier: GPL-3.0-or-later
// The table file where a user's machine puts odd things: files that are no
// table, a file size limit, saves killed half-way, files with ACLs and
// extended attributes.
#include "fluxtable/flux_table_file.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fluxtable/file_calls_posix.h"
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

// Nothing that is not a regular file is read or written: a FIFO would block
// the open, a device or a link to one flood the load. A file of gigabytes is
// a regular file, so a save may replace it, but a load stops at the bound on
// the cells' text. Whatever a load refuses stays as it was, and so do the
// cells.
TEST(FluxTableFile, FilesThatAreNoTableAreRefusedWithoutBlockingOrFlooding) {
  struct Case {
    const char* what;
    std::function<int(const fs::path&)> make;  // 0, or an errno
    std::string load;
    std::string save;
  };
  const std::string notAFile = InOutError(222, "Keine regul\xE4re Datei");
  const Case cases[] = {
      {"FIFO", [](const fs::path& p) { return ::mkfifo(p.c_str(), 0666) == 0 ? 0 : errno; },
       notAFile, notAFile},
      {"folder", [](const fs::path& p) { return ::mkdir(p.c_str(), 0777) == 0 ? 0 : errno; },
       notAFile, notAFile},
      {"link to /dev/zero",
       [](const fs::path& p) { return ::symlink("/dev/zero", p.c_str()) == 0 ? 0 : errno; },
       notAFile, notAFile},
      // A socket cannot be opened at all: for the load that is code 104.
      {"socket",
       [](const fs::path& p) {
         const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un address = {};
         address.sun_family = AF_UNIX;
         std::strncpy(address.sun_path, p.c_str(), sizeof address.sun_path - 1);
         const int result = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
         ::close(fd);
         return result == 0 ? 0 : errno;
       },
       InOutError(104, "E/A-Fehler 104"), notAFile},
      {"sparse file of 2 GiB without a line end",
       [](const fs::path& p) {
         WriteBytes(p, "");
         return ::truncate(p.c_str(), 2LL << 30) == 0 ? 0 : errno;
       },
       InOutError(223, "Datei zu gro\xDF"), "ok"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    const fs::path file = folder / "rausch.txt";
    const int error = c.make(file);
    ASSERT_EQ(error, 0) << std::strerror(error);
    const std::string before = StatusOf(file);
    const BlockingGuard guard;

    FluxTable table = kOldTable;
    EXPECT_EQ(Outcome([&] { LoadFluxTable(table, file.string()); }), c.load);
    ExpectCells(table, [](int i) { return "old " + Position(i); });
    EXPECT_EQ(StatusOf(file), before);

    EXPECT_EQ(Outcome([&] { SaveFluxTable(kOldTable, file.string()); }), c.save);
    if (c.save == "ok") {
      EXPECT_EQ(ReadBytes(file), SavedForm([](int i) { return "old " + Position(i); }));
    } else {
      EXPECT_EQ(StatusOf(file), before);
    }
    EXPECT_EQ(Listing(folder.path()), std::vector<std::string>{"rausch.txt"});
  }
}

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

}  // namespace
}  // namespace vantiro
