// SPDX-License-Identifier: GPL-3.0-or-later
// An in-place rewrite (a table with a second name) killed at each of its
// writes and syncs, through the file-call seams: after the next load the
// table is the old one or the new one, byte for byte, never a mix, and
// nothing is left beside it.
#include "fluxtable/flux_table_file.h"

#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fluxtable/file_calls.h"
#include "tests/fluxtable/table_file_test_support.h"

namespace vantiro {
namespace {

using namespace test;

const std::string kNewBytes = SavedForm([](int i) { return "new " + Position(i); });
const FluxTable kNewTable = TableOf([](int i) { return "new " + Position(i); });

// The child's count of writes and syncs, and the one it dies at.
int callsSoFar = 0;
int dieAtCall = 0;
bool halfWrite = false;

ssize_t WriteOrDie(int fd, const void* bytes, size_t count) {
  if (++callsSoFar == dieAtCall) {
    if (halfWrite) kSystemFileCalls.write(fd, bytes, count / 2);
    ::_exit(9);
  }
  return kSystemFileCalls.write(fd, bytes, count);
}

int FsyncOrDie(int fd) {
  if (++callsSoFar == dieAtCall) ::_exit(9);
  return kSystemFileCalls.fsync(fd);
}

// Saves kNewTable over `file` in a child that dies at its `call`-th write
// or sync (after writing half of it, with `half`). True when the child died
// there, false when the save ended before.
bool SaveDyingAt(const fs::path& file, int call, bool half) {
  const pid_t child = ::fork();
  if (child == 0) {
    callsSoFar = 0;
    dieAtCall = call;
    halfWrite = half;
    FileCalls calls = kSystemFileCalls;
    calls.write = WriteOrDie;
    calls.fsync = FsyncOrDie;
    const ScopedFileCalls scope(calls);
    try {
      SaveFluxTable(kNewTable, file.string());
    } catch (...) {
      ::_exit(1);
    }
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 1) << "the save failed";
  return WIFEXITED(status) && WEXITSTATUS(status) == 9;
}

// The old table shorter than the new one (the rewrite claims room past its
// end first) and longer (it is cut at the end); each killed before every
// write and sync, and half-way through every write.
TEST(InPlaceRewriteKilled, AtEveryWriteAndSyncLeavesTheOldOrTheNewTableAfterTheNextLoad) {
  const std::string olds[] = {"short old table\r\n", std::string(5000, 'o')};
  int kills = 0;
  int mixedBeforeTheLoad = 0;
  for (const std::string& old : olds) {
    for (const bool half : {false, true}) {
      SCOPED_TRACE(std::to_string(old.size()) + (half ? " half-way" : " before the call"));
      bool diedAtLeastOnce = false;
      for (int call = 1;; ++call) {
        SCOPED_TRACE(call);
        TempFolder folder;
        const fs::path file = folder / "rausch.txt";
        WriteBytes(file, old);
        fs::create_hard_link(file, folder / "copy.txt");
        if (!SaveDyingAt(file, call, half)) break;
        diedAtLeastOnce = true;
        ++kills;
        const std::string left = ReadBytes(file);
        if (left != old && left != kNewBytes) ++mixedBeforeTheLoad;

        FluxTable table;
        ASSERT_EQ(Outcome([&] { LoadFluxTable(table, file.string()); }), "ok");
        const std::string after = ReadBytes(file);
        EXPECT_TRUE(after == old || after == kNewBytes) << "a mix of " << after.size() << " bytes";
        EXPECT_EQ(ReadBytes(folder / "copy.txt"), after);
        EXPECT_EQ(Listing(folder.path()), (std::vector<std::string>{"copy.txt", "rausch.txt"}));
      }
      EXPECT_TRUE(diedAtLeastOnce);
    }
  }
  // The kills fell where the table itself was part old, part new.
  EXPECT_GT(mixedBeforeTheLoad, 0);
  RecordProperty("kills", kills);
  RecordProperty("mixed_before_the_load", mixedBeforeTheLoad);
}

}  // namespace
}  // namespace vantiro
