// SPDX-License-Identifier: GPL-3.0-or-later
// Reads arbitrary bytes as a table file, fed in blocks, and checks the cells
// against a plain byte-by-byte reading of the line rules, and that the
// reader wants no byte after the one that completes the cells; then writes
// the cells back and reads them again, which must give the same cells and
// the 90 CR LF lines. Touches no file.
//
// Input: the first byte is the size of the blocks fed (0: all at once), the
// bytes from the second on are the file.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fluxtable/flux_table_format.h"

namespace {

using vantiro::FluxTable;

constexpr int kCells = FluxTable::kColumns * FluxTable::kRows;

struct Reference {
  std::vector<std::string> cells = std::vector<std::string>(kCells);
  // The index of the byte that completes the cells (the 90th line's CR or a
  // Ctrl-Z), or npos when they need the end of the file.
  std::size_t last = std::string::npos;
};

// The cells as the line rules give them, one byte at a time.
Reference ReferenceCells(const std::string& bytes) {
  Reference reference;
  std::size_t pos = 0;
  for (int i = 0; i < kCells; ++i) {
    const std::size_t begin = pos;
    while (pos < bytes.size() && bytes[pos] != '\r' && bytes[pos] != '\x1A') ++pos;
    reference.cells[i].assign(bytes, begin, pos - begin);
    if (pos == bytes.size()) break;  // every later cell stays empty
    if (bytes[pos] == '\x1A' || i == kCells - 1) {
      reference.last = pos;
      break;
    }
    ++pos;
    if (pos < bytes.size() && bytes[pos] == '\n') ++pos;
  }
  return reference;
}

std::vector<std::string> CellsOf(const FluxTable& table) {
  std::vector<std::string> cells;
  for (int row = 0; row < FluxTable::kRows; ++row) {
    for (int column = 0; column < FluxTable::kColumns; ++column) {
      cells.push_back(table.Cell(column, row));
    }
  }
  return cells;
}

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "flux_table_format_fuzz: %s\n", what);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t blockSize = data[0] == 0 ? size : data[0];
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const Reference reference = ReferenceCells(bytes);

  FluxTable table;
  for (int i = 0; i < kCells; ++i) table.SetCell(i % 6, i / 6, "old");
  vantiro::FluxTableReader reader(table);
  bool wantsMore = true;
  for (std::size_t at = 0; at < bytes.size(); at += blockSize) {
    const std::string_view block = std::string_view(bytes).substr(at, blockSize);
    wantsMore = reader.Feed(block);
    // It stops with the block that holds the byte completing the cells.
    const bool holdsLast = reference.last != std::string::npos && reference.last >= at &&
                           reference.last < at + block.size();
    Check(wantsMore == !holdsLast, "the reader stops at another block");
    if (!wantsMore) break;
  }
  if (wantsMore) reader.Finish();
  Check(reader.Done(), "cells are left unset");
  const std::vector<std::string> cells = CellsOf(table);
  Check(cells == reference.cells, "the cells differ from the line rules");

  const std::string written = vantiro::FluxTableBytes(table);
  std::string expected;
  for (const std::string& cell : cells) expected += cell + "\r\n";
  Check(written == expected, "the cells are written as other bytes");
  FluxTable reread;
  vantiro::ReadFluxTableBytes(reread, written);
  Check(CellsOf(reread) == cells, "the written bytes read as other cells");
  return 0;
}
