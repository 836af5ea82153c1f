// SPDX-License-Identifier: GPL-3.0-or-later
#include "fluxtable/cell_pick.h"

#include <algorithm>
#include <array>

namespace vantiro {
namespace {

constexpr std::array<int, FluxTable::kColumns> kColumnWidths = {104, 63, 64, 64, 64, 64};
constexpr int kRowHeight = 24;
constexpr int kGridLine = 1;
constexpr int kNoIndex = -1;

// The column under x, walking from the first visible column; kNoIndex left
// of the table or right of the last column.
int ColumnAt(int x, int firstVisibleColumn) {
  if (x < 0) return kNoIndex;
  int edge = 0;
  for (int column = std::max(firstVisibleColumn, 0); column < FluxTable::kColumns; ++column) {
    edge += kColumnWidths[column] + kGridLine;
    if (x < edge) return column;
  }
  return kNoIndex;
}

// The row under y: the header row above its lower grid line, else the body
// row walking from the first visible one; kNoIndex below row 14.
int RowAt(int y, int firstVisibleBodyRow) {
  int edge = kRowHeight + kGridLine;
  if (y < edge) return 0;
  for (int row = std::max(firstVisibleBodyRow, 1); row < FluxTable::kRows; ++row) {
    edge += kRowHeight + kGridLine;
    if (y < edge) return row;
  }
  return kNoIndex;
}

}  // namespace

CellPosition CellAtPoint(int x, int y, const GridScroll& scroll) {
  const int column = ColumnAt(x, scroll.firstVisibleColumn);
  const int row = RowAt(y, scroll.firstVisibleBodyRow);
  if (column == kNoIndex || row == kNoIndex) return kNoCell;
  return {column, row};
}

void SelectFluxCell(const FluxTable& table, CellPosition cell, FormFields& fields,
                    AntennaState& state, CaptionSink& caption) {
  // The first read is the one that fails for a point outside the cells;
  // once it has succeeded, the header cell and the name cell exist as well.
  fields.SetText(Slot::Edit3, table.Cell(cell.column, cell.row));
  const std::string& frequency = table.Cell(cell.column, 0);
  state.frequencyText = frequency;
  caption.SetCaption("TSYS by Orvel   " + table.Cell(0, cell.row) + " QRG " + frequency);
}

}  // namespace vantiro
