// SPDX-License-Identifier: GPL-3.0-or-later
#include "fluxtable/flux_table.h"

#include <string>

#include <gtest/gtest.h>

#include "fluxtable/errors.h"

namespace vantiro {
namespace {

// Checks a 6 by 15 grid of text cells from both sides: positions inside it read back what was
// stored, and positions outside it throw EListError from reads and writes alike. Each test builds
// its own tables, so no state passes between them.
TEST(FluxTable, StartsEmptyAndAddressesColumnFirst) {
  FluxTable table;
  for (int row = 0; row < FluxTable::kRows; ++row) {
    for (int column = 0; column < FluxTable::kColumns; ++column) {
      EXPECT_EQ(table.Cell(column, row), "");
    }
  }
  // (1, 0) and (0, 1) get different texts, so a mix-up of column and row would show.
  table.SetCell(1, 0, "144");
  table.SetCell(0, 1, "Cas A");
  table.SetCell(5, 14, "last");
  EXPECT_EQ(table.Cell(1, 0), "144");
  EXPECT_EQ(table.Cell(0, 1), "Cas A");
  EXPECT_EQ(table.Cell(5, 14), "last");
  EXPECT_EQ(table.Cell(4, 14), "");
  EXPECT_EQ(table.Cell(0, 0), "");
}

TEST(FluxTable, PositionOutsideRaisesListErrorNamingTheRowFirst) {
  struct Case {
    int column;
    int row;
    int named;  // in the message
  };
  // The column is named only when the row is in range: (6, 0) gives 6, but (6, 20) gives 20.
  const Case cases[] = {
      {.column = -1, .row = -1, .named = -1}, {.column = -1, .row = 3, .named = -1},
      {.column = 3, .row = -1, .named = -1},  {.column = 6, .row = 0, .named = 6},
      {.column = 2, .row = 15, .named = 15},  {.column = 6, .row = 20, .named = 20},
      {.column = -7, .row = 15, .named = 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.column << ", " << c.row << ")");
    // The literal is split because the b would otherwise be read as a further hex digit of \xFC.
    const std::string message =
        "Der Index der Liste \xFC"
        "berschreitet das Maximum (" +
        std::to_string(c.named) + ")";
    FluxTable table;
    table.SetCell(0, 0, "kept");
    try {
      table.Cell(c.column, c.row);
      ADD_FAILURE() << "Cell: no fault";
    } catch (const EListError& e) {
      EXPECT_EQ(e.Message(), message);
    }
    try {
      table.SetCell(c.column, c.row, "new");
      ADD_FAILURE() << "SetCell: no fault";
    } catch (const EListError& e) {
      EXPECT_EQ(e.Message(), message);
    }
    // A refused write must leave the stored cell alone.
    EXPECT_EQ(table.Cell(0, 0), "kept");
  }
}

}  // namespace
}  // namespace vantiro
