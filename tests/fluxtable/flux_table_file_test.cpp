// SPDX-License-Identifier: GPL-3.0-or-later
// The table file as every system has it: the line rules through a real
// file, the codes of a missing file or folder, a folder in the file's
// place, the working folder, hard links. The ways of one system are in
// flux_table_file_posix_test.cpp and flux_table_file_windows_test.cpp.
#include "fluxtable/flux_table_file.h"

#include <filesystem>
#include <functional>
#include <ostream>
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
  // The name is appended to kFixtures to find the file, and the part before its dot becomes the
  // test's name, so two cases may not share it.
  const char* file;
  // Takes the cell's index, which runs along a row first: 1 is Cell(1, 0). The same function gives
  // the cells expected after the load and, through SavedForm, the bytes expected after the save.
  std::function<std::string(int)> cellsAfterLoad;  // the text of every cell
};

// Cases print as their files (--gtest_list_tests, failures).
void PrintTo(const FixtureCase& c, std::ostream* out) { *out << c.file; }

// The file's name without ".txt".
std::string NameOf(const ::testing::TestParamInfo<FixtureCase>& info) {
  // GoogleTest takes only letters, digits and underscores in a parameter's name, so the dot has to
  // go: "flux_bom.txt" becomes "flux_bom".
  const std::string file = info.param.file;
  return file.substr(0, file.find('.'));
}

// The letters run through the alphabet again and again, so a piece lost or doubled inside a long
// text shifts what follows and shows in a comparison. Letters(28) ends in "ZAB", Letters(1000) in
// "L".
std::string Letters(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += static_cast<char>('A' + i % 26);
  return text;
}

const FixtureCase kFixtureCases[] = {
    {.file = "flux_80_lines.txt",
     .cellsAfterLoad = [](int i) { return i < 80 ? Position(i) : ""; }},
    {.file = "flux_100_lines.txt", .cellsAfterLoad = Position},
    {.file = "flux_cr_only.txt", .cellsAfterLoad = Position},
    {.file = "flux_lf_only.txt",
     .cellsAfterLoad =
         [](int i) {
           // An LF alone ends no line: the whole file is the text of cell 0, LFs included, and the
           // other cells come out empty.
           std::string all;
           for (int k = 0; k < kCells; ++k) all += Position(k) + "\n";
           return i == 0 ? all : "";
         }},
    {.file = "flux_cr_cr_lf.txt",
     .cellsAfterLoad =
         [](int i) {
           const char* first[] = {"0,0", "", "2,0", "3,0"};
           return std::string(i < 4 ? first[i] : "");
         }},
    {.file = "flux_ctrl_z_line8.txt",
     .cellsAfterLoad = [](int i) { return i < 8 ? Position(i) : ""; }},
    {.file = "flux_bom.txt",
     .cellsAfterLoad =
         [](int i) {
           // A UTF-8 byte order mark is not skipped; its three bytes stay at the front of the
           // first cell's text.
           const char* first[] = {
               "\xEF\xBB\xBF"
               "Quelle",
               "144"};
           return std::string(i < 2 ? first[i] : "");
         }},
    {.file = "flux_long_line.txt",
     .cellsAfterLoad = [](int i) { return i == 0 ? Letters(1000) : Position(i); }},
    {.file = "flux_empty.txt", .cellsAfterLoad = [](int) { return ""; }},
    {.file = "flux_no_final_line_end.txt", .cellsAfterLoad = Position},
};

class LoadFixtureFile : public ::testing::TestWithParam<FixtureCase> {};

// The load starts from a table full of old texts, so a cell that a short file does not reach must
// be emptied, not left alone. The save goes over a copy, which keeps the fixture as it is, and the
// listing shows that nothing else stays in the folder.
TEST_P(LoadFixtureFile, SetsEveryCellAndSavesBackAsNinetyCrLfLines) {
  const FixtureCase& c = GetParam();
  TempFolder folder;
  const fs::path file = folder / "rausch.txt";
  fs::copy_file(kFixtures + c.file, file);

  FluxTable table = kOldTable;
  LoadFluxTable(table, file.string());
  ExpectCells(table, c.cellsAfterLoad);

  SaveFluxTable(table, file.string());
  EXPECT_EQ(ReadBytes(file), SavedForm(c.cellsAfterLoad));
  EXPECT_EQ(Listing(folder.path()), std::vector<std::string>{"rausch.txt"});
}

INSTANTIATE_TEST_SUITE_P(LoadFluxTable, LoadFixtureFile, ::testing::ValuesIn(kFixtureCases),
                         NameOf);

