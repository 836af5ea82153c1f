// SPDX-License-Identifier: GPL-3.0-or-later
#include "fluxtable/flux_table_format.h"

#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "fluxtable/errors.h"

namespace vantiro {
namespace {

const std::string kFixtures = std::string(VANTIRO_FIXTURES) + "/fluxtable/";
constexpr int kCells = FluxTable::kColumns * FluxTable::kRows;

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << path;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> CellsOf(const FluxTable& table) {
  std::vector<std::string> cells;
  for (int i = 0; i < kCells; ++i) {
    cells.push_back(table.Cell(i % FluxTable::kColumns, i / FluxTable::kColumns));
  }
  return cells;
}

FluxTable OldTable() {
  FluxTable table;
  for (int i = 0; i < kCells; ++i)
    table.SetCell(i % FluxTable::kColumns, i / FluxTable::kColumns, "old");
  return table;
}

// The cells from `bytes` fed in blocks of `blockSize`, then the end of the file.
std::vector<std::string> CellsFedInBlocks(std::string_view bytes, std::size_t blockSize) {
  FluxTable table = OldTable();
  FluxTableReader reader(table);
  bool wantsMore = true;
  for (std::size_t at = 0; wantsMore && at < bytes.size(); at += blockSize) {
    wantsMore = reader.Feed(bytes.substr(at, blockSize));
  }
  if (wantsMore) reader.Finish();
  EXPECT_TRUE(reader.Done());
  return CellsOf(table);
}

// A CR LF, a CR CR LF or a Ctrl-Z split between two blocks reads as it does
// in one piece.
TEST(FluxTableReader, BlocksOfEverySizeGiveTheCellsOfTheWholeFile) {
  for (const char* name :
       {"flux_90_crlf.txt", "flux_100_lines.txt", "flux_cr_only.txt", "flux_cr_cr_lf.txt",
        "flux_ctrl_z_line8.txt", "flux_lf_only.txt", "flux_no_final_line_end.txt"}) {
    SCOPED_TRACE(name);
    const std::string bytes = ReadBytes(kFixtures + name);
    FluxTable whole = OldTable();
    ReadFluxTableBytes(whole, bytes);
    for (std::size_t blockSize = 1; blockSize <= 9; ++blockSize) {
      EXPECT_EQ(CellsFedInBlocks(bytes, blockSize), CellsOf(whole)) << "blocks of " << blockSize;
    }
  }
}

// Nothing after the 90th line's end or a Ctrl-Z is wanted: Feed says so with
// the block that holds it, and later bytes change no cell.
TEST(FluxTableReader, WantsNoByteAfterTheNinetiethLineOrACtrlZ) {
  struct Case {
    const char* what;
    std::string bytes;
    std::size_t last;  // the index of the byte that completes the cells
  };
  std::string ninety;
  for (int i = 0; i < kCells; ++i) ninety += "x\r\n";
  const Case cases[] = {
      {.what = "90th line's CR", .bytes = ninety + "more\r\n", .last = ninety.size() - 2},
      {.what = "Ctrl-Z",
       .bytes = "a\r\nb\x1A"
                "c\r\n",
       .last = 4},
      {.what = "Ctrl-Z right after a CR", .bytes = "a\r\x1A\nc", .last = 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FluxTable table = OldTable();
    FluxTableReader reader(table);
    EXPECT_TRUE(reader.Feed(std::string_view(c.bytes).substr(0, c.last)));
    EXPECT_FALSE(reader.Done());
    EXPECT_FALSE(reader.Feed(std::string_view(c.bytes).substr(c.last)));
    EXPECT_TRUE(reader.Done());
    const std::vector<std::string> cells = CellsOf(table);
    EXPECT_FALSE(reader.Feed("changes\r\nnothing"));
    reader.Finish();
    EXPECT_EQ(CellsOf(table), cells);
  }
}

TEST(FluxTableReader, EndOfFileRightAfterACrLeavesTheNextCellEmpty) {
  FluxTable table = OldTable();
  FluxTableReader reader(table);
  EXPECT_TRUE(reader.Feed("a\r"));
  reader.Finish();
  EXPECT_EQ(table.Cell(0, 0), "a");
  EXPECT_EQ(table.Cell(1, 0), "");
  EXPECT_EQ(table.Cell(5, 14), "");
}

// The cells hold at most 1 MiB of text together, line ends not counted. One
// byte more is refused at the cell that crosses the bound, fed whole or in
// blocks: the cells before it are new, it and the later ones old.
TEST(FluxTableReader, TextBeyondOneMebibyteIsRefusedWith223AtTheCellThatCrossesIt) {
  const std::string first = "a";
  const std::string second(kMaxTableTextBytes / 2, 'b');
  const std::string third(kMaxTableTextBytes - first.size() - second.size(), 'c');
  const std::string atTheBound = first + "\r\n" + second + "\r" + third + "\r\n\r\n";

  FluxTable table = OldTable();
  ReadFluxTableBytes(table, atTheBound);
  EXPECT_EQ(table.Cell(2, 0).size(), third.size());
  EXPECT_EQ(table.Cell(3, 0), "");

  const std::string beyond = first + "\r\n" + second + "\r" + third + "c\r\n";
  for (const std::size_t blockSize : {beyond.size(), std::size_t{4096}, std::size_t{7}}) {
    SCOPED_TRACE(blockSize);
    table = OldTable();
    FluxTableReader reader(table);
    try {
      for (std::size_t at = 0; at < beyond.size(); at += blockSize) {
        reader.Feed(std::string_view(beyond).substr(at, blockSize));
      }
      ADD_FAILURE() << "no fault";
    } catch (const EInOutError& e) {
      EXPECT_EQ(e.ErrorCode(), 223);
      EXPECT_EQ(e.Message(), "Datei zu gro\xDF");
    }
    EXPECT_TRUE(reader.Done());
    EXPECT_EQ(table.Cell(0, 0), first);
    EXPECT_EQ(table.Cell(1, 0), second);
    EXPECT_EQ(table.Cell(2, 0), "old");
    EXPECT_EQ(table.Cell(5, 14), "old");
  }
}

// So every table written loads again.
TEST(FluxTableBytes, TableHoldingMoreThanOneMebibyteOfTextIsNotWritten) {
  FluxTable table;
  table.SetCell(0, 1, std::string(kMaxTableTextBytes - 1, 'x'));
  table.SetCell(5, 14, "y");
  EXPECT_EQ(FluxTableBytes(table).size(), kMaxTableTextBytes + 2 * kCells);
  table.SetCell(4, 14, "z");
  try {
    FluxTableBytes(table);
    ADD_FAILURE() << "no fault";
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.ErrorCode(), 223);
  }
}

TEST(FluxTableBytes, NinetyCellsEachFollowedByCrLf) {
  FluxTable table;
  table.SetCell(0, 0, "Quelle");
  table.SetCell(5, 14, "a\nb");
  std::string expected = "Quelle\r\n";
  for (int i = 1; i < kCells - 1; ++i) expected += "\r\n";
  expected += "a\nb\r\n";
  EXPECT_EQ(FluxTableBytes(table), expected);
}

}  // namespace
}  // namespace vantiro
