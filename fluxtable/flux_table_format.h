// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The bytes of the table file "rausch.txt" and the cells they stand for,
// without any file call: the file layer of each system reads and writes the
// bytes, this turns them into cells and back. Plain portable C++.
//
// Cells from bytes. Cell after cell, row by row, each cell's text is every
// byte up to the next CR (13) or Ctrl-Z (26) or the end of the file.
//   - A CR ends the text and is consumed, together with a LF (10) right
//     after it; so CR LF ends a line, a lone CR too, and a lone LF is an
//     ordinary byte of the text.
//   - A Ctrl-Z ends the text and is never consumed: every later cell gets
//     the empty text, and no byte after it is looked at.
//   - At the end of the file every further cell gets the empty text.
//   - Nothing after the 90th line's end is looked at.
// Bytes from cells: the 90 cells, row by row, each followed by CR LF.
//
// Bound: the 90 cells hold at most kMaxTableTextBytes of text together. A
// file whose cells hold more is refused as it is read, and a table that
// holds more is not written, with EInOutError 223 "Datei zu groß"; so a load
// takes bounded memory and time whatever the file is (a sparse file of
// gigabytes, a single line without end), and every file written loads again.

#include <cstddef>
#include <string>
#include <string_view>

#include "fluxtable/flux_table.h"

namespace vantiro {

// 1 MiB; a real table holds a few KB.
inline constexpr std::size_t kMaxTableTextBytes = std::size_t{1} << 20;

// Takes the cells of a table file from its bytes, fed in blocks of any size
// as the file is read, and sets each cell of `table` as soon as its text has
// ended. So a read that fails part-way leaves the cells before the failing
// one new and the others old.
//
//   FluxTableReader reader(table);
//   while (reader.Feed(next block)) {   // false: every cell is set, read no further
//     if (end of file) { reader.Finish(); break; }
//   }
//
//   "a\r\nb\rc\r\r\nd" then Finish()  -> "a", "b", "c", "", "d", then empty cells
//   "a\nb\n" then Finish()             -> cell (0, 0) "a\nb\n", the others empty
//   "a\r\nb\x1A" "c"                  -> "a", "b", then empty cells; Feed gives false
//   "a\r" then "\nb"                  -> "a", then "b": a CR LF split by blocks
//                                        ends one line
class FluxTableReader {
 public:
  explicit FluxTableReader(FluxTable& table);

  // Takes the next bytes of the file, sets every cell whose text they end
  // and returns true while the cells want more bytes; false once every cell
  // is set (90 lines read or a Ctrl-Z met), when the bytes left in `bytes`
  // and all later ones are not looked at. Feeding after that changes nothing.
  //
  // Raises EInOutError 223 when the text of the cell being read takes the
  // cells beyond kMaxTableTextBytes: that cell and all later ones keep their
  // old texts, and the reader takes nothing more.
  bool Feed(std::string_view bytes);

  // The end of the file: the cell being read gets its text so far, every
  // later cell the empty text. Changes nothing once every cell is set.
  void Finish();

  // The reader wants no more bytes: every cell is set, or it refused the file.
  bool Done() const { return next_ == kCells; }

 private:
  static constexpr int kCells = FluxTable::kColumns * FluxTable::kRows;

  // Sets the next cell to `text` and moves on.
  void SetNextCell(std::string text);

  FluxTable& table_;
  int next_ = 0;               // the index of the cell being read, row by row
  std::string text_;           // its text so far
  std::size_t textBytes_ = 0;  // the text of all cells so far, text_ included
  bool afterCr_ = false;       // the last byte ended a line with a CR
};

// Sets every cell of `table` from the whole content of a table file, as a
// reader fed `bytes` and then the end of the file would; raises as Feed.
//   ReadFluxTableBytes(table, "a\r\nb")  -> "a", "b", then empty cells
void ReadFluxTableBytes(FluxTable& table, std::string_view bytes);

// The content of the table file for `table`: its 90 cells, row by row, each
// followed by CR LF; an empty cell gives an empty line. Raises EInOutError
// 223 when the cells hold more than kMaxTableTextBytes of text together.
//   a table with (0, 0) "Quelle" and all else empty -> "Quelle\r\n" then 89 times "\r\n"
std::string FluxTableBytes(const FluxTable& table);

}  // namespace vantiro
