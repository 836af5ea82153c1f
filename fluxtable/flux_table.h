// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The flux table: 6 columns by 15 rows of free single-byte texts, addressed
// (column, row) from 0. Row 0 holds a heading and the five frequencies in
// MHz; column 0 the source names; the other cells fluxes in jansky. The
// table keeps what it is given: it checks, trims and converts nothing.

#include <array>
#include <string>

namespace vantiro {

class FluxTable {
 public:
  static constexpr int kColumns = 6;
  static constexpr int kRows = 15;

  // All cells start empty.
  //
  // Cell: the text at (column, row). SetCell: replaces it whole.
  // Both raise EListError for a position outside the table, and change
  // nothing then; the message names the row's index when the row is
  // outside, else the column's:
  //   Cell(-1, -1) raises "Der Index der Liste überschreitet das Maximum (-1)"
  //   Cell(6, 20)  raises "... (20)"   the row's index first
  //   Cell(6, 3)   raises "... (6)"
  const std::string& Cell(int column, int row) const;
  void SetCell(int column, int row, std::string text);

 private:
  std::array<std::string, kColumns * kRows> cells_;
};

}  // namespace vantiro
