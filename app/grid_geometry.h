// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The geometry of the flux table's control StringGrid1: the one source for
// drawing it, for finding the cell under a point and for scrolling it.
//
// Columns 104, 63, 64, 64, 64, 64 pixels wide, every row 24 high, a 1-pixel
// grid line right of every column and below every row, the header row's
// included. Row 0 is a fixed header row: it stays at the top while the body
// scrolls by whole rows; sideways, header and body scroll together by whole
// columns. Points are pixels of the control's client area, whose top left
// corner is the top left corner of the header cell of the first visible
// column.

#include <array>
#include <vector>

#include "app/pixel_rect.h"
#include "fluxtable/cell_pick.h"
#include "fluxtable/flux_table.h"

namespace vantiro {

inline constexpr std::array<int, FluxTable::kColumns> kColumnWidths = {104, 63, 64, 64, 64, 64};
inline constexpr int kRowHeight = 24;
inline constexpr int kGridLine = 1;
inline constexpr int kRowPitch = kRowHeight + kGridLine;
inline constexpr int kLastColumn = FluxTable::kColumns - 1;
inline constexpr int kLastRow = FluxTable::kRows - 1;

struct GridScroll {
  int firstVisibleColumn = 0;   // 0 unless scrolled sideways; below 0 counts as 0
  int firstVisibleBodyRow = 1;  // 1 unless scrolled down; below 1 counts as 1
  friend bool operator==(const GridScroll&, const GridScroll&) = default;
};

// The cell under a point of the client area, or kNoCell. Pure, no fault. The
// columns are walked from the first visible one, each taking its width plus
// its grid line; the body rows likewise from the first visible one, 25
// pixels each, below the header's 25. So a point on a grid line belongs to
// the cell left of or above it; any point above the body (y < 25, negative
// too) is in the header row; below the client area the rows go on into those
// scrolled out of view. Unscrolled:
//   CellAtPoint(104, 124) == {0, 4}    on the lines right of column 0 and below row 4
//   CellAtPoint(105, 125) == {1, 5}
//   CellAtPoint(300, -40) == {4, 0}    above the table: header row
//   CellAtPoint(428, 374) == {5, 14};  CellAtPoint(429, 0) == kNoCell (right of column 5)
//   CellAtPoint(0, 375) == kNoCell     below row 14
//   CellAtPoint(-1, 0) == kNoCell      left of the table
// Scrolled to body row 5: CellAtPoint(0, 25, {0, 5}) == {0, 5}.
CellPosition CellAtPoint(int x, int y, const GridScroll& scroll = {});

// Where a cell of the table is drawn, grid lines excluded, in or out of view:
// cells left of or above the visible ones lie at negative coordinates.
//   CellGeometry({1, 1}, {}) == (105, 25) 63 x 24
//   CellGeometry({0, 1}, {2, 3}) == (-169, -25) 104 x 24
PixelRect CellGeometry(CellPosition cell, const GridScroll& scroll);

// A cell as shown in a client area of width x height: its CellGeometry, or an
// empty rectangle when the cell is scrolled out of view, lies wholly outside
// the area, or is no cell of the table. A cell partly in view gives its whole
// rectangle.
//   CellInView({1, 1}, {}, 449, 241) == (105, 25) 63 x 24
//   CellInView({0, 1}, {0, 2}, 449, 241) is empty (scrolled out above)
PixelRect CellInView(CellPosition cell, const GridScroll& scroll, int width, int height);

// The cells drawn in a client area of width x height, row by row from the
// header row, each with its CellGeometry; a cell partly in view is drawn
// whole and clipped by the area.
struct DrawnCell {
  CellPosition cell;
  PixelRect rect;
};
std::vector<DrawnCell> CellsInView(const GridScroll& scroll, int width, int height);

// The scroll bars of a client area of width x height: the first visible
// column runs from 0 to lastFirstColumn, the first visible body row from 1 to
// lastFirstBodyRow, the last of each being the first from which the last
// column (row) shows whole; a page is the number of columns (rows) beyond it.
// For 428 x 239 the columns fit (lastFirstColumn 0, page 6) and the rows
// scroll from 1 to 7 (page 8).
struct ScrollRanges {
  int lastFirstColumn = kLastColumn;
  int columnPage = 1;
  int lastFirstBodyRow = kLastRow;
  int rowPage = 1;
  friend bool operator==(const ScrollRanges&, const ScrollRanges&) = default;
};
ScrollRanges ScrollRangesOf(int width, int height);

// `scroll` within the ranges.
GridScroll Clamped(const GridScroll& scroll, const ScrollRanges& ranges);

// The scroll nearest to `scroll` that shows `cell` whole in a client area of
// width x height, as far as it fits: a cell left of or above the view becomes
// the first visible one; one right of or below it the last. A header cell
// needs no vertical scroll. Not clamped.
//   ScrollToShow({0, 14}, {0, 1}, 428, 239) == {0, 7}
GridScroll ScrollToShow(CellPosition cell, const GridScroll& scroll, int width, int height);

}  // namespace vantiro
