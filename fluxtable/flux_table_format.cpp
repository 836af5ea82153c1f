// SPDX-License-Identifier: GPL-3.0-or-later
#include "fluxtable/flux_table_format.h"

#include <utility>

#include "fluxtable/errors.h"

namespace vantiro {
namespace {

// Turns table file bytes into cells and cells back into bytes. Feed cuts each block at the next CR
// or Ctrl-Z and hands finished texts to SetNextCell; a text still open at the block's end waits in
// text_ for the next Feed or for Finish. The index next_ drives it all: once it reaches kCells,
// Feed and Finish do nothing more.
constexpr char kCarriageReturn = '\r';
constexpr char kLineFeed = '\n';
constexpr char kCtrlZ = '\x1A';
constexpr std::string_view kTextEnds("\r\x1A", 2);

}  // namespace

FluxTableReader::FluxTableReader(FluxTable& table) : table_(table) {}

void FluxTableReader::SetNextCell(std::string text) {
  table_.SetCell(next_ % FluxTable::kColumns, next_ / FluxTable::kColumns, std::move(text));
  ++next_;
}

bool FluxTableReader::Feed(std::string_view bytes) {
  while (!Done() && !bytes.empty()) {
    // Checked before the search for an end, so the LF of a split CR LF never becomes the first
    // byte of the next cell's text.
    if (afterCr_) {
      // The LF of a CR LF may come in the next block.
      afterCr_ = false;
      if (bytes.front() == kLineFeed) bytes.remove_prefix(1);
      continue;
    }
    const std::size_t end = bytes.find_first_of(kTextEnds);
    const std::string_view text = bytes.substr(0, end);
    // textBytes_ never exceeds the limit, so the subtraction cannot wrap, whereas a sum could.
    // With 10 bytes of room left, 10 pass and 11 are refused before being stored.
    if (text.size() > kMaxTableTextBytes - textBytes_) {
      next_ = kCells;  // nothing more is set
      throw EInOutError(kFileTooLarge);
    }
    textBytes_ += text.size();
    text_.append(text);
    if (end == std::string_view::npos) break;
    if (bytes[end] == kCtrlZ) {
      // The exchange leaves text_ empty for certain, which a plain move would not promise.
      SetNextCell(std::exchange(text_, {}));
      while (!Done()) SetNextCell({});
      break;
    }
    SetNextCell(std::exchange(text_, {}));
    afterCr_ = true;
    bytes.remove_prefix(end + 1);
  }
  return !Done();
}

void FluxTableReader::Finish() {
  if (Done()) return;
  SetNextCell(std::exchange(text_, {}));
  while (!Done()) SetNextCell({});
}

void ReadFluxTableBytes(FluxTable& table, std::string_view bytes) {
  FluxTableReader reader(table);
  if (reader.Feed(bytes)) reader.Finish();
}

std::string FluxTableBytes(const FluxTable& table) {
  std::size_t textBytes = 0;
  for (int row = 0; row < FluxTable::kRows; ++row) {
    for (int column = 0; column < FluxTable::kColumns; ++column) {
      textBytes += table.Cell(column, row).size();
    }
  }
  if (textBytes > kMaxTableTextBytes) throw EInOutError(kFileTooLarge);
  std::string content;
  content.reserve(textBytes + 2 * FluxTable::kColumns * FluxTable::kRows);
  for (int row = 0; row < FluxTable::kRows; ++row) {
    for (int column = 0; column < FluxTable::kColumns; ++column) {
      content += table.Cell(column, row);
      content += kCarriageReturn;
      content += kLineFeed;
    }
  }
  return content;
}

}  // namespace vantiro
