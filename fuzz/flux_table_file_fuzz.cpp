// SPDX-License-Identifier: GPL-3.0-or-later
// Loads arbitrary bytes as a flux table file and checks the cells against a
// plain byte-by-byte reading of the line rules; then saves them over another
// file and loads that again, which must give the same cells and the 90 CR LF
// lines.
//
// Input: when the first byte is 0xFE (0xFF), the file starts with a run of
// 'x' that ends 256 - data[1] bytes before 64 KiB (128 KiB), and the bytes
// from the third on follow; so the line ends of the input fall on either
// side of the edges of the blocks the load reads. Otherwise the input is the
// file as it is.

#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fluxtable/errors.h"
#include "fluxtable/flux_table_file.h"

namespace {

using vantiro::FluxTable;

constexpr int kCells = FluxTable::kColumns * FluxTable::kRows;

// The cells as the line rules give them, one byte at a time.
std::vector<std::string> ReferenceCells(const std::string& bytes) {
  std::vector<std::string> cells(kCells);
  std::size_t pos = 0;
  for (std::string& cell : cells) {
    const std::size_t begin = pos;
    while (pos < bytes.size() && bytes[pos] != '\r' && bytes[pos] != '\x1A') ++pos;
    cell.assign(bytes, begin, pos - begin);
    if (pos == bytes.size() || bytes[pos] == '\x1A') break;  // every later cell stays empty
    ++pos;
    if (pos < bytes.size() && bytes[pos] == '\n') ++pos;
  }
  return cells;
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
    std::fprintf(stderr, "flux_table_file_fuzz: %s\n", what);
    std::abort();
  }
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  Check(static_cast<bool>(out), "cannot write the input file");
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A folder for the two files, in memory where the system has one (a save
// syncs its file), removed when the fuzzer ends.
const std::string& Folder() {
  static const std::string folder = [] {
    std::string base = "/dev/shm";
    if (::access(base.c_str(), W_OK) != 0) base = std::filesystem::temp_directory_path().string();
    std::string pattern = base + "/flux-table-fuzz-XXXXXX";
    Check(::mkdtemp(pattern.data()) != nullptr, "cannot make a folder");
    return pattern;
  }();
  static const bool removeAtExit = [] {
    std::atexit([] { std::filesystem::remove_all(Folder()); });
    return true;
  }();
  (void)removeAtExit;
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  if (size >= 2 && data[0] >= 0xFE) {
    const std::size_t edge = data[0] == 0xFF ? 128 * 1024 : 64 * 1024;
    bytes = std::string(edge - 256 + data[1], 'x') + bytes.substr(2);
  }
  const std::string input = Folder() + "/input.txt";
  const std::string output = Folder() + "/rausch.txt";
  WriteBytes(input, bytes);

  FluxTable loaded;
  try {
    vantiro::LoadFluxTable(loaded, input);
  } catch (const vantiro::Exception&) {
    Check(false, "the load of an existing file failed");
  }
  const std::vector<std::string> cells = CellsOf(loaded);
  Check(cells == ReferenceCells(bytes), "the load differs from the line rules");

  WriteBytes(output, "old");
  FluxTable reloaded;
  try {
    vantiro::SaveFluxTable(loaded, output);
    vantiro::LoadFluxTable(reloaded, output);
  } catch (const vantiro::Exception&) {
    Check(false, "the save or the load of the saved file failed");
  }
  Check(CellsOf(reloaded) == cells, "the saved file loads other cells");
  std::string saved;
  for (const std::string& cell : cells) saved += cell + "\r\n";
  Check(ReadBytes(output) == saved, "the save wrote other bytes");
  return 0;
}
