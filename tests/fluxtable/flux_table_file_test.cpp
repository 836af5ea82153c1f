// SPDX-License-Identifier: GPL-3.0-or-later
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
// Load: line rules

struct FixtureCase {
  const char* file;
  std::function<std::string(int)> cells;  // the text of every cell after the load
};

std::string Letters(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += static_cast<char>('A' + i % 26);
  return text;
}

const FixtureCase kFixtureCases[] = {
    {"flux_80_lines.txt", [](int i) { return i < 80 ? Position(i) : ""; }},
    {"flux_100_lines.txt", [](int i) { return Position(i); }},
    {"flux_cr_only.txt", [](int i) { return Position(i); }},
    {"flux_lf_only.txt",
     [](int i) {
       std::string all;
       for (int k = 0; k < kCells; ++k) all += Position(k) + "\n";
       return i == 0 ? all : "";
     }},
    {"flux_cr_cr_lf.txt",
     [](int i) {
       const char* first[] = {"0,0", "", "2,0", "3,0"};
       return std::string(i < 4 ? first[i] : "");
     }},
    {"flux_ctrl_z_line8.txt", [](int i) { return i < 8 ? Position(i) : ""; }},
    {"flux_bom.txt",
     [](int i) {
       const char* first[] = {
           "\xEF\xBB\xBF"
           "Quelle",
           "144"};
       return std::string(i < 2 ? first[i] : "");
     }},
    {"flux_long_line.txt", [](int i) { return i == 0 ? Letters(1000) : Position(i); }},
    {"flux_empty.txt", [](int) { return ""; }},
    {"flux_no_final_line_end.txt", [](int i) { return Position(i); }},
};

TEST(LoadFluxTable, FixtureFilesSetEveryCellAndSaveBackAsNinetyCrLfLines) {
  for (const FixtureCase& c : kFixtureCases) {
    SCOPED_TRACE(c.file);
    TempFolder folder;
    const fs::path file = folder / "rausch.txt";
    fs::copy_file(kFixtures + c.file, file);

    FluxTable table = kOldTable;
    LoadFluxTable(table, file.string());
    ExpectCells(table, c.cells);

    SaveFluxTable(table, file.string());
    EXPECT_EQ(ReadBytes(file), SavedForm(c.cells));
    EXPECT_EQ(Listing(folder.path()), std::vector<std::string>{"rausch.txt"});
  }
}

TEST(LoadFluxTable, NinetyCrLfLinesGiveTheirTextsAndSaveTheSameBytes) {
  TempFolder folder;
  const fs::path file = folder / "rausch.txt";
  fs::copy_file(kFixtures + "flux_90_crlf.txt", file);

  FluxTable table = kOldTable;
  LoadFluxTable(table, file.string());
  EXPECT_EQ(table.Cell(0, 0), "Quelle");
  EXPECT_EQ(table.Cell(3, 0), "1296");
  EXPECT_EQ(table.Cell(5, 0), "10368");
  EXPECT_EQ(table.Cell(0, 2), "Cas A");
  EXPECT_EQ(table.Cell(1, 6), "");
  EXPECT_EQ(table.Cell(0, 11), "Jupiter (\xB0 Ost)");
  EXPECT_EQ(table.Cell(0, 12), "M\xFChlen-Test  ");
  EXPECT_EQ(table.Cell(1, 12), " 1,5");
  EXPECT_EQ(table.Cell(4, 12), "\t7");
  EXPECT_EQ(table.Cell(0, 13), "");
  EXPECT_EQ(table.Cell(0, 14), "Ende \xE4\xF6\xDF");
  EXPECT_EQ(table.Cell(5, 14), "0");

  SaveFluxTable(table, file.string());
  EXPECT_EQ(ReadBytes(file), ReadBytes(kFixtures + "flux_90_crlf.txt"));
}

// The file is read in blocks: a line end or a Ctrl-Z may fall on the last
// byte of one block and its LF on the first of the next.
TEST(LoadFluxTable, LineEndsAndCtrlZAtEveryOffsetAroundReadBlockEdges) {
  struct Tail {
    const char* bytes;  // after the long first line
    const char* cell1;
    const char* cell2;
  };
  const Tail tails[] = {
      {"\r\nb\r\n", "b", ""}, {"\rb", "b", ""},
      {"\r\r\nb", "", "b"},   {"\n\r\nb", "b", ""},  // the LF belongs to the first cell
      {"\x1A\r\nb", "", ""},
  };
  TempFolder folder;
  const fs::path file = folder / "rausch.txt";
  for (int blockEdge : {4096, 8192, 65536, 131072}) {
    for (int length = blockEdge - 2; length <= blockEdge + 1; ++length) {
      for (const Tail& tail : tails) {
        SCOPED_TRACE(testing::Message() << "length " << length << ", tail " << tail.cell1 << "|"
                                        << tail.cell2 << "|" << tail.bytes[0] + 0);
        WriteBytes(file, std::string(static_cast<std::size_t>(length), 'x') + tail.bytes);
        FluxTable table = kOldTable;
        LoadFluxTable(table, file.string());
        const std::size_t firstLength = length + (tail.bytes[0] == '\n' ? 1u : 0u);
        EXPECT_EQ(table.Cell(0, 0).size(), firstLength);
        EXPECT_EQ(table.Cell(1, 0), tail.cell1);
        EXPECT_EQ(table.Cell(2, 0), tail.cell2);
        EXPECT_EQ(table.Cell(5, 14), "");
      }
    }
  }
}

