// SPDX-License-Identifier: GPL-3.0-or-later
// The table file where POSIX has its own ways: permission bits and owners,
// users other than root, symbolic links, device nodes and the file size
// limit.
#include "fluxtable/flux_table_file.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fluxtable/errors.h"
#include "fluxtable/file_calls.h"
#include "tests/fluxtable/table_file_test_support.h"

namespace vantiro {
namespace {

using namespace test;

// ---------------------------------------------------------------------------
// Load

TEST(LoadFluxTable, FileNotReadableByUsRaises104AndChangesNoCell) {
  TempFolder folder;
  const fs::path file = folder / "rausch.txt";
  fs::copy_file(kFixtures + "flux_90_crlf.txt", file);
  ::chmod(folder.path().c_str(), 0755);
  ::chmod(file.c_str(), 0200);
  EXPECT_EQ(OutcomeInChild(
                [&] {
                  FluxTable table = kOldTable;
                  try {
                    LoadFluxTable(table, file.string());
                  } catch (...) {
                    if (table.Cell(0, 0) != "old 0,0" || table.Cell(5, 14) != "old 5,14") {
                      throw std::runtime_error("cells changed");
                    }
                    throw;
                  }
                },
                /*asNobody=*/true),
            InOutError(104, "E/A-Fehler 104"));
}

// ---------------------------------------------------------------------------
// Save: faults before anything is written

// Root passes every permission check, so these run as "nobody".
TEST(SaveFluxTable, AccessDeniedRaises5AndLeavesTheFileAsItWas) {
  struct Case {
    const char* what;
    mode_t folderMode;
    mode_t fileMode;
  };
  const Case cases[] = {
      {.what = "file not readable", .folderMode = 0777, .fileMode = 0222},
      // The folder would take a new file: only the check of the old one
      // keeps it from being replaced.
      {.what = "file read-only", .folderMode = 0777, .fileMode = 0444},
  };
  const std::string old = ReadBytes(kFixtures + "flux_90_crlf.txt");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    const fs::path file = folder / "rausch.txt";
    WriteBytes(file, old);
    ::chmod(file.c_str(), c.fileMode);
    ::chmod(folder.path().c_str(), c.folderMode);

    EXPECT_EQ(OutcomeInChild([&] { SaveFluxTable(kOldTable, file.string()); },
                             /*asNobody=*/true),
              InOutError(5, "Dateizugriff verweigert"));
    ::chmod(folder.path().c_str(), 0700);
    ::chmod(file.c_str(), 0600);  // readable again by a user other than root
    EXPECT_EQ(ReadBytes(file), old);
    EXPECT_EQ(Listing(folder.path()), std::vector<std::string>{"rausch.txt"});
  }
}

// ---------------------------------------------------------------------------
// Save: the replacement of the file

TEST(SaveFluxTable, NewContentKeepsTheModeOfTheOldFileAndLeavesNoOtherFile) {
  TempFolder folder;
  const fs::path file = folder / "rausch.txt";
  WriteBytes(file, "old");
  ::chmod(file.c_str(), 0751);
  const int descriptors = OpenDescriptorCount();

  SaveFluxTable(kOldTable, file.string());
  EXPECT_EQ(ReadBytes(file), SavedForm([](int i) { return "old " + Position(i); }));
  struct stat info;
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0751u);
  EXPECT_EQ(Listing(folder.path()), std::vector<std::string>{"rausch.txt"});
  EXPECT_EQ(OpenDescriptorCount(), descriptors);
}

// A writable file is saved by "nobody" too: replaced where the folder takes
// a new file, else rewritten where it is. Either way it keeps its mode; in
// place it also keeps its owner. The file is root's, in nobody's group.
TEST(SaveFluxTable, WritableFileIsSavedByNobodyWhetherOrNotTheFolderTakesANewFile) {
  struct Case {
    const char* what;
    mode_t folderMode;
    mode_t fileMode;
    bool ownerKept;
  };
  const Case cases[] = {
      {.what = "folder takes a new file", .folderMode = 0777, .fileMode = 0664, .ownerKept = false},
      {.what = "folder we may not write", .folderMode = 0755, .fileMode = 0666, .ownerKept = true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    const fs::path file = folder / "rausch.txt";
    WriteBytes(file, ReadBytes(kFixtures + "flux_90_crlf.txt"));
    ::chown(file.c_str(), 0, 65534);
    ::chmod(file.c_str(), c.fileMode);
    ::chmod(folder.path().c_str(), c.folderMode);

    EXPECT_EQ(OutcomeInChild([&] { SaveFluxTable(kOldTable, file.string()); }, /*asNobody=*/true),
              "ok");
    EXPECT_EQ(ReadBytes(file), SavedForm([](int i) { return "old " + Position(i); }));
    struct stat info;
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, c.fileMode);
    if (c.ownerKept) {
      EXPECT_EQ(info.st_uid, ::geteuid());
    }
    EXPECT_EQ(Listing(folder.path()), std::vector<std::string>{"rausch.txt"});
  }
}

// The Outcome of saving kOldTable to `file` in a child whose file size limit
// is 100 bytes, with SIGXFSZ at its default action, which ends the process:
// the save must fail with 27 before any write reaches the limit.
std::string SaveUnderSizeLimitOf100Bytes(const fs::path& file) {
  return OutcomeInChild([&] { SaveFluxTable(kOldTable, file.string()); }, /*asNobody=*/false,
                        [] {
                          ::signal(SIGXFSZ, SIG_DFL);
                          const rlimit limit = {100, 100};
                          ::setrlimit(RLIMIT_FSIZE, &limit);
                        });
}

