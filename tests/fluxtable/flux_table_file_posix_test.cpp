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

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fluxtable/errors.h"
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
      {"file not readable", 0777, 0222},
      // The folder would take a new file: only the check of the old one
      // keeps it from being replaced.
      {"file read-only", 0777, 0444},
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
      {"folder takes a new file", 0777, 0664, false},
      {"folder we may not write", 0755, 0666, true},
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
