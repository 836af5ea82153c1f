// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/grid_geometry.h"

#include <algorithm>

namespace vantiro {
namespace {

// Column and row indices start at 0, so this value cannot be mistaken for a real one.
constexpr int kNoIndex = -1;

// The width of columns first..last, the lines between them included.
int SpanOfColumns(int first, int last) {
  int span = 0;
  for (int column = first; column <= last; ++column) span += kColumnWidths[column] + kGridLine;
  // The loop adds a line after each column, but the last one lies outside the span: columns 4..5
  // give 65 + 65 - 1 = 129.
  return span - kGridLine;
}

// The height of the header row and `bodyRows` body rows, the lines between
// them included.
int HeightOfRows(int bodyRows) { return kRowPitch * (1 + bodyRows) - kGridLine; }

// The column under x, walking from the first visible column; kNoIndex left
// of the table or right of the last column.
int ColumnAt(int x, int firstVisibleColumn) {
  // Without this test a negative x would pass the first x < edge comparison and count as the first
  // visible column.
  if (x < 0) return kNoIndex;
  int edge = 0;
  for (int column = std::max(firstVisibleColumn, 0); column <= kLastColumn; ++column) {
    edge += kColumnWidths[column] + kGridLine;
    if (x < edge) return column;
  }
  return kNoIndex;
}

// The row under y: the header row above its lower grid line, else the body
// row walking from the first visible one; kNoIndex below row 14.
int RowAt(int y, int firstVisibleBodyRow) {
  // Body rows start below the header whatever the scroll. With first visible row 5, y = 30 is past
  // 25 but below 50, so it is row 5.
  int edge = kRowPitch;
  if (y < edge) return 0;
  for (int row = std::max(firstVisibleBodyRow, 1); row <= kLastRow; ++row) {
    edge += kRowPitch;
    if (y < edge) return row;
  }
  return kNoIndex;
}

// CellInView asks this before CellGeometry, which uses the column as an index into kColumnWidths
// without checking it.
bool InTable(CellPosition cell) {
  return cell.column >= 0 && cell.column <= kLastColumn && cell.row >= 0 && cell.row <= kLastRow;
}

}  // namespace

CellPosition CellAtPoint(int x, int y, const GridScroll& scroll) {
  const int column = ColumnAt(x, scroll.firstVisibleColumn);
  const int row = RowAt(y, scroll.firstVisibleBodyRow);
  if (column == kNoIndex || row == kNoIndex) return kNoCell;
  return {column, row};
}

PixelRect CellGeometry(CellPosition cell, const GridScroll& scroll) {
  int x = 0;
  if (cell.column >= scroll.firstVisibleColumn) {
    for (int c = scroll.firstVisibleColumn; c < cell.column; ++c) x += kColumnWidths[c] + kGridLine;
  } else {
    for (int c = cell.column; c < scroll.firstVisibleColumn; ++c) x -= kColumnWidths[c] + kGridLine;
  }
  const int y = cell.row == 0 ? 0 : kRowPitch * (1 + cell.row - scroll.firstVisibleBodyRow);
  return {x, y, kColumnWidths[cell.column], kRowHeight};
}

PixelRect CellInView(CellPosition cell, const GridScroll& scroll, int width, int height) {
  if (!InTable(cell)) return {};
  if (cell.column < scroll.firstVisibleColumn) return {};
  // These rows must be rejected by index, because their rectangles can still overlap the area:
  // with first visible row 3, row 2 gets top 25 * (1 + 2 - 3) = 0, the header's own place.
  if (cell.row != 0 && cell.row < scroll.firstVisibleBodyRow) return {};
  const PixelRect rect = CellGeometry(cell, scroll);
  const bool overlaps = width > 0 && height > 0 && rect.left < width &&
                        rect.left + rect.width > 0 && rect.top < height &&
                        rect.top + rect.height > 0;
  return overlaps ? rect : PixelRect{};
}

std::vector<DrawnCell> CellsInView(const GridScroll& scroll, int width, int height) {
  std::vector<DrawnCell> cells;
  // y grows by one pitch per pass while row jumps from 0 to the first visible body row, so with
  // first row 5 that row is drawn at y = 25. An area without width or height gives an empty list.
  for (int row = 0, y = 0; row <= kLastRow && y < height; y += kRowPitch) {
    for (int column = scroll.firstVisibleColumn, x = 0; column <= kLastColumn && x < width;
         ++column) {
      cells.push_back({{column, row}, {x, y, kColumnWidths[column], kRowHeight}});
      x += kColumnWidths[column] + kGridLine;
    }
    row = row == 0 ? scroll.firstVisibleBodyRow : row + 1;
  }
  return cells;
}

ScrollRanges ScrollRangesOf(int width, int height) {
  // Moves the first column back as long as the span from the one before it still fits. At width
  // 300, columns 2..5 need 259 and columns 1..5 need 323, so it stops at 2 with a page of 4. If
  // not even two columns fit, it stays at the last one.
  int lastColumn = kLastColumn;
  while (lastColumn > 0 && SpanOfColumns(lastColumn - 1, kLastColumn) <= width) --lastColumn;
  // The row count tried is that of lastRow - 1 to kLastRow. At height 239, 8 body rows need 224
  // and 9 need 249, so it stops at row 7.
  int lastRow = kLastRow;
  while (lastRow > 1 && HeightOfRows(kLastRow - lastRow + 2) <= height) --lastRow;
  return {lastColumn, std::max(1, kLastColumn - lastColumn + 1), lastRow,
          std::max(1, kLastRow - lastRow + 1)};
}

GridScroll Clamped(const GridScroll& scroll, const ScrollRanges& ranges) {
  // std::clamp needs a lower bound not above the upper one; ScrollRangesOf keeps to that by never
  // going below column 0 and row 1.
  return {std::clamp(scroll.firstVisibleColumn, 0, ranges.lastFirstColumn),
          std::clamp(scroll.firstVisibleBodyRow, 1, ranges.lastFirstBodyRow)};
}

GridScroll ScrollToShow(CellPosition cell, const GridScroll& scroll, int width, int height) {
  GridScroll shown = scroll;
  int& firstColumn = shown.firstVisibleColumn;
  if (cell.column < firstColumn) {
    firstColumn = cell.column;
  } else {
    // Stops at the cell itself even if it is wider than the area, so its left edge shows and the
    // loop ends.
    while (firstColumn < cell.column && SpanOfColumns(firstColumn, cell.column) > width) {
      ++firstColumn;
    }
  }
  int& firstRow = shown.firstVisibleBodyRow;
  if (cell.row >= 1) {
    if (cell.row < firstRow) {
      firstRow = cell.row;
    } else {
      while (firstRow < cell.row && HeightOfRows(1 + cell.row - firstRow) > height) ++firstRow;
    }
  }
  return shown;
}

}  // namespace vantiro
