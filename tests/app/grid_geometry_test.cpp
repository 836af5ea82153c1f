// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/grid_geometry.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "calc/antenna_state.h"
#include "calc/form_fields.h"
#include "fluxtable/cell_pick.h"

namespace vantiro {
namespace {

// --- CellAtPoint ------------------------------------------------------------

// Where a case's grid is scrolled to.
constexpr GridScroll kScrolledToRow5 = {0, 5};
constexpr GridScroll kScrolledToTheEnd = {0, 8};
constexpr GridScroll kSidewaysToColumn2 = {2, 1};

struct PointCase {
  const char* name;
  int x;
  int y;
  GridScroll scroll = {};  // unscrolled
  CellPosition cell;
};

// Cases print as their names (--gtest_list_tests, failures).
void PrintTo(const PointCase& c, std::ostream* out) { *out << c.name; }

std::string NameOf(const ::testing::TestParamInfo<PointCase>& info) { return info.param.name; }

// Unscrolled, the columns end at x 104, 168, 233, 298, 363, 428 (each
// last pixel being the grid line) and the rows at y 24, 49, 74, ... 374.
const PointCase kPointCases[] = {
    {.name = "TopLeftCorner", .x = 0, .y = 0, .cell = {0, 0}},
    {.name = "FirstBodyCell", .x = 0, .y = 25, .cell = {0, 1}},
    {.name = "LineRightOfColumn0", .x = 104, .y = 30, .cell = {0, 1}},
    {.name = "JustRightOfTheLineOfColumn0", .x = 105, .y = 30, .cell = {1, 1}},
    {.name = "LineRightOfColumn1", .x = 168, .y = 30, .cell = {1, 1}},
    {.name = "LineBelowTheHeader", .x = 200, .y = 24, .cell = {2, 0}},
    {.name = "LineBelowRow4", .x = 200, .y = 124, .cell = {2, 4}},
    {.name = "JustBelowTheLineOfRow4", .x = 200, .y = 125, .cell = {2, 5}},
    {.name = "InsideCell3_5", .x = 250, .y = 140, .cell = {3, 5}},
    {.name = "LastPixelOfColumn5", .x = 428, .y = 30, .cell = {5, 1}},
    {.name = "RightOfColumn5", .x = 429, .y = 30, .cell = kNoCell},
    {.name = "FarRight", .x = 100000, .y = 30, .cell = kNoCell},
    {.name = "LastPixelOfRow14", .x = 0, .y = 374, .cell = {0, 14}},
    {.name = "BelowRow14", .x = 0, .y = 375, .cell = kNoCell},
    {.name = "LeftOfTheTable", .x = -1, .y = 30, .cell = kNoCell},
    {.name = "LeftOfTheTableHeaderHeight", .x = -1, .y = 0, .cell = kNoCell},
    {.name = "AboveTheTableColumn4", .x = 300, .y = -40, .cell = {4, 0}},
    {.name = "FarAboveTheTable", .x = 0, .y = -100000, .cell = {0, 0}},
    {.name = "RightOfTheTableAboveIt", .x = 429, .y = -5, .cell = kNoCell},
    // Below the client area the walk goes on into rows out of view.
    {.name = "Dragged300BelowTheTop", .x = 250, .y = 300, .scroll = {0, 1}, .cell = {3, 12}},
    // Scrolled down to body row 5: the header stays, row 5 follows it.
    {.name = "ScrolledFirstBodyRow", .x = 0, .y = 25, .scroll = kScrolledToRow5, .cell = {0, 5}},
    {.name = "ScrolledLineBelowRow5", .x = 0, .y = 49, .scroll = kScrolledToRow5, .cell = {0, 5}},
    {.name = "ScrolledHeader", .x = 0, .y = 24, .scroll = kScrolledToRow5, .cell = {0, 0}},
    {.name = "ScrolledRow14", .x = 0, .y = 274, .scroll = kScrolledToRow5, .cell = {0, 14}},
    {.name = "ScrolledStripBelowRow14",
     .x = 0,
     .y = 275,
     .scroll = kScrolledToRow5,
     .cell = kNoCell},
    {.name = "ScrolledToTheEndStripBelowRow14",
     .x = 0,
     .y = 200,
     .scroll = kScrolledToTheEnd,
     .cell = kNoCell},
    // Scrolled sideways to column 2: it starts at x 0, 64 wide.
    {.name = "SidewaysFirstColumn", .x = 0, .y = 30, .scroll = kSidewaysToColumn2, .cell = {2, 1}},
    {.name = "SidewaysLineRightOfColumn2",
     .x = 64,
     .y = 30,
     .scroll = kSidewaysToColumn2,
     .cell = {2, 1}},
    {.name = "SidewaysNextColumn", .x = 65, .y = 30, .scroll = kSidewaysToColumn2, .cell = {3, 1}},
    {.name = "SidewaysLastPixelOfColumn5",
     .x = 259,
     .y = 30,
     .scroll = kSidewaysToColumn2,
     .cell = {5, 1}},
    {.name = "SidewaysRightOfColumn5",
     .x = 260,
     .y = 30,
     .scroll = kSidewaysToColumn2,
     .cell = kNoCell},
    {.name = "SidewaysAboveTheTable",
     .x = 70,
     .y = -3,
     .scroll = kSidewaysToColumn2,
     .cell = {3, 0}},
    // A first visible row or column below the table's counts as unscrolled.
    {.name = "ScrollValuesBelowRange", .x = 105, .y = 25, .scroll = {-4, -2}, .cell = {1, 1}},

};

class CellAtPointCase : public ::testing::TestWithParam<PointCase> {};

TEST_P(CellAtPointCase, PointsOnLinesAroundAndBeyondTheTable) {
  const PointCase& c = GetParam();
  const CellPosition cell = CellAtPoint(c.x, c.y, c.scroll);
  EXPECT_EQ(cell.column, c.cell.column);
  EXPECT_EQ(cell.row, c.cell.row);
}

INSTANTIATE_TEST_SUITE_P(CellAtPoint, CellAtPointCase, ::testing::ValuesIn(kPointCases), NameOf);

// A press in the table, dragged below it while the first visible body row
// is row 1, released 300 pixels below the top within column 3: the pick
// takes row 12, out of view.
TEST(CellAtPoint, ReleaseBelowTheVisibleRowsPicksTheRowOutOfView) {
  struct Caption : CaptionSink {
    void SetCaption(const std::string& text) override { caption = text; }
    std::string caption;
  } caption;
  FluxTable table;
  table.SetCell(3, 0, "1296");
  table.SetCell(0, 12, "3C 273");
  table.SetCell(3, 12, "40");
  MemoryFormFields fields;
  AntennaState state;
  SelectFluxCell(table, CellAtPoint(250, 300, {0, 1}), fields, state, caption);
  EXPECT_EQ(fields.Text(Slot::Edit3), "40");
  EXPECT_EQ(caption.caption, "TSYS by Orvel   3C 273 QRG 1296");
}

// --- Cells in view --------------------------------------------------------------

// For several scrolls of a client area smaller than the table: every cell
// drawn lies where CellGeometry and CellInView put it, its corners and the
// lines right of and below it map back to it, and every cell that is drawn is
// in view while the cells scrolled away are not.
TEST(CellsInView, AgreeWithCellInViewAndCellAtPoint) {
  const int width = 250;
  const int height = 150;
  const ScrollRanges ranges = ScrollRangesOf(width, height);
  const GridScroll scrolls[] = {{0, 1}, {2, 4}, {ranges.lastFirstColumn, ranges.lastFirstBodyRow}};
  for (const GridScroll& scroll : scrolls) {
    SCOPED_TRACE("scrolled to column " + std::to_string(scroll.firstVisibleColumn) + ", row " +
                 std::to_string(scroll.firstVisibleBodyRow));
    int drawn = 0;
    for (const DrawnCell& d : CellsInView(scroll, width, height)) {
      ++drawn;
      const CellPosition cell = d.cell;
      EXPECT_EQ(d.rect, CellGeometry(cell, scroll));
      EXPECT_EQ(d.rect, CellInView(cell, scroll, width, height));
      EXPECT_EQ(d.rect.width, kColumnWidths[cell.column]);
      EXPECT_EQ(d.rect.height, 24);
      const PixelRect& r = d.rect;
      const int right = r.left + r.width - 1;
      const int bottom = r.top + r.height - 1;
      for (const auto& [x, y] :
           {std::pair{r.left, r.top}, {right, bottom}, {right + 1, bottom + 1}}) {
        EXPECT_EQ(CellAtPoint(x, y, scroll), cell) << x << "," << y;
      }
    }
    EXPECT_GE(drawn, 6);
    for (int c = 0; c <= kLastColumn; ++c) {
      for (int r = 0; r <= kLastRow; ++r) {
        const bool scrolledAway =
            c < scroll.firstVisibleColumn || (r > 0 && r < scroll.firstVisibleBodyRow);
        if (scrolledAway) {
          EXPECT_TRUE(CellInView({c, r}, scroll, width, height).Empty()) << c << "," << r;
        }
      }
    }
  }
}

TEST(CellInView, PartlyShownCellsAreWholeOthersEmpty) {
  // The bottom of a 241-high area shows only the top of row 9.
  EXPECT_EQ(CellInView({0, 9}, {0, 1}, 428, 241), (PixelRect{0, 225, 104, 24}));
  EXPECT_TRUE(CellInView({0, 10}, {0, 1}, 428, 241).Empty());
  EXPECT_EQ(CellInView({1, 1}, {0, 1}, 449, 241), (PixelRect{105, 25, 63, 24}));
  EXPECT_TRUE(CellInView({0, 1}, {0, 2}, 449, 241).Empty()) << "scrolled out above";
  EXPECT_TRUE(CellInView({0, 0}, {1, 1}, 449, 241).Empty()) << "scrolled out left";
  EXPECT_EQ(CellInView({1, 0}, {1, 5}, 449, 241), (PixelRect{0, 0, 63, 24})) << "header stays";
  EXPECT_TRUE(CellInView(kNoCell, {}, 449, 241).Empty());
  EXPECT_TRUE(CellInView({6, 1}, {}, 449, 241).Empty());
  EXPECT_TRUE(CellInView({0, 1}, {}, 0, 0).Empty()) << "no client area";
  EXPECT_EQ(CellGeometry({0, 1}, {2, 3}), (PixelRect{-169, -25, 104, 24}));
}

// --- Scrolling ------------------------------------------------------------------

TEST(ScrollRangesOf, LastFirstCellsShowTheLastColumnAndRowWhole) {
  struct Case {
    int width;
    int height;
    ScrollRanges ranges;
  };
  const Case cases[] = {
      {.width = 428, .height = 374, .ranges = {0, 6, 1, 14}},  // the whole table fits
      {.width = 427, .height = 373, .ranges = {1, 5, 2, 13}},  // one pixel short each way
      {.width = 428, .height = 239, .ranges = {0, 6, 7, 8}},   // rows 7 to 14 fit below the header
      {.width = 250, .height = 150, .ranges = {3, 3, 10, 5}},
      // Nothing fits: one column or row at a time.
      {.width = 0, .height = 0, .ranges = {5, 1, 14, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    EXPECT_EQ(ScrollRangesOf(c.width, c.height), c.ranges);
  }
  EXPECT_EQ(Clamped({9, 0}, {3, 3, 10, 5}), (GridScroll{3, 1}));
  EXPECT_EQ(Clamped({-1, 12}, {3, 3, 10, 5}), (GridScroll{0, 10}));
}

TEST(ScrollToShow, BringsTheCellIntoViewWithTheLeastChange) {
  struct Case {
    const char* what;
    CellPosition cell;
    GridScroll from;
    int width;  // of the client area, 239 high
    GridScroll to;
  };
  const Case cases[] = {
      {.what = "in view", .cell = {2, 3}, .from = {0, 1}, .width = 428, .to = {0, 1}},
      {.what = "below: becomes the last row",
       .cell = {0, 14},
       .from = {0, 1},
       .width = 428,
       .to = {0, 7}},
      {.what = "above: becomes the first row",
       .cell = {0, 2},
       .from = {0, 5},
       .width = 428,
       .to = {0, 2}},
      {.what = "header row: no vertical scroll",
       .cell = {3, 0},
       .from = {0, 5},
       .width = 428,
       .to = {0, 5}},
      {.what = "right: becomes the last column",
       .cell = {5, 3},
       .from = {0, 1},
       .width = 250,
       .to = {3, 1}},
      {.what = "left: becomes the first column",
       .cell = {1, 3},
       .from = {3, 1},
       .width = 250,
       .to = {1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ScrollToShow(c.cell, c.from, c.width, 239), c.to);
  }
}

}  // namespace
}  // namespace vantiro