// The limit bounds where a write may reach, not how much a file may grow:
// an old file already longer than the limit is no exception.
TEST(SaveFluxTable, InPlaceRewriteBeyondTheSizeLimitFailsBeforeAnyByteChanges) {
  for (const std::string& old : {std::string("old"), std::string(5000, 'x')}) {
    SCOPED_TRACE(old.size());
    TempFolder folder;
    const fs::path file = folder / "rausch.txt";
    WriteBytes(file, old);
    fs::create_hard_link(file, folder / "copy.txt");

    const std::string outcome = SaveUnderSizeLimitOf100Bytes(file);
    EXPECT_EQ(outcome, InOutError(EFBIG, "E/A-Fehler " + std::to_string(EFBIG)));
    EXPECT_EQ(ReadBytes(file), old);
  }
}

// A device that holds files of at most `deviceCapacity` bytes: a write that
// would reach past it writes what fits and comes up short, the next fails
// with ENOSPC, as a full file system does. It does not look at a
// reservation of space: the in-place rewrite must claim its room by writing.
off_t deviceCapacity = 0;
ssize_t WriteOnASmallDevice(int fd, const void* buffer, size_t count) {
  const off_t offset = ::lseek(fd, 0, SEEK_CUR);
  const off_t room = offset < deviceCapacity ? deviceCapacity - offset : 0;
  if (room == 0 && count > 0) {
    errno = ENOSPC;
    return -1;
  }
  return kSystemFileCalls.write(fd, buffer, std::min(count, static_cast<size_t>(room)));
}

// The in-place rewrite (a file with another name) on a full device: the old
// bytes stand, and the file has its old size again. A content that fits in
// the old size needs no room and is written.
TEST(SaveFluxTable, InPlaceRewriteOnAFullDeviceFailsBeforeAnyOldByteChanges) {
  const std::string newBytes = SavedForm([](int i) { return "old " + Position(i); });
  struct Case {
    const char* what;
    std::string old;
    off_t capacity;
    std::string outcome;
  };
  const std::string shortOldTable = "short old table";
  const std::string noSpace = InOutError(28, "E/A-Fehler 28");
  const Case cases[] = {
      {.what = "no room past the old end",
       .old = shortOldTable,
       .capacity = 15,
       .outcome = noSpace},
      {.what = "room for part of the new content",
       .old = shortOldTable,
       .capacity = 700,
       .outcome = noSpace},
      {.what = "room but one byte short",
       .old = shortOldTable,
       .capacity = static_cast<off_t>(newBytes.size()) - 1,
       .outcome = noSpace},
      {.what = "new content shorter than the old",
       .old = std::string(5000, 'x'),
       .capacity = 5000,
       .outcome = "ok"},
  };
  FileCalls smallDevice = kSystemFileCalls;
  smallDevice.write = WriteOnASmallDevice;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    const fs::path file = folder / "rausch.txt";
    WriteBytes(file, c.old);
    fs::create_hard_link(file, folder / "copy.txt");
    deviceCapacity = c.capacity;
    {
      const ScopedFileCalls scope(smallDevice);
      EXPECT_EQ(Outcome([&] { SaveFluxTable(kOldTable, file.string()); }), c.outcome);
    }
    EXPECT_EQ(ReadBytes(file), c.outcome == "ok" ? newBytes : c.old);
    EXPECT_EQ(Listing(folder.path()), (std::vector<std::string>{"copy.txt", "rausch.txt"}));
  }
}

TEST(SaveFluxTable, SymbolicLinkStaysALinkAndItsTargetGetsTheNewContent) {
  TempFolder folder;
  fs::create_directory(folder / "data");
  const fs::path target = folder / "data" / "table.txt";
  WriteBytes(target, "old");
  ::chmod(target.c_str(), 0640);
  fs::create_symlink("data/table.txt", folder / "rausch.txt");

  SaveFluxTable(kOldTable, (folder / "rausch.txt").string());
  ASSERT_TRUE(fs::is_symlink(folder / "rausch.txt"));
  EXPECT_EQ(fs::read_symlink(folder / "rausch.txt"), "data/table.txt");
  EXPECT_EQ(ReadBytes(target), SavedForm([](int i) { return "old " + Position(i); }));
  struct stat info;
  ASSERT_EQ(::stat(target.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(Listing(folder.path()),
            (std::vector<std::string>{"data", "data/table.txt", "rausch.txt"}));
}

TEST(SaveFluxTable, WriteThatFailsHalfWayLeavesTheOldFileAndNoStrayFile) {
  TempFolder folder;
  const fs::path file = folder / "rausch.txt";
  const std::string old = ReadBytes(kFixtures + "flux_90_crlf.txt");
  WriteBytes(file, old);

  const std::string outcome = SaveUnderSizeLimitOf100Bytes(file);
  EXPECT_EQ(outcome, InOutError(EFBIG, "E/A-Fehler " + std::to_string(EFBIG)));
  EXPECT_EQ(ReadBytes(file), old);
  EXPECT_EQ(Listing(folder.path()), std::vector<std::string>{"rausch.txt"});
}

TEST(SaveFluxTable, DeviceIsRefusedWith222AndNotReplacedByAFile) {
  TempFolder folder;
  const fs::path device = folder / "rausch.txt";
  // A node of its own for the null device, so that a wrong replacement
  // could never touch /dev/null.
  if (::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
    GTEST_SKIP() << "cannot make a device node here";
  }
  EXPECT_EQ(Outcome([&] { SaveFluxTable(kOldTable, device.string()); }),
            InOutError(222, "Keine regul\xE4re Datei"));
  struct stat info;
  ASSERT_EQ(::lstat(device.c_str(), &info), 0);
  EXPECT_TRUE(S_ISCHR(info.st_mode));
  EXPECT_EQ(Listing(folder.path()), std::vector<std::string>{"rausch.txt"});
}

}  // namespace
}  // namespace vantiro
