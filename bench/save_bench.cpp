// SPDX-License-Identifier: GPL-3.0-or-later
// The time of a save of the starter-sized table: the usual way (a new file
// renamed over the old one), in place (a table with a second name), and as
// "&Quit" saves (with the check for another program's change). The table
// lies in the system's temporary folder (TMPDIR): its file system's syncs
// make most of the time.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fluxtable/flux_table.h"
#include "fluxtable/flux_table_file.h"

namespace {

namespace fs = std::filesystem;

vantiro::FluxTable BenchTable() {
  vantiro::FluxTable table;
  for (int row = 0; row < vantiro::FluxTable::kRows; ++row) {
    for (int column = 0; column < vantiro::FluxTable::kColumns; ++column) {
      table.SetCell(column, row, "Quelle " + std::to_string(row) + " " + std::to_string(column));
    }
  }
  return table;
}

// A scratch folder with "rausch.txt" (and, for the in-place way, a second
// name of it), removed at the end.
class BenchFolder {
 public:
  explicit BenchFolder(bool secondName) {
    std::string pattern = (fs::temp_directory_path() / "vantiro-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    folder_ = pattern;
    std::ofstream(file()) << "alt\r\n";
    if (secondName) fs::create_hard_link(file(), folder_ / "copy.txt");
  }
  ~BenchFolder() { fs::remove_all(folder_); }
  std::string file() const { return (folder_ / "rausch.txt").string(); }

 private:
  fs::path folder_;
};

void SaveByRename(benchmark::State& state) {
  const BenchFolder folder(false);
  const vantiro::FluxTable table = BenchTable();
  for (auto _ : state) vantiro::SaveFluxTable(table, folder.file());
}
BENCHMARK(SaveByRename)->Unit(benchmark::kMillisecond)->UseRealTime();

void SaveInPlace(benchmark::State& state) {
  const BenchFolder folder(true);
  const vantiro::FluxTable table = BenchTable();
  for (auto _ : state) vantiro::SaveFluxTable(table, folder.file());
}
BENCHMARK(SaveInPlace)->Unit(benchmark::kMillisecond)->UseRealTime();

#ifdef VANTIRO_BENCH_QUIT_SAVE
// As "&Quit" saves: the file is checked against the stamp of the last save.
void SaveAsQuitDoes(benchmark::State& state) {
  const BenchFolder folder(false);
  const vantiro::FluxTable table = BenchTable();
  vantiro::FluxTableFileStamp last;
  vantiro::SaveFluxTable(table, folder.file(), last);
  for (auto _ : state) vantiro::SaveFluxTable(table, folder.file(), last);
}
BENCHMARK(SaveAsQuitDoes)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

}  // namespace

BENCHMARK_MAIN();
