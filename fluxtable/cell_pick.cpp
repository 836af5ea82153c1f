// SPDX-License-Identifier: GPL-3.0-or-later
#include "fluxtable/cell_pick.h"

namespace vantiro {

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
