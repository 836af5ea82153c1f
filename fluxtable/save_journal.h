// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The journal of an in-place rewrite of the table file: a file beside the
// table that holds the whole new content and the identity of the table it
// belongs to. It is complete and on the disk before the first old byte of
// the table changes, and removed once the table holds the new content; a
// load or a save that finds it finishes the rewrite first. Both file layers
// (flux_table_file_posix.cpp, flux_table_file_windows.cpp) write and read it
// alike, so that each finishes what the other began in a shared folder.
//
// Its bytes: the 16 bytes "VANTIRO-JOURNAL\n", the table's volume, file
// number and content size as 64-bit little-endian numbers, the content, and
// a 64-bit FNV-1a digest of everything before it. A journal that a crash
// left unfinished fails the digest (or is short) and is known as such: the
// table was not touched then.

#include <cstdint>
#include <string>
#include <string_view>

namespace vantiro {

// The journal of the table named `tableName` (without a folder) is named
// ".vantiro-journal-" and that name, in the table's folder:
//   JournalName("rausch.txt") -> ".vantiro-journal-rausch.txt"
inline constexpr std::string_view kJournalPrefix = ".vantiro-journal-";
std::string JournalName(std::string_view tableName);

// Which file a journal belongs to: on POSIX the device and the inode, on
// Windows the volume's serial number and the file index.
struct TableIdentity {
  std::uint64_t volume = 0;
  std::uint64_t file = 0;
  friend bool operator==(const TableIdentity&, const TableIdentity&) = default;
};

// The journal's bytes for the new `content` of the table `identity`.
std::string JournalBytes(const TableIdentity& identity, std::string_view content);

// Reads a journal's bytes: true, with `identity` and `content` set, for a
// complete journal; false for one that a crash cut short or that is no
// journal of ours.
//   ParseJournal(JournalBytes(id, "a\r\n"), ...)            -> true, "a\r\n"
//   ParseJournal(JournalBytes(id, "a\r\n").substr(0, 30), ...) -> false
bool ParseJournal(std::string_view bytes, TableIdentity& identity, std::string& content);

// The most bytes a journal may have: a table's content at its largest and
// the journal's own. A file beside the table named like a journal but
// larger is no journal of ours.
std::uint64_t MaxJournalBytes();

}  // namespace vantiro
