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
// SelectFluxCell

// The events of a pick in the order they happen.
using Log = std::vector<std::string>;

// Keeps the form's texts in a map and logs each write together with the frequencyText of that
// moment. Since state_ refers to the state the pick changes, the log shows whether the frequency
// was set before or after the write.
class RecordingFields : public FormFields {
 public:
  RecordingFields(Log& log, const AntennaState& state) : log_(log), state_(state) {}
  std::string Text(Slot slot) const override {
    // A slot that was never written reads as empty; find leaves the map unchanged, as a const
    // method must.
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
  // A write to a slot besides Edit3 is logged as "other", so it fails a comparison of the whole
  // log.
  static const char* SlotNameOf(Slot slot) { return slot == Slot::Edit3 ? "Edit3" : "other"; }
  Log& log_;
  const AntennaState& state_;
  std::map<Slot, std::string> texts_;
};

// Shares the log with RecordingFields, which puts caption and field writes into one sequence.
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
    // Needs a text for each of the kColumns columns, as the loop below indexes it by column.
    const char* header[] = {"Quelle", "144", "432", "1296", "2320", "10368"};
    for (int c = 0; c < FluxTable::kColumns; ++c) table_.SetCell(c, 0, header[c]);
    table_.SetCell(0, 5, "Tau A");
    table_.SetCell(3, 5, "940");
    table_.SetCell(0, 7, " M\xFChle ");  // blanks and Windows-1252 kept
    table_.SetCell(2, 7, "  1,5e3 ");
    table_.SetCell(1, 9, "2700");  // a row without a name
    // A value no header holds, so a log entry tells the old frequency from a picked one.
    state_.frequencyText = "old frequency";
  }

  // Clears the log first, so the result holds the events of this pick alone, while fields and
  // state carry over from earlier picks.
  std::vector<std::string> Pick(CellPosition cell) {
    log_.clear();
    SelectFluxCell(table_, cell, fields_, state_, caption_);
    return log_;
  }

  // The two recorders at the end hold references to log_ and state_; declared after them, they are
  // destroyed first.
  FluxTable table_;
  AntennaState state_;
  Log log_;
  RecordingFields fields_{log_, state_};
  RecordingCaption caption_{log_, state_};
};

TEST_F(SelectFluxCellTest, WritesFluxThenFrequencyThenCaption) {
  // Column 3 of row 5 gives the flux 940, row 0 of that column the frequency 1296, and column 0 of
  // that row the name. The old frequency in the first entry proves that Edit3 is written before
  // the state changes.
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
      {.what = "header cell",
       .cell = {2, 0},
       .edit3 = "432",
       .frequency = "432",
       .caption = "TSYS by Orvel   Quelle QRG 432"},
      {.what = "name cell",
       .cell = {0, 5},
       .edit3 = "Tau A",
       .frequency = "Quelle",
       .caption = "TSYS by Orvel   Tau A QRG Quelle"},
      {.what = "texts with blanks",
       .cell = {2, 7},
       .edit3 = "  1,5e3 ",
       .frequency = "432",
       .caption = "TSYS by Orvel    M\xFChle  QRG 432"},
      {.what = "empty flux",
       .cell = {4, 5},
       .edit3 = "",
       .frequency = "2320",
       .caption = "TSYS by Orvel   Tau A QRG 2320"},
      {.what = "row without name",
       .cell = {1, 9},
       .edit3 = "2700",
       .frequency = "144",
       .caption = "TSYS by Orvel    QRG 144"},
  };
  // All cases run on one fixture. Each expects another frequency than the case before it, and the
  // empty flux follows "  1,5e3 ", so a write left out would show as a stale value.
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
  // Row 13 is never filled, so name and flux are empty as well as the header.
  Pick({3, 13});
  EXPECT_EQ(fields_.Text(Slot::Edit3), "");
  EXPECT_EQ(state_.frequencyText, "");
  EXPECT_EQ(log_.back(), "caption := TSYS by Orvel    QRG  (frequencyText )");
}

TEST_F(SelectFluxCellTest, NoCellRaisesListErrorAndChangesNothing) {
  fields_.SetText(Slot::Edit3, "327000");
  // Drops the entry made by the SetText above, so that the log can be expected empty after the
  // fault.
  log_.clear();
  try {
    SelectFluxCell(table_, kNoCell, fields_, state_, caption_);
    FAIL() << "no fault";
  } catch (const EListError& e) {
    // The literal is split after \xFC because the b and e that follow are hex digits and would be
    // read as part of the escape.
    EXPECT_EQ(e.Message(),
              "Der Index der Liste \xFC"
              "berschreitet das Maximum (-1)");
  }
  EXPECT_TRUE(log_.empty());
  EXPECT_EQ(fields_.Text(Slot::Edit3), "327000");
  // Assignments to frequencyText are not logged by themselves, so the empty log does not cover
  // this.
  EXPECT_EQ(state_.frequencyText, "old frequency");
}

}  // namespace
}  // namespace vantiro
