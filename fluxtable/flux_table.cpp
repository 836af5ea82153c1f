// SPDX-License-Identifier: GPL-3.0-or-later
#include "fluxtable/flux_table.h"

#include <utility>

#include "fluxtable/errors.h"

namespace vantiro {
namespace {

// The row is checked first, so a position with both indexes outside names
// the row's.
int CellIndex(int column, int row) {
  if (row < 0 || row >= FluxTable::kRows) throw EListError(row);
  if (column < 0 || column >= FluxTable::kColumns) throw EListError(column);
  return row * FluxTable::kColumns + column;
}

}  // namespace

const std::string& FluxTable::Cell(int column, int row) const {
  return cells_[CellIndex(column, row)];
}

void FluxTable::SetCell(int column, int row, std::string text) {
  cells_[CellIndex(column, row)] = std::move(text);
}

}  // namespace vantiro
