// SPDX-License-Identifier: GPL-3.0-or-later
#include "fluxtable/save_journal.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fluxtable/flux_table.h"
#include "fluxtable/flux_table_format.h"

namespace vantiro {
namespace {

// Builds and checks the bytes of a journal: magic, three numbers, content, digest. JournalBytes
// and ParseJournal must agree on this layout, and PutNumber and NumberAt on the byte order, so a
// change to one side needs the same change to the other.
constexpr std::string_view kMagic = "VANTIRO-JOURNAL\n";
constexpr std::size_t kHeaderBytes = kMagic.size() + 3 * 8;
constexpr std::size_t kDigestBytes = 8;

std::uint64_t Fnv1a(std::string_view bytes) {
  std::uint64_t digest = 0xcbf29ce484222325ULL;
  for (const char byte : bytes) {
    // Where char is signed, a byte from 0x80 up would otherwise be sign-extended and change the
    // digest between platforms.
    digest ^= static_cast<unsigned char>(byte);
    digest *= 0x100000001b3ULL;
  }
  return digest;
}

void PutNumber(std::string& out, std::uint64_t value) {
  // Lowest byte first: 0x0102 becomes 02 01 and six zero bytes, whatever the machine's own order.
  for (int i = 0; i < 8; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::uint64_t NumberAt(std::string_view bytes, std::size_t at) {
  std::uint64_t value = 0;
  for (int i = 7; i >= 0; --i) {
    // Needs eight bytes from `at` on; there is no check here, so callers make sure of the length
    // first.
    value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  }
  return value;
}

}  // namespace

std::string JournalName(std::string_view tableName) {
  return std::string(kJournalPrefix) + std::string(tableName);
}

std::string JournalBytes(const TableIdentity& identity, std::string_view content) {
  std::string bytes(kMagic);
  bytes.reserve(kHeaderBytes + content.size() + kDigestBytes);
  PutNumber(bytes, identity.volume);
  PutNumber(bytes, identity.file);
  PutNumber(bytes, content.size());
  bytes += content;
  // The digest is computed before PutNumber appends, so it covers everything but itself.
  PutNumber(bytes, Fnv1a(bytes));
  return bytes;
}

bool ParseJournal(std::string_view bytes, TableIdentity& identity, std::string& content) {
  if (bytes.size() < kHeaderBytes + kDigestBytes || bytes.substr(0, kMagic.size()) != kMagic) {
    return false;
  }
  const std::uint64_t size = NumberAt(bytes, kMagic.size() + 16);
  // The length check above keeps this from wrapping. For "a\r\n" the journal has 51 bytes, and 51
  // - 40 - 8 gives 3; bytes missing or left over fail.
  if (size != bytes.size() - kHeaderBytes - kDigestBytes) return false;
  const std::size_t end = bytes.size() - kDigestBytes;
  if (NumberAt(bytes, end) != Fnv1a(bytes.substr(0, end))) return false;
  // Set only after every check has passed, so a refused journal leaves the caller's values as they
  // were.
  identity.volume = NumberAt(bytes, kMagic.size());
  identity.file = NumberAt(bytes, kMagic.size() + 8);
  content.assign(bytes.substr(kHeaderBytes, static_cast<std::size_t>(size)));
  return true;
}

std::uint64_t MaxJournalBytes() {
  // Every cell's line end besides the text.
  const std::size_t lineEnds = 2 * FluxTable::kColumns * FluxTable::kRows;
  return kHeaderBytes + kMaxTableTextBytes + lineEnds + kDigestBytes;
}

}  // namespace vantiro
