// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/grid_geometry.h"

#include <gtest/gtest.h>

#include <string>

#include "calc/antenna_state.h"
#include "calc/form_fields.h"
#include "fluxtable/cell_pick.h"

namespace vantiro {
namespace {

// --- CellAtPoint ------------------------------------------------------------

struct PointCase {
  const char* what;
  int x;
  int y;
  GridScroll scroll;
  CellPosition cell;
};

// Unscrolled, the columns end at x 104, 168, 233, 298, 363, 428 (each
// last pixel being the grid line) and the rows at y 24, 49, 74, ... 374.
const PointCase kPointCases[] = {
    {"top left corner", 0, 0, {}, {0, 0}},
    {"first body cell", 0, 25, {}, {0, 1}},
    {"line right of column 0", 104, 30, {}, {0, 1}},
    {"just right of that line", 105, 30, {}, {1, 1}},
    {"line right of column 1", 168, 30, {}, {1, 1}},
    {"line below the header", 200, 24, {}, {2, 0}},
    {"line below row 4", 200, 124, {}, {2, 4}},
    {"just below that line", 200, 125, {}, {2, 5}},
    {"inside cell (3, 5)", 250, 140, {}, {3, 5}},
    {"last pixel of column 5", 428, 30, {}, {5, 1}},
    {"right of column 5", 429, 30, {}, kNoCell},
    {"far right", 100000, 30, {}, kNoCell},
    {"last pixel of row 14", 0, 374, {}, {0, 14}},
    {"below row 14", 0, 375, {}, kNoCell},
    {"left of the table", -1, 30, {}, kNoCell},
    {"left of the table, header height", -1, 0, {}, kNoCell},
    {"above the table, column 4", 300, -40, {}, {4, 0}},
    {"far above the table", 0, -100000, {}, {0, 0}},
    {"right of the table, above it", 429, -5, {}, kNoCell},
    // Below the client area the walk goes on into rows out of view.
    {"dragged 300 below the top", 250, 300, {0, 1}, {3, 12}},
    // Scrolled down to body row 5: the header stays, row 5 follows it.
    {"scrolled: first body row", 0, 25, {0, 5}, {0, 5}},
    {"scrolled: line below row 5", 0, 49, {0, 5}, {0, 5}},
    {"scrolled: header", 0, 24, {0, 5}, {0, 0}},
    {"scrolled: row 14", 0, 274, {0, 5}, {0, 14}},
    {"scrolled: strip below row 14", 0, 275, {0, 5}, kNoCell},
    {"scrolled to the end: strip below row 14", 0, 200, {0, 8}, kNoCell},
    // Scrolled sideways to column 2: it starts at x 0, 64 wide.
    {"sideways: first column", 0, 30, {2, 1}, {2, 1}},
    {"sideways: line right of column 2", 64, 30, {2, 1}, {2, 1}},
    {"sideways: next column", 65, 30, {2, 1}, {3, 1}},
    {"sideways: last pixel of column 5", 259, 30, {2, 1}, {5, 1}},
    {"sideways: right of column 5", 260, 30, {2, 1}, kNoCell},
    {"sideways: above the table", 70, -3, {2, 1}, {3, 0}},
    // A first visible row or column below the table's counts as unscrolled.
    {"scroll values below range", 105, 25, {-4, -2}, {1, 1}},
};

TEST(CellAtPoint, PointsOnLinesAroundAndBeyondTheTable) {
  for (const PointCase& c : kPointCases) {
    SCOPED_TRACE(c.what);
    const CellPosition cell = CellAtPoint(c.x, c.y, c.scroll);
    EXPECT_EQ(cell.column, c.cell.column);
    EXPECT_EQ(cell.row, c.cell.row);
  }
}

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
      {428, 374, {0, 6, 1, 14}},  // the whole table fits
      {427, 373, {1, 5, 2, 13}},  // one pixel short each way
      {428, 239, {0, 6, 7, 8}},   // rows 7 to 14 fit below the header
      {250, 150, {3, 3, 10, 5}},
      {0, 0, {5, 1, 14, 1}},  // nothing fits: one column or row at a time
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
      {"in view", {2, 3}, {0, 1}, 428, {0, 1}},
      {"below: becomes the last row", {0, 14}, {0, 1}, 428, {0, 7}},
      {"above: becomes the first row", {0, 2}, {0, 5}, 428, {0, 2}},
      {"header row: no vertical scroll", {3, 0}, {0, 5}, 428, {0, 5}},
      {"right: becomes the last column", {5, 3}, {0, 1}, 250, {3, 1}},
      {"left: becomes the first column", {1, 3}, {3, 1}, 250, {1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ScrollToShow(c.cell, c.from, c.width, 239), c.to);
  }
}

}  // namespace
}  // namespace vantiro
