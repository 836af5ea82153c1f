// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Picking a source and a frequency from the flux table: the pick of a cell.
// Which cell lies under the pointer is the table control's geometry
// (app/grid_geometry.h).

#include <string>

#include "calc/antenna_state.h"
#include "calc/form_fields.h"
#include "fluxtable/flux_table.h"

namespace vantiro {

// A cell of the flux table: column 0 to 5, row 0 to 14.
struct CellPosition {
  int column;
  int row;
  friend bool operator==(const CellPosition&, const CellPosition&) = default;
};

inline constexpr CellPosition kNoCell{-1, -1};

// The main window's caption, which a pick rewrites.
class CaptionSink {
 public:
  virtual ~CaptionSink() = default;
  virtual void SetCaption(const std::string& caption) = 0;
};

// The pick, in this order: Edit3 := cell (c, r); frequencyText := cell (c, 0);
// caption := "TSYS by Orvel   " + cell (0, r) + " QRG " + cell (c, 0).
// Texts are copied unchanged; empty ones leave their place empty, so with an
// empty name and frequency the caption is "TSYS by Orvel    QRG " (four
// blanks before QRG). Writing Edit3 must start no action.
// For kNoCell (or any position outside the table) the first read raises
// EListError, "Der Index der Liste überschreitet das Maximum (-1)", and
// Edit3, frequencyText and the caption stay as they were.
void SelectFluxCell(const FluxTable& table, CellPosition cell, FormFields& fields,
                    AntennaState& state, CaptionSink& caption);

}  // namespace vantiro
