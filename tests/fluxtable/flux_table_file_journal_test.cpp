// SPDX-License-Identifier: GPL-3.0-or-later
// What a load or a save does with the journal that a killed in-place
// rewrite left beside the table, and how a save keeps the version of the
// table that another program wrote. The kills themselves are in
// in_place_kill_posix_test.cpp and in_place_kill_loop_test.cpp.
#include "fluxtable/flux_table_file.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fluxtable/file_calls.h"
#include "fluxtable/file_stamp.h"
#include "fluxtable/save_journal.h"
#include "tests/fluxtable/table_file_test_support.h"

namespace vantiro {
namespace {

using namespace test;

const std::string kOldBytes = SavedForm([](int i) { return "old " + Position(i); });
const std::string kNewBytes = SavedForm([](int i) { return "new " + Position(i); });
const FluxTable kNewTable = TableOf([](int i) { return "new " + Position(i); });
constexpr const char* kJournal = ".vantiro-journal-rausch.txt";

TableIdentity IdentityOf(const fs::path& path) {
#ifdef _WIN32
  const BY_HANDLE_FILE_INFORMATION info = FileInformation(path);
  return {.volume = info.dwVolumeSerialNumber,
          .file = (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow};
#else
  struct stat info;
  ::stat(path.c_str(), &info);
  return {.volume = static_cast<std::uint64_t>(info.st_dev),
          .file = static_cast<std::uint64_t>(info.st_ino)};
#endif
}

// A table half rewritten: new bytes at the start, old ones after.
std::string Mixed() { return kNewBytes.substr(0, 400) + kOldBytes.substr(400); }

// What a killed rewrite leaves, and what the next load or save makes of it:
// a complete journal of this very file is finished (the table gets its
// content), one cut short or of another file changes nothing; every kind
// of journal goes.
TEST(FluxTableFileJournal, NextLoadOrSaveFinishesACompleteJournalOfThisFileOnly) {
  struct Case {
    const char* what;
    bool cutShort;
    bool otherFile;
    std::string tableBefore;
    std::string loadedAfter;  // "" for the table as it was
  };
  const Case cases[] = {
      {"complete, table half rewritten", false, false, Mixed(), kNewBytes},
      {"complete, table not yet touched", false, false, kOldBytes, kNewBytes},
      {"complete, table already whole", false, false, kNewBytes, kNewBytes},
      {"cut short", true, false, kOldBytes, ""},
      {"of a file since replaced", false, true, kOldBytes, ""},
  };
  for (const bool bySave : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (bySave ? ", then a save" : ", then a load"));
      TempFolder folder;
      const fs::path file = folder / "rausch.txt";
      WriteBytes(file, c.tableBefore);
      TableIdentity identity = IdentityOf(file);
      if (c.otherFile) ++identity.file;
      std::string journal = JournalBytes(identity, kNewBytes);
      if (c.cutShort) journal.resize(journal.size() - 3);
      WriteBytes(folder / kJournal, journal);

      FluxTable table;
      FluxTableFileStamp seen;
      if (bySave) {
        EXPECT_EQ(Outcome([&] { SaveFluxTable(kOldTable, file.string()); }), "ok");
        EXPECT_EQ(ReadBytes(file), kOldBytes);
      } else {
        EXPECT_EQ(Outcome([&] { LoadFluxTable(table, file.string(), seen); }), "ok");
        const std::string expected = c.loadedAfter.empty() ? c.tableBefore : c.loadedAfter;
        EXPECT_EQ(ReadBytes(file), expected);
        EXPECT_EQ(seen, StampOfContent(expected));
      }
      EXPECT_EQ(Listing(folder.path()), std::vector<std::string>{"rausch.txt"});
    }
  }
}

// Kept: the other program's bytes beside the table, byte for byte, under a
// name that says what they are; the table then holds the saved grid, and
// the stamp is the one of what was written.
TEST(FluxTableFileJournal, SaveKeepsTheVersionOfAnotherProgramBesideTheTable) {
  struct Case {
    const char* what;
    std::string other;  // "" for no change
    bool byRename;
  };
  const Case cases[] = {
      {"edited", "old 0,0 edited" + kOldBytes.substr(7), false},
      {"replaced by a rename", "Neu\r\n", true},
      {"appended to", kOldBytes + "line 91\r\n", false},
      {"unchanged", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    const fs::path file = folder / "rausch.txt";
    WriteBytes(file, kOldBytes);
    FluxTable table;
    FluxTableFileStamp last;
    LoadFluxTable(table, file.string(), last);
    if (!c.other.empty()) {
      WriteBytes(folder / (c.byRename ? "other.tmp" : "rausch.txt"), c.other);
      if (c.byRename) fs::rename(folder / "other.tmp", file);
    }
    std::string kept;
    EXPECT_EQ(Outcome([&] { kept = SaveFluxTable(kNewTable, file.string(), last); }), "ok");
    EXPECT_EQ(ReadBytes(file), kNewBytes);
    EXPECT_EQ(last, StampOfContent(kNewBytes));
    const std::vector<std::string> listing = Listing(folder.path());
    if (c.other.empty()) {
      EXPECT_EQ(kept, "");
      EXPECT_EQ(listing, std::vector<std::string>{"rausch.txt"});
      continue;
    }
    ASSERT_EQ(listing.size(), 2u);
    EXPECT_EQ(listing[0].rfind("rausch-andere-Fassung-", 0), 0u) << listing[0];
    EXPECT_EQ(fs::path(listing[0]).extension(), ".txt");
    EXPECT_EQ(fs::path(kept), folder / listing[0]);
    EXPECT_EQ(ReadBytes(folder / listing[0]), c.other);
    // The next save over its own bytes keeps nothing more.
    EXPECT_EQ(SaveFluxTable(kNewTable, file.string(), last), "");
    EXPECT_EQ(Listing(folder.path()).size(), 2u);
  }
}

// A version that cannot be kept is a failed save: the file stays as the
// other program left it, and nothing is made.
TEST(FluxTableFileJournal, OtherVersionThatCannotBeKeptFailsTheSaveAndChangesNothing) {
  FileCalls refusing = kSystemFileCalls;
#ifdef _WIN32
  refusing.createFile = [](LPCWSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                           DWORD disposition, DWORD flags, HANDLE model) -> HANDLE {
    if (std::wstring(name).find(L"andere-Fassung") != std::wstring::npos) {
      ::SetLastError(ERROR_DISK_FULL);
      return INVALID_HANDLE_VALUE;
    }
    return kSystemFileCalls.createFile(name, access, share, security, disposition, flags, model);
  };
  const std::string failure = InOutError(112, "E/A-Fehler 112");
#else
  refusing.open = [](const char* path, int flags, mode_t mode) {
    if (std::strstr(path, "andere-Fassung") != nullptr) {
      errno = ENOSPC;
      return -1;
    }
    return kSystemFileCalls.open(path, flags, mode);
  };
  const std::string failure = InOutError(ENOSPC, "E/A-Fehler " + std::to_string(ENOSPC));
#endif
  TempFolder folder;
  const fs::path file = folder / "rausch.txt";
  WriteBytes(file, kOldBytes);
  FluxTable table;
  FluxTableFileStamp last;
  LoadFluxTable(table, file.string(), last);
  const std::string other = kOldBytes + "appended\r\n";
  WriteBytes(file, other);
  {
    const ScopedFileCalls scope(refusing);
    EXPECT_EQ(Outcome([&] { SaveFluxTable(kNewTable, file.string(), last); }), failure);
  }
  EXPECT_EQ(ReadBytes(file), other);
  EXPECT_EQ(Listing(folder.path()), std::vector<std::string>{"rausch.txt"});
}

#ifndef _WIN32
// POSIX lets another program write the file while a save runs: a line it
// appends after the save's check, while the new file is synced, is kept as
// well.
std::string appendTo;
int AppendOnceThenSync(int fd) {
  if (!appendTo.empty()) {
    std::ofstream(appendTo, std::ios::binary | std::ios::app) << "appended meanwhile\r\n";
    appendTo.clear();
  }
  return kSystemFileCalls.fsync(fd);
}

TEST(FluxTableFileJournal, LineAppendedWhileTheSaveRunsIsKeptToo) {
  TempFolder folder;
  const fs::path file = folder / "rausch.txt";
  WriteBytes(file, kOldBytes);
  FluxTable table;
  FluxTableFileStamp last;
  LoadFluxTable(table, file.string(), last);
  appendTo = file.string();
  FileCalls appending = kSystemFileCalls;
  appending.fsync = AppendOnceThenSync;
  std::string kept;
  {
    const ScopedFileCalls scope(appending);
    EXPECT_EQ(Outcome([&] { kept = SaveFluxTable(kNewTable, file.string(), last); }), "ok");
  }
  EXPECT_EQ(ReadBytes(file), kNewBytes);
  ASSERT_NE(kept, "");
  EXPECT_EQ(ReadBytes(kept), kOldBytes + "appended meanwhile\r\n");
}
#endif

}  // namespace
}  // namespace vantiro
