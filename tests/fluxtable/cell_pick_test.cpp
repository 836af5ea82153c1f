// SPDX-License-Identifier: GPL-3.0-or-later
#include "fluxtable/cell_pick.h"

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fluxtable/errors.h"

namespace vantiro {
namespace {

// ---------------------------------------------------------------------------
// CellAtPoint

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

// ---------------------------------------------------------------------------
// SelectFluxCell

// The events of a pick in the order they happen.
using Log = std::vector<std::string>;

class RecordingFields : public FormFields {
 public:
  RecordingFields(Log& log, const AntennaState& state) : log_(log), state_(state) {}
  std::string Text(Slot slot) const override {
    const auto it = texts_.find(slot);
    return it == texts_.end() ? std::string() : it->second;
  }
  void SetText(Slot slot, const std::string& text) override {
    log_.push_back(std::string(SlotNameOf(slot)) + " := " + text + " (frequencyText " +
                   state_.frequencyText + ")");
    texts_[slot] = text;
  }
  bool RadioButton2Checked() const override { return false; }

 private:
  static const char* SlotNameOf(Slot slot) { return slot == Slot::Edit3 ? "Edit3" : "other"; }
  Log& log_;
  const AntennaState& state_;
  std::map<Slot, std::string> texts_;
};

class RecordingCaption : public CaptionSink {
 public:
  RecordingCaption(Log& log, const AntennaState& state) : log_(log), state_(state) {}
  void SetCaption(const std::string& caption) override {
    log_.push_back("caption := " + caption + " (frequencyText " + state_.frequencyText + ")");
  }

 private:
  Log& log_;
  const AntennaState& state_;
};

class SelectFluxCellTest : public testing::Test {
 protected:
  SelectFluxCellTest() {
    const char* header[] = {"Quelle", "144", "432", "1296", "2320", "10368"};
    for (int c = 0; c < FluxTable::kColumns; ++c) table_.SetCell(c, 0, header[c]);
    table_.SetCell(0, 5, "Tau A");
    table_.SetCell(3, 5, "940");
    table_.SetCell(0, 7, " M\xFChle ");  // blanks and Windows-1252 kept
    table_.SetCell(2, 7, "  1,5e3 ");
    table_.SetCell(1, 9, "2700");  // a row without a name
    state_.frequencyText = "old frequency";
  }

  std::vector<std::string> Pick(CellPosition cell) {
    log_.clear();
    SelectFluxCell(table_, cell, fields_, state_, caption_);
    return log_;
  }

  FluxTable table_;
  AntennaState state_;
  Log log_;
  RecordingFields fields_{log_, state_};
  RecordingCaption caption_{log_, state_};
};

TEST_F(SelectFluxCellTest, WritesFluxThenFrequencyThenCaption) {
  EXPECT_EQ(Pick({3, 5}), (Log{"Edit3 := 940 (frequencyText old frequency)",
                               "caption := TSYS by Orvel   Tau A QRG 1296 (frequencyText 1296)"}));
  EXPECT_EQ(fields_.Text(Slot::Edit3), "940");
  EXPECT_EQ(state_.frequencyText, "1296");
}

TEST_F(SelectFluxCellTest, HeaderNameAndEmptyCellsArePickedUnchanged) {
  struct Case {
    const char* what;
    CellPosition cell;
    const char* edit3;
    const char* frequency;
    const char* caption;
  };
  const Case cases[] = {
      {"header cell", {2, 0}, "432", "432", "TSYS by Orvel   Quelle QRG 432"},
      {"name cell", {0, 5}, "Tau A", "Quelle", "TSYS by Orvel   Tau A QRG Quelle"},
      {"texts with blanks", {2, 7}, "  1,5e3 ", "432", "TSYS by Orvel    M\xFChle  QRG 432"},
      {"empty flux", {4, 5}, "", "2320", "TSYS by Orvel   Tau A QRG 2320"},
      {"row without name", {1, 9}, "2700", "144", "TSYS by Orvel    QRG 144"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Pick(c.cell);
    EXPECT_EQ(fields_.Text(Slot::Edit3), c.edit3);
    EXPECT_EQ(state_.frequencyText, c.frequency);
    EXPECT_EQ(log_.back(),
              std::string("caption := ") + c.caption + " (frequencyText " + c.frequency + ")");
  }
}

TEST_F(SelectFluxCellTest, EmptyNameAndFrequencyLeaveFourBlanksBeforeQrg) {
  for (int c = 0; c < FluxTable::kColumns; ++c) table_.SetCell(c, 0, "");
  Pick({3, 13});
  EXPECT_EQ(fields_.Text(Slot::Edit3), "");
  EXPECT_EQ(state_.frequencyText, "");
  EXPECT_EQ(log_.back(), "caption := TSYS by Orvel    QRG  (frequencyText )");
}

TEST_F(SelectFluxCellTest, NoCellRaisesListErrorAndChangesNothing) {
  fields_.SetText(Slot::Edit3, "327000");
  log_.clear();
  try {
    SelectFluxCell(table_, kNoCell, fields_, state_, caption_);
    FAIL() << "no fault";
  } catch (const EListError& e) {
    EXPECT_EQ(e.Message(),
              "Der Index der Liste \xFC"
              "berschreitet das Maximum (-1)");
  }
  EXPECT_TRUE(log_.empty());
  EXPECT_EQ(fields_.Text(Slot::Edit3), "327000");
  EXPECT_EQ(state_.frequencyText, "old frequency");
}

// A press in the table, dragged below it while the first visible body row
// is row 1, released 300 pixels below the top within column 3.
TEST_F(SelectFluxCellTest, ReleaseBelowTheVisibleRowsPicksTheRowOutOfView) {
  table_.SetCell(0, 12, "3C 273");
  table_.SetCell(3, 12, "40");
  Pick(CellAtPoint(250, 300, {0, 1}));
  EXPECT_EQ(fields_.Text(Slot::Edit3), "40");
  EXPECT_EQ(log_.back(), "caption := TSYS by Orvel   3C 273 QRG 1296 (frequencyText 1296)");
}

}  // namespace
}  // namespace vantiro
