// SPDX-License-Identifier: GPL-3.0-or-later
#include "fluxtable/file_stamp.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

#include "fluxtable/flux_table.h"
#include "fluxtable/flux_table_format.h"
#include "fluxtable/table_file_layer.h"

namespace vantiro {

// Replays a load's reads on content in memory to get the same stamp, and builds the name for a
// kept copy. The digest runs byte by byte, so block boundaries do not affect it. Where the reader
// stops does, while the size counts all bytes.
void StampDigest::Add(std::string_view block) {
  for (const char byte : block) {
    // Without the cast a negative char would sign-extend and flip the upper 56 bits too.
    value_ ^= static_cast<unsigned char>(byte);
    value_ *= 0x100000001b3ULL;
  }
}

FluxTableFileStamp StampOfContent(std::string_view content) {
  FluxTable scratch;
  FluxTableReader reader(scratch);
  StampDigest digest;
  for (std::size_t at = 0; at < content.size(); at += kReadBlockSize) {
    const std::string_view block = content.substr(at, kReadBlockSize);
    // Added before Feed, as a load does, so the block that stops the reading still counts.
    digest.Add(block);
    try {
      if (!reader.Feed(block)) break;
    } catch (...) {
      break;  // a load stops reading there too
    }
  }
  return {.size = content.size(), .digest = digest.Value()};
}

std::string OtherVersionName(std::string_view tableName, const std::tm& localTime, int attempt) {
  const std::size_t dot = tableName.find_last_of('.');
  // A leading dot starts no extension: ".profile" is all stem.
  const bool hasExtension = dot != std::string_view::npos && dot > 0;
  const std::string_view stem = hasExtension ? tableName.substr(0, dot) : tableName;
  const std::string_view extension = hasExtension ? tableName.substr(dot) : std::string_view();
  char when[32];
  std::snprintf(when, sizeof when, "%04d%02d%02d-%02d%02d%02d", localTime.tm_year + 1900,
                localTime.tm_mon + 1, localTime.tm_mday, localTime.tm_hour, localTime.tm_min,
                localTime.tm_sec);
  std::string name = std::string(stem) + "-andere-Fassung-" + when;
  if (attempt > 0) {
    name += '-';
    name += std::to_string(attempt + 1);
  }
  return name + std::string(extension);
}

}  // namespace vantiro
