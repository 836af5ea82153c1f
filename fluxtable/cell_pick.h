// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Picking a source and a frequency from the flux table with the mouse.

#include <string>

#include "calc/antenna_state.h"
#include "calc/form_fields.h"
#include "fluxtable/flux_table.h"

namespace vantiro {

// The table control's geometry as far as the pick depends on it: column
// widths 104, 63, 64, 64, 64, 64, rows 24 high, a 1-pixel grid line right of
// every column and below every row; the header row never scrolls.
struct GridScroll {
  int firstVisibleColumn = 0;   // 0 unless scrolled sideways; below 0 counts as 0
  int firstVisibleBodyRow = 1;  // 1 unless scrolled down; below 1 counts as 1
};

struct CellPosition {
  int column;
  int row;
  friend bool operator==(const CellPosition&, const CellPosition&) = default;
};

inline constexpr CellPosition kNoCell{-1, -1};

// The cell under a point of the table's client area, or kNoCell. Pure, no
// fault. The columns are walked from the first visible one, each taking its
// width plus its grid line; the body rows likewise from the first visible
// one, 25 pixels each, below the header's 25. So a point on a grid line
// belongs to the cell left of or above it; any point above the body
// (y < 25, negative too) is in the header row; below the client area the
// rows go on into those scrolled out of view. Unscrolled:
//   CellAtPoint(104, 124) == {0, 4}    on the lines right of column 0 and below row 4
//   CellAtPoint(105, 125) == {1, 5}
//   CellAtPoint(300, -40) == {4, 0}    above the table: header row
//   CellAtPoint(428, 374) == {5, 14};  CellAtPoint(429, 0) == kNoCell (right of column 5)
//   CellAtPoint(0, 375) == kNoCell     below row 14
//   CellAtPoint(-1, 0) == kNoCell      left of the table
// Scrolled to body row 5: CellAtPoint(0, 25, {0, 5}) == {0, 5}.
CellPosition CellAtPoint(int x, int y, const GridScroll& scroll = {});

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
