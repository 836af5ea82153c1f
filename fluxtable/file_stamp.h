// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the program last saw of the table file, to tell whether another
// program has changed it since: the file's size and a digest of the bytes
// that a load reads of it. A load takes the stamp of what it read, a save
// the stamp of what it wrote; a save that finds another stamp on the disk
// keeps that file's bytes beside the table before it writes (see
// SaveFluxTable in flux_table_file.h).
//
// The digest covers the blocks of kReadBlockSize that a load reads, which
// for any table under 64 KiB is the whole file: an edit anywhere in it, a
// line appended, a file put in its place with other bytes all change the
// stamp. A file replaced by one with the same bytes keeps it (nothing of
// another program's would be lost).

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace vantiro {

struct FluxTableFileStamp {
  std::uint64_t size = 0;
  std::uint64_t digest = 0;
  friend bool operator==(const FluxTableFileStamp&, const FluxTableFileStamp&) = default;
};

// The digest of the blocks a load reads, fed in the order read.
class StampDigest {
 public:
  void Add(std::string_view block);
  std::uint64_t Value() const { return value_; }

 private:
  std::uint64_t value_ = 0xcbf29ce484222325ULL;  // FNV-1a, 64 bits
};

// The stamp that a load of a file holding exactly `content` takes.
//   StampOfContent(bytes) == the stamp LoadFluxTable gives for a file of `bytes`
FluxTableFileStamp StampOfContent(std::string_view content);

// The name under which a save keeps the bytes that another program put in
// the table file `tableName` (without a folder), made from the local time
// of the save; `attempt` counts names already taken:
//   OtherVersionName("rausch.txt", 2026-12-18 11:48:30, 0)
//       -> "rausch-andere-Fassung-20261218-114830.txt"
//   ... attempt 1 -> "rausch-andere-Fassung-20261218-114830-2.txt"
//   OtherVersionName("tabelle", ..., 0) -> "tabelle-andere-Fassung-20261218-114830"
std::string OtherVersionName(std::string_view tableName, const std::tm& localTime, int attempt);

}  // namespace vantiro
