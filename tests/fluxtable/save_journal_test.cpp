// SPDX-License-Identifier: GPL-3.0-or-later
// The journal of an in-place rewrite, the stamp that tells another
// program's change, and the name its version is kept under.
#include "fluxtable/save_journal.h"

#include <ctime>
#include <string>

#include <gtest/gtest.h>

#include "fluxtable/file_stamp.h"
#include "fluxtable/flux_table_file.h"
#include "fluxtable/table_file_layer.h"
#include "tests/fluxtable/table_file_test_support.h"

namespace vantiro {
namespace {

using namespace test;

const TableIdentity kIdentity = {.volume = 0x0102030405060708ULL, .file = 0xF1F2F3F4F5F6F7F8ULL};

// A journal cut at any length short of its whole, or with any one byte
// changed, is no complete journal: a crash while it was written leaves one
// of these, and the table was not touched then.
TEST(SaveJournal, OnlyTheWholeJournalIsCompleteAndGivesBackItsContent) {
  const std::string content = SavedForm([](int i) { return "new " + Position(i); }) + "\x1A\xFF";
  const std::string journal = JournalBytes(kIdentity, content);
  TableIdentity identity;
  std::string read;
  ASSERT_TRUE(ParseJournal(journal, identity, read));
  EXPECT_EQ(read, content);
  EXPECT_EQ(identity, kIdentity);
  for (std::size_t length = 0; length < journal.size(); ++length) {
    ASSERT_FALSE(ParseJournal(journal.substr(0, length), identity, read)) << length;
  }
  for (std::size_t at = 0; at < journal.size(); ++at) {
    std::string damaged = journal;
    damaged[at] = static_cast<char>(damaged[at] ^ 0x20);
    ASSERT_FALSE(ParseJournal(damaged, identity, read)) << at;
  }
  ASSERT_FALSE(ParseJournal(journal + "x", identity, read));
  EXPECT_TRUE(ParseJournal(JournalBytes(kIdentity, ""), identity, read));
  EXPECT_EQ(read, "");
  EXPECT_EQ(JournalName("rausch.txt"), ".vantiro-journal-rausch.txt");
}

// The stamp a load takes of a file is the one StampOfContent gives for its
// bytes, also past a read block and with a Ctrl-Z; any change of the bytes
// a load reads, or of the size, gives another stamp.
TEST(FileStamp, LoadTakesTheStampOfTheBytesAndEveryChangeAltersIt) {
  const std::string table = SavedForm([](int i) { return "old " + Position(i); });
  const std::string cases[] = {
      "",
      table,
      table + "line 91\r\n",
      std::string(kReadBlockSize + 10, 'x') + "\r\n",
      "a\r\nb\x1A" + std::string(kReadBlockSize, 'c'),
  };
  for (const std::string& bytes : cases) {
    SCOPED_TRACE(bytes.size());
    TempFolder folder;
    const fs::path file = folder / "rausch.txt";
    WriteBytes(file, bytes);
    FluxTable loaded;
    FluxTableFileStamp seen;
    LoadFluxTable(loaded, file.string(), seen);
    EXPECT_EQ(seen, StampOfContent(bytes));
  }
  EXPECT_NE(StampOfContent(table), StampOfContent(table + "x"));
  std::string edited = table;
  edited[100] = '#';
  EXPECT_NE(StampOfContent(table), StampOfContent(edited));
  EXPECT_NE(StampOfContent("ab"), StampOfContent("ba"));
}

TEST(FileStamp, OtherVersionNamesSayWhatTheyAreAndWhen) {
  std::tm when{};
  when.tm_year = 2026 - 1900;
  when.tm_mon = 11;
  when.tm_mday = 18;
  when.tm_hour = 9;
  when.tm_min = 5;
  when.tm_sec = 7;
  struct Case {
    const char* table;
    int attempt;
    const char* name;
  };
  const Case cases[] = {
      {"rausch.txt", 0, "rausch-andere-Fassung-20261218-090507.txt"},
      {"rausch.txt", 1, "rausch-andere-Fassung-20261218-090507-2.txt"},
      {"tabelle", 0, "tabelle-andere-Fassung-20261218-090507"},
      {".versteckt", 0, ".versteckt-andere-Fassung-20261218-090507"},
      {"a.b.txt", 0, "a.b-andere-Fassung-20261218-090507.txt"},
  };
  for (const Case& c : cases) EXPECT_EQ(OtherVersionName(c.table, when, c.attempt), c.name);
}

}  // namespace
}  // namespace vantiro