TEST(LoadFluxTable, NinetyCrLfLinesGiveTheirTextsAndSaveTheSameBytes) {
  TempFolder folder;
  const fs::path file = folder / "rausch.txt";
  fs::copy_file(kFixtures + "flux_90_crlf.txt", file);

  FluxTable table = kOldTable;
  LoadFluxTable(table, file.string());
  // Cell takes the column first, then the row. The texts picked here have spaces at either end, a
  // tab and bytes above 0x7F, none of which may be trimmed or converted.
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
      {.bytes = "\r\nb\r\n", .cell1 = "b", .cell2 = ""},
      {.bytes = "\rb", .cell1 = "b", .cell2 = ""},
      {.bytes = "\r\r\nb", .cell1 = "", .cell2 = "b"},
      {.bytes = "\n\r\nb", .cell1 = "b", .cell2 = ""},  // the LF belongs to the first cell
      {.bytes = "\x1A\r\nb", .cell1 = "", .cell2 = ""},
  };
  TempFolder folder;
  const fs::path file = folder / "rausch.txt";
  for (int blockEdge : {4096, 8192, 65536, 131072}) {
    // Four lengths move the tail across the edge. With 4096 and the tail CR LF, length 4095 puts
    // the CR on the block's last byte and the LF on the next block's first; length 4094 does the
    // same for the last two bytes of CR CR LF.
    for (int length = blockEdge - 2; length <= blockEdge + 1; ++length) {
      for (const Tail& tail : tails) {
        // Adding 0 makes an int of the char, so the trace shows 13 for a CR and not the control
        // character itself.
        SCOPED_TRACE(testing::Message() << "length " << length << ", tail " << tail.cell1 << "|"
                                        << tail.cell2 << "|" << tail.bytes[0] + 0);
        WriteBytes(file, std::string(static_cast<std::size_t>(length), 'x') + tail.bytes);
        FluxTable table = kOldTable;
        LoadFluxTable(table, file.string());
        // An LF at the start of the tail has no CR before it and so counts as text: 4096 x's and
        // the LF make a first cell of 4097 bytes.
        const std::size_t firstLength = length + (tail.bytes[0] == '\n' ? 1u : 0u);
        EXPECT_EQ(table.Cell(0, 0).size(), firstLength);
        EXPECT_EQ(table.Cell(1, 0), tail.cell1);
        EXPECT_EQ(table.Cell(2, 0), tail.cell2);
        EXPECT_EQ(table.Cell(5, 14), "");
      }
    }
  }
}

// CR and Ctrl-Z are left out because they would end the line or the content. The other 254 values,
// NUL and LF among them, repeated 1000 times give one cell of 254000 bytes.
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
  // A save only writes over a file that exists; without this one it would raise 2.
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
  // Counted before and after the failing calls, so that a descriptor left open on an error path
  // shows up.
  const int descriptors = OpenDescriptorCount();
  // A load gives 104 for a missing file and a missing folder alike, while a save tells them apart
  // as 2 and 3.
  for (const char* name : {"rausch.txt", "missing/rausch.txt"}) {
    SCOPED_TRACE(name);
    FluxTable table = kOldTable;
    EXPECT_EQ(Outcome([&] { LoadFluxTable(table, (folder / name).string()); }),
              InOutError(104, "E/A-Fehler 104"));
    ExpectCells(table, [](int i) { return "old " + Position(i); });
  }
  EXPECT_EQ(OpenDescriptorCount(), descriptors);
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
      {.name = "rausch.txt", .outcome = InOutError(2, "Datei nicht gefunden")},
#ifndef _WIN32
      {.name = "dangling-link", .outcome = InOutError(2, "Datei nicht gefunden")},
#endif
      {.name = "missing/rausch.txt",
       .outcome = InOutError(3,
                             "Ung\xFC"
                             "ltiger Dateiname")},
      {.name = "plain/rausch.txt",
       .outcome = InOutError(3,
                             "Ung\xFC"
                             "ltiger Dateiname")},
      {.name = "sub", .outcome = InOutError(222, "Keine regul\xE4re Datei")},
  };
  TempFolder folder;
  WriteBytes(folder / "plain", "plain");
  fs::create_directory(folder / "sub");
#ifndef _WIN32
  // The link's target does not exist. A save that followed the link and created it would add
  // "nowhere.txt" to the listing.
  fs::create_symlink("nowhere.txt", folder / "dangling-link");
#endif
  // Taken once the folder is fully set up, as each case is compared with it.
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
  // The working folder belongs to the whole process, so it is put back below. Until then only
  // EXPECT checks are used: a failed ASSERT would leave the test at once and skip that step.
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

// ---------------------------------------------------------------------------
// Save: the replacement of the file

TEST(SaveFluxTable, HardLinkedFileKeepsItsOtherNameAndShorterContentIsCut) {
#if defined(__EMSCRIPTEN__)
  GTEST_SKIP() << "WebAssembly's file system has no hard links";
#endif
  TempFolder folder;
  const fs::path file = folder / "rausch.txt";
  // The save writes about 840 bytes here, so unless the file is cut, x's would remain after the
  // table.
  WriteBytes(file, std::string(5000, 'x'));  // longer than what the save writes
  // Both names now lead to one file. Renaming a new file over "rausch.txt" would leave the x's
  // under "copy.txt", so the save has to write in place.
  fs::create_hard_link(file, folder / "copy.txt");

  SaveFluxTable(kOldTable, file.string());
  const std::string saved = SavedForm([](int i) { return "old " + Position(i); });
  EXPECT_EQ(ReadBytes(file), saved);
  EXPECT_EQ(ReadBytes(folder / "copy.txt"), saved);
  // Equal bytes could also come from two separate files; the count of 2 shows that the names still
  // share one.
  EXPECT_EQ(LinkCount(file), 2u);
}

}  // namespace
}  // namespace vantiro