TEST(LoadFluxTable, CellTextsOfAnyLengthKeepEveryByteButCrAndCtrlZ) {
  std::string bytes;
  for (int repeat = 0; repeat < 1000; ++repeat) {
    for (int b = 0; b < 256; ++b) {
      if (b != '\r' && b != 0x1A) bytes += static_cast<char>(b);
    }
  }
  const auto cells = [&](int i) { return i == 7 ? bytes : Position(i); };
  TempFolder folder;
  const fs::path file = folder / "rausch.txt";
  WriteBytes(file, "");

  SaveFluxTable(TableOf(cells), file.string());
  EXPECT_EQ(ReadBytes(file), SavedForm(cells));
  FluxTable table;
  LoadFluxTable(table, file.string());
  ExpectCells(table, cells);
}

// ---------------------------------------------------------------------------
// Load: faults

TEST(LoadFluxTable, FileThatCannotBeOpenedRaises104AndChangesNoCell) {
  TempFolder folder;
  const int descriptors = OpenDescriptorCount();
  for (const char* name : {"rausch.txt", "missing/rausch.txt"}) {
    SCOPED_TRACE(name);
    FluxTable table = kOldTable;
    EXPECT_EQ(Outcome([&] { LoadFluxTable(table, (folder / name).string()); }),
              InOutError(104, "E/A-Fehler 104"));
    ExpectCells(table, [](int i) { return "old " + Position(i); });
  }
  EXPECT_EQ(OpenDescriptorCount(), descriptors);
}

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

TEST(LoadFluxTable, FolderGivenAsFileIsRefusedWith222BeforeAnyCellChanges) {
  TempFolder folder;
  FluxTable table = kOldTable;
  const int descriptors = OpenDescriptorCount();
  EXPECT_EQ(Outcome([&] { LoadFluxTable(table, folder.path().string()); }),
            InOutError(222, "Keine regul\xE4re Datei"));
  ExpectCells(table, [](int i) { return "old " + Position(i); });
  EXPECT_EQ(OpenDescriptorCount(), descriptors);
}

// ---------------------------------------------------------------------------
// Save: faults before anything is written

TEST(SaveFluxTable, PathsThatAreNoWritableFileRaiseTheirCodeAndCreateNothing) {
  struct Case {
    const char* name;
    std::string outcome;
  };
  const Case cases[] = {
      {"rausch.txt", InOutError(2, "Datei nicht gefunden")},
      {"dangling-link", InOutError(2, "Datei nicht gefunden")},
      {"missing/rausch.txt", InOutError(3,
                                        "Ung\xFC"
                                        "ltiger Dateiname")},
      {"plain/rausch.txt", InOutError(3,
                                      "Ung\xFC"
                                      "ltiger Dateiname")},
      {"sub", InOutError(222, "Keine regul\xE4re Datei")},
  };
  TempFolder folder;
  WriteBytes(folder / "plain", "plain");
  fs::create_directory(folder / "sub");
  fs::create_symlink("nowhere.txt", folder / "dangling-link");
  const std::vector<std::string> before = Listing(folder.path());
  const int descriptors = OpenDescriptorCount();

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Outcome([&] { SaveFluxTable(kOldTable, (folder / c.name).string()); }), c.outcome);
    EXPECT_EQ(Listing(folder.path()), before);
    EXPECT_EQ(ReadBytes(folder / "plain"), "plain");
  }
  EXPECT_EQ(OpenDescriptorCount(), descriptors);
}

TEST(SaveFluxTable, RelativeNameIsTakenInTheWorkingFolder) {
  TempFolder folder;
  const fs::path before = fs::current_path();
  fs::current_path(folder.path());
  EXPECT_EQ(Outcome([] { SaveFluxTable(kOldTable, kFluxTableFileName); }),
            InOutError(2, "Datei nicht gefunden"));
  EXPECT_TRUE(Listing(folder.path()).empty());

  WriteBytes(folder / "rausch.txt", "x");
  EXPECT_EQ(Outcome([] { SaveFluxTable(kOldTable, kFluxTableFileName); }), "ok");
  fs::current_path(before);
  EXPECT_EQ(ReadBytes(folder / "rausch.txt"),
            SavedForm([](int i) { return "old " + Position(i); }));
  EXPECT_EQ(Listing(folder.path()), std::vector<std::string>{"rausch.txt"});
}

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

TEST(SaveFluxTable, HardLinkedFileKeepsItsOtherNameAndShorterContentIsCut) {
  TempFolder folder;
  const fs::path file = folder / "rausch.txt";
  WriteBytes(file, std::string(5000, 'x'));  // longer than what the save writes
  fs::create_hard_link(file, folder / "copy.txt");

  SaveFluxTable(kOldTable, file.string());
  const std::string saved = SavedForm([](int i) { return "old " + Position(i); });
  EXPECT_EQ(ReadBytes(file), saved);
  EXPECT_EQ(ReadBytes(folder / "copy.txt"), saved);
  EXPECT_EQ(fs::hard_link_count(file), 2u);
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
