// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the file layers of the table file share (flux_table_file_posix.cpp,
// flux_table_file_windows.cpp): they read in blocks of one size, and name a
// save's new file alike, so that each removes what a killed save of the
// other left in a folder that both use.

#include <cstddef>
#include <string>
#include <string_view>

namespace vantiro {

// A load reads the file in blocks of this size.
inline constexpr std::size_t kReadBlockSize = 64 * 1024;

// A save writes the new content to a file of this name beside the old one
// (named from the start, or only for the moment before the rename), then
// renames it over the old one: the prefix and six letters or digits.
inline constexpr std::string_view kSaveFilePrefix = ".vantiro-save-";
inline constexpr std::size_t kSaveFileSuffixLength = 6;
inline constexpr std::string_view kSaveFileLetters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// ".vantiro-save-" and six letters or digits.
//   IsSaveFileName(".vantiro-save-x7Yz01") -> true
//   IsSaveFileName(".vantiro-save-x7Yz012"), (".vantiro-save-x7Y-01") -> false
inline bool IsSaveFileName(std::string_view name) {
  return name.size() == kSaveFilePrefix.size() + kSaveFileSuffixLength &&
         name.substr(0, kSaveFilePrefix.size()) == kSaveFilePrefix &&
         name.find_first_not_of(kSaveFileLetters, kSaveFilePrefix.size()) == std::string_view::npos;
}

// The name of a save's new file, its six letters or digits picked by the
// bytes of `random`.
inline std::string SaveFileName(const unsigned char (&random)[kSaveFileSuffixLength]) {
  std::string name(kSaveFilePrefix);
  for (const unsigned char byte : random) name += kSaveFileLetters[byte % kSaveFileLetters.size()];
  return name;
}

}  // namespace vantiro
