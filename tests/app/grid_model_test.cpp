// SPDX-License-Identifier: GPL-3.0-or-later
// StringGrid1's rules without a window: the mouse as a window system
// delivers it (tests/app/fake_views.h), keys, focus and scrolling, with the
// control's state and the two events it raises as the outcome.

#include "app/grid_model.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/app/fake_views.h"

namespace vantiro {
namespace {

using Log = std::vector<std::string>;
using testing::Mouse;
using testing::RecordingGridView;
using Focus = RecordingGridView::Focus;

constexpr MouseButton kLeft = MouseButton::Left;
constexpr MouseButton kRight = MouseButton::Right;
constexpr MouseButton kMiddle = MouseButton::Middle;

// The events the control raises, with the point of each release.
class RecordingEvents final : public GridEvents {
 public:
  void StringGrid1MouseUp(MouseButton button, KeyModifiers, int x, int y) override {
    log.push_back("MouseUp");
    buttons.push_back(button);
    points.push_back({x, y});
  }
  void stringGrid1dbClick() override { log.push_back("dbClick"); }

  Log log;
  std::vector<MouseButton> buttons;
  std::vector<std::pair<int, int>> points;
};

KeyStroke Key(GridKey key, KeyModifiers modifiers = {}) { return {key, modifiers}; }
constexpr KeyModifiers kShift{true, false, false, false};
constexpr KeyModifiers kControl{false, true, false, false};

// The control on its own, every cell holding "column,row"; a client area of
// 428 x 239, in which all columns and the header with eight body rows show;
// the control has the focus, the editor is closed.
struct Control {
  static constexpr int kWidth = 428;
  static constexpr int kHeight = 239;

  Control() {
    for (int c = 0; c < FluxTable::kColumns; ++c) {
      for (int r = 0; r < FluxTable::kRows; ++r) {
        table.SetCell(c, r, std::to_string(c) + "," + std::to_string(r));
      }
    }
    grid.AttachView(&view);
    grid.Resize(kWidth, kHeight);
    grid.FocusMoved(false, GridModel::FocusTarget::Grid);
  }

  // The focus moves to another control of the window, or comes back to the
  // control, as a window system reports it.
  void Leave() {
    const bool fromGrid = view.focus != Focus::Elsewhere;
    view.focus = Focus::Elsewhere;
    grid.FocusMoved(fromGrid, GridModel::FocusTarget::OtherControl);
  }
  void Enter(FocusReason reason) {
    view.focus = Focus::Grid;
    grid.FocusMoved(false, GridModel::FocusTarget::Grid);
    grid.FocusEntered(reason);
  }

  void ClickCell(CellPosition cell, MouseButton button = kLeft) {
    const auto [x, y] = mouse.Centre(cell);
    mouse.Click(button, x, y);
  }
  void DoubleClickCell(CellPosition cell, MouseButton button = kLeft) {
    const auto [x, y] = mouse.Centre(cell);
    mouse.DoubleClick(button, x, y);
  }
  // A key where the focus is: in the control, or in the open editor, which
  // gets the keys the model does not take (only typing changes its text).
  void Press(const KeyStroke& key, char typed = '\0') {
    if (view.focus == Focus::Editor) {
      if (!grid.EditorKeyPress(key)) TypeIntoEditor(key, typed);
      return;
    }
    const KeyOutcome outcome = grid.KeyPress(key);
    outcomes.push_back(outcome);
    if (outcome == KeyOutcome::TypeIntoEditor) TypeIntoEditor(key, typed);
  }
  void Type(char c) { Press(Key(GridKey::Character), c); }

  // What the editor does with a key: a character replaces the selection or
  // is added, Backspace deletes the selection or the last character.
  void TypeIntoEditor(const KeyStroke& key, char typed) {
    std::string& text = view.editorText;
    if (key.key == GridKey::Backspace) {
      if (view.editorAllSelected) {
        text.clear();
      } else if (!text.empty()) {
        text.pop_back();
      }
    } else if (key.key == GridKey::Character) {
      text = view.editorAllSelected ? std::string(1, typed) : text + typed;
    } else {
      return;
    }
    view.editorAllSelected = false;
    grid.EditorTextEdited(text);
  }

  FluxTable table;
  RecordingEvents events;
  GridModel grid{table, events};
  RecordingGridView view;
  Mouse mouse{grid, view};
  std::vector<KeyOutcome> outcomes;
};

class GridModelTest : public ::testing::Test, protected Control {};

// A case's part of its test's name (--gtest_filter, --gtest_list_tests).
template <class Case>
std::string NameOf(const ::testing::TestParamInfo<Case>& info) {
  return info.param.name;
}

// --- the mouse -------------------------------------------------------------------

// The current cell at start.
constexpr CellPosition kStartCell{0, 1};
// A double-click whose presses both land on the cells: the first click's
// release, the double-click, the second release.
const Log kReleaseDoubleClickRelease = {"MouseUp", "dbClick", "MouseUp"};

struct DoubleClickCase {
  const char* name;
  bool editorOpenBefore;
  CellPosition doubleClickOn;
  Log events;
  CellPosition currentAfter;
  // The second press is no press: on another body cell it opens no
  // editor over the cell the first press made current.
  bool editorOpenAfter;
};

// Cases print as their names (--gtest_list_tests, failures).
void PrintTo(const DoubleClickCase& c, std::ostream* out) { *out << c.name; }

const DoubleClickCase kDoubleClickCases[] = {
    {.name = "OtherBodyCell",
     .editorOpenBefore = false,
     .doubleClickOn = {2, 3},
     .events = kReleaseDoubleClickRelease,
     .currentAfter = {2, 3},
     .editorOpenAfter = false},
    {.name = "OtherBodyCellEditorOpen",
     .editorOpenBefore = true,
     .doubleClickOn = {2, 3},
     .events = kReleaseDoubleClickRelease,
     .currentAfter = {2, 3},
     .editorOpenAfter = false},
    {.name = "HeaderCell",
     .editorOpenBefore = false,
     .doubleClickOn = {3, 0},
     .events = kReleaseDoubleClickRelease,
     .currentAfter = kStartCell,
     .editorOpenAfter = false},
    {.name = "HeaderCellEditorOpen",
     .editorOpenBefore = true,
     .doubleClickOn = {3, 0},
     .events = kReleaseDoubleClickRelease,
     .currentAfter = kStartCell,
     .editorOpenAfter = true},
    {.name = "CurrentCellEditorClosed",
     .editorOpenBefore = false,
     .doubleClickOn = kStartCell,
     .events = {"MouseUp", "dbClick"},
     .currentAfter = kStartCell,
     .editorOpenAfter = true},
    {.name = "CellWithOpenEditor",
     .editorOpenBefore = true,
     .doubleClickOn = kStartCell,
     .events = {"dbClick"},
     .currentAfter = kStartCell,
     .editorOpenAfter = true},
};

class GridModelDoubleClick : public ::testing::TestWithParam<DoubleClickCase>, protected Control {};

TEST_P(GridModelDoubleClick, RaisesItsEventsInTheOrderOfWhereItsPressesLand) {
  const DoubleClickCase& c = GetParam();
  if (c.editorOpenBefore) Press(Key(GridKey::F2));
  ASSERT_EQ(grid.EditorOpen(), c.editorOpenBefore);
  DoubleClickCell(c.doubleClickOn);
  EXPECT_EQ(events.log, c.events);
  EXPECT_EQ(grid.CurrentCell(), c.currentAfter);
  EXPECT_EQ(grid.EditorOpen(), c.editorOpenAfter);
  EXPECT_EQ(view.editorOpen, c.editorOpenAfter);
}

INSTANTIATE_TEST_SUITE_P(GridModelTest, GridModelDoubleClick,
                         ::testing::ValuesIn(kDoubleClickCases), NameOf<DoubleClickCase>);

TEST_F(GridModelTest, RightAndMiddleDoubleClicksRaiseOnlyTheirReleases) {
  for (const MouseButton button : {kRight, kMiddle}) {
    events.log.clear();
    DoubleClickCell({2, 3}, button);
    EXPECT_EQ(events.log, (Log{"MouseUp", "MouseUp"}));
    EXPECT_EQ(grid.CurrentCell(), (CellPosition{0, 1}));
    EXPECT_FALSE(grid.EditorOpen());
  }
}

// A point in cell (1, 2).
constexpr std::pair<int, int> kInCell1_2{140, 75};

struct ReleaseCase {
  const char* name;
  MouseButton button;
  std::pair<int, int> pressAt;
  std::pair<int, int> releaseAt;
  bool raised;  // StringGrid1MouseUp
};

void PrintTo(const ReleaseCase& c, std::ostream* out) { *out << c.name; }

const ReleaseCase kReleaseCases[] = {
    {.name = "LeftReleasedInside",
     .button = kLeft,
     .pressAt = kInCell1_2,
     .releaseAt = {300, 100},
     .raised = true},
    {.name = "LeftReleasedUpAndLeftOfTheControl",
     .button = kLeft,
     .pressAt = kInCell1_2,
     .releaseAt = {-15, -12},
     .raised = true},
    {.name = "LeftReleasedFarBelow",
     .button = kLeft,
     .pressAt = kInCell1_2,
     .releaseAt = {20, 900},
     .raised = true},
    {.name = "RightReleasedInside",
     .button = kRight,
     .pressAt = kInCell1_2,
     .releaseAt = {140, 75},
     .raised = true},
    {.name = "RightReleasedOutside",
     .button = kRight,
     .pressAt = kInCell1_2,
     .releaseAt = {-15, -12},
     .raised = false},
    {.name = "MiddleReleasedRightOfTheControl",
     .button = kMiddle,
     .pressAt = kInCell1_2,
     .releaseAt = {Control::kWidth, 75},
     .raised = false},
};

class GridModelRelease : public ::testing::TestWithParam<ReleaseCase>, protected Control {};

TEST_P(GridModelRelease, ReleasesTheControlReceivesAsItsOwn) {
  const ReleaseCase& c = GetParam();
  mouse.Press(c.button, c.pressAt.first, c.pressAt.second);
  mouse.Release(c.button, c.releaseAt.first, c.releaseAt.second);
  if (c.raised) {
    EXPECT_EQ(events.log, (Log{"MouseUp"}));
    EXPECT_EQ(events.buttons, (std::vector<MouseButton>{c.button}));
    EXPECT_EQ(events.points, (std::vector<std::pair<int, int>>{c.releaseAt}));
  } else {
    EXPECT_TRUE(events.log.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(GridModelTest, GridModelRelease, ::testing::ValuesIn(kReleaseCases),
                         NameOf<ReleaseCase>);

TEST_F(GridModelTest, OtherButtonsKeepTheCurrentCellAndTheEditorClosed) {
  ClickCell({3, 5}, kRight);
  ClickCell({4, 6}, kMiddle);
  EXPECT_EQ(grid.CurrentCell(), (CellPosition{0, 1}));
  EXPECT_FALSE(grid.EditorOpen());
  EXPECT_EQ(events.log, (Log{"MouseUp", "MouseUp"}));
}

TEST_F(GridModelTest, LeftPressOnAnotherCellMakesItCurrentAndEndsEditing) {
  Press(Key(GridKey::F2));
  ASSERT_TRUE(grid.EditorOpen());
  ClickCell({4, 6});
  EXPECT_EQ(grid.CurrentCell(), (CellPosition{4, 6}));
  EXPECT_FALSE(grid.EditorOpen());
  EXPECT_FALSE(view.editorOpen);
  EXPECT_FALSE(grid.EditingMode());
  EXPECT_EQ(view.focus, Focus::Grid);
  EXPECT_EQ(events.log, (Log{"MouseUp"}));
}

TEST_F(GridModelTest, LeftPressOnTheCurrentCellOpensItsEditorOverIt) {
  ClickCell({0, 1});
  EXPECT_TRUE(grid.EditorOpen());
  EXPECT_TRUE(grid.EditingMode());
  EXPECT_EQ(view.focus, Focus::Editor);
  EXPECT_EQ(view.editorRect, (PixelRect{0, 25, 104, 24}));
  EXPECT_EQ(view.editorText, "0,1");
  // The editor covers the cell by now, but the release still goes to the
  // control, which holds the mouse since the press.
  EXPECT_EQ(events.log, (Log{"MouseUp"}));
  // A second single click lands on the editor: nothing is raised.
  ClickCell({0, 1});
  EXPECT_EQ(events.log, (Log{"MouseUp"}));
}

TEST_F(GridModelTest, HeaderPressKeepsTheCurrentCellAndTheOpenEditor) {
  Press(Key(GridKey::Down));
  Press(Key(GridKey::F2));
  ClickCell({3, 0});
  EXPECT_EQ(grid.CurrentCell(), (CellPosition{0, 2}));
  EXPECT_TRUE(grid.EditorOpen());
  EXPECT_EQ(view.focus, Focus::Editor)
      << "the press gave the control the focus; the editor took it back";
  EXPECT_EQ(events.log, (Log{"MouseUp"}));
}

TEST_F(GridModelTest, ShiftPressExtendsTheRangeFromTheAnchor) {
  ClickCell({1, 2});
  mouse.Press(kLeft, mouse.Centre({3, 4}).first, mouse.Centre({3, 4}).second, kShift);
  std::vector<CellPosition> selected;
  for (const CellToDraw& c : grid.CellsToDraw()) {
    if (c.look == CellLook::Selected) selected.push_back(c.cell);
  }
  EXPECT_EQ(selected.size(), 9u);
  EXPECT_EQ(selected.front(), (CellPosition{1, 2}));
  EXPECT_EQ(selected.back(), (CellPosition{3, 4}));
}

TEST_F(GridModelTest, PressOnAPartlyShownRowDoesNotScroll) {
  // The last row of the area shows only its top: row 9 from y 225 on.
  const CellPosition cell = CellAtPoint(10, kHeight - 2, grid.Scroll());
  ASSERT_EQ(cell, (CellPosition{0, 9}));
  mouse.Click(kLeft, 10, kHeight - 2);
  EXPECT_EQ(grid.CurrentCell(), cell);
  EXPECT_EQ(grid.Scroll(), (GridScroll{0, 1}));
  ASSERT_EQ(events.points.size(), 1u);
  EXPECT_EQ(CellAtPoint(events.points[0].first, events.points[0].second, grid.Scroll()), cell);
}

// --- keys ------------------------------------------------------------------------

TEST_F(GridModelTest, TabWrapsAlongTheRowsBothWaysAndNeverLeavesTheTable) {
  struct Step {
    KeyModifiers modifiers;
    CellPosition currentAfter;
  };
  // (0, 1) back to (5, 14), forward again, then along and across a row end.
  const std::vector<Step> steps = {
      {.modifiers = kShift, .currentAfter = {5, 14}},
      {.modifiers = {}, .currentAfter = {0, 1}},
      {.modifiers = {}, .currentAfter = {1, 1}},
      {.modifiers = kShift, .currentAfter = {0, 1}},
      {.modifiers = kShift, .currentAfter = {5, 14}},
      {.modifiers = kShift, .currentAfter = {4, 14}},
  };
  for (const bool editing : {false, true}) {
    SCOPED_TRACE(editing ? "editor open before each key" : "editor closed");
    for (const Step& step : steps) {
      if (editing) {
        grid.SetEditingMode(true);
        ASSERT_EQ(view.focus, Focus::Editor);
      }
      Press(Key(GridKey::Tab, step.modifiers));
      EXPECT_EQ(grid.CurrentCell(), step.currentAfter);
      EXPECT_EQ(view.focus, Focus::Grid);
      EXPECT_FALSE(grid.EditorOpen());
      EXPECT_FALSE(grid.EditingMode());
    }
    Press(Key(GridKey::Tab));
    Press(Key(GridKey::Tab));
    ASSERT_EQ(grid.CurrentCell(), (CellPosition{0, 1}));
  }
  for (int i = 0; i < 6; ++i) Press(Key(GridKey::Tab));
  EXPECT_EQ(grid.CurrentCell(), (CellPosition{0, 2}));
  Press(Key(GridKey::Backtab, kShift));  // as some window systems send Shift+Tab
  EXPECT_EQ(grid.CurrentCell(), (CellPosition{5, 1}));
  for (const KeyOutcome outcome : outcomes) EXPECT_EQ(outcome, KeyOutcome::Taken);
  // With Ctrl or Alt, Tab is not the table's.
  EXPECT_EQ(grid.KeyPress(Key(GridKey::Tab, kControl)), KeyOutcome::NotTaken);
  EXPECT_EQ(grid.CurrentCell(), (CellPosition{5, 1}));
}

TEST_F(GridModelTest, EnterSwitchesEditingModeInTheControlAndInTheEditor) {
  Press(Key(GridKey::Enter));
  EXPECT_TRUE(grid.EditingMode());
  EXPECT_TRUE(grid.EditorOpen());
  EXPECT_EQ(view.focus, Focus::Editor);
  Press(Key(GridKey::Enter));  // in the editor
  EXPECT_FALSE(grid.EditingMode());
  EXPECT_FALSE(grid.EditorOpen());
  EXPECT_EQ(view.focus, Focus::Grid);
  Press(Key(GridKey::Enter));
  EXPECT_TRUE(grid.EditorOpen());
}

TEST_F(GridModelTest, KeysMoveTheCurrentCellAndKeepItInView) {
  struct Step {
    const char* name;
    KeyStroke key;
    CellPosition current;
    GridScroll scroll;
  };
  // Eight body rows fit below the header; a page is eight rows.
  const Step steps[] = {
      {.name = "down", .key = Key(GridKey::Down), .current = {0, 2}, .scroll = {0, 1}},
      {.name = "page down", .key = Key(GridKey::PageDown), .current = {0, 10}, .scroll = {0, 3}},
      {.name = "page down at the end",
       .key = Key(GridKey::PageDown),
       .current = {0, 14},
       .scroll = {0, 7}},
      {.name = "down at the last row",
       .key = Key(GridKey::Down),
       .current = {0, 14},
       .scroll = {0, 7}},
      {.name = "end of the row", .key = Key(GridKey::End), .current = {5, 14}, .scroll = {0, 7}},
      {.name = "right at the last column",
       .key = Key(GridKey::Right),
       .current = {5, 14},
       .scroll = {0, 7}},
      {.name = "page up", .key = Key(GridKey::PageUp), .current = {5, 6}, .scroll = {0, 6}},
      {.name = "home of the row", .key = Key(GridKey::Home), .current = {0, 6}, .scroll = {0, 6}},
      {.name = "ctrl+end",
       .key = Key(GridKey::End, kControl),
       .current = {5, 14},
       .scroll = {0, 7}},
      {.name = "ctrl+home",
       .key = Key(GridKey::Home, kControl),
       .current = {0, 1},
       .scroll = {0, 1}},
      {.name = "up at the first body row",
       .key = Key(GridKey::Up),
       .current = {0, 1},
       .scroll = {0, 1}},
      {.name = "left at the first column",
       .key = Key(GridKey::Left),
       .current = {0, 1},
       .scroll = {0, 1}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    Press(s.key);
    EXPECT_EQ(grid.CurrentCell(), s.current);
    EXPECT_EQ(grid.Scroll(), s.scroll);
    EXPECT_EQ(view.scroll, s.scroll) << "the scroll bars follow";
    EXPECT_FALSE(grid.CellRect(s.current).Empty());
  }
}

TEST_F(GridModelTest, ArrowsScrollSidewaysInANarrowArea) {
  grid.Resize(250, 150);
  for (int i = 0; i < 20; ++i) Press(Key(GridKey::Down));
  for (int i = 0; i < 20; ++i) Press(Key(GridKey::Right));
  EXPECT_EQ(grid.CurrentCell(), (CellPosition{5, 14}));
  EXPECT_EQ(grid.Scroll(), (GridScroll{3, 10}));
  const PixelRect rect = grid.CellRect({5, 14});
  EXPECT_TRUE(rect.left >= 0 && rect.left + rect.width <= 250 && rect.top + rect.height <= 150);
  for (int i = 0; i < 20; ++i) Press(Key(GridKey::Up));
  EXPECT_EQ(grid.CurrentCell(), (CellPosition{5, 1}));
  EXPECT_EQ(grid.Scroll(), (GridScroll{3, 1}));
}

TEST_F(GridModelTest, ShiftWithTheKeysExtendsTheRange) {
  Press(Key(GridKey::Right, kShift));
  Press(Key(GridKey::Down, kShift));
  int selected = 0;
  for (const CellToDraw& c : grid.CellsToDraw()) selected += c.look == CellLook::Selected;
  EXPECT_EQ(selected, 4);
  Press(Key(GridKey::Down));
  selected = 0;
  for (const CellToDraw& c : grid.CellsToDraw()) selected += c.look == CellLook::Selected;
  EXPECT_EQ(selected, 1);
}

TEST_F(GridModelTest, TypingOpensTheEditorAndStoresEachChangeAtOnce) {
  Type('x');
  EXPECT_TRUE(grid.EditorOpen());
  EXPECT_TRUE(grid.EditingMode());
  EXPECT_EQ(view.focus, Focus::Editor);
  EXPECT_EQ(table.Cell(0, 1), "x") << "the key replaced the selected text";
  Type('y');
  EXPECT_EQ(table.Cell(0, 1), "xy");
  Press(Key(GridKey::Backspace));
  EXPECT_EQ(table.Cell(0, 1), "x");
  EXPECT_EQ(table.Cell(1, 1), "1,1");
  // Backspace in the table opens the next cell's editor and clears it.
  Press(Key(GridKey::Tab));
  Press(Key(GridKey::Backspace));
  EXPECT_TRUE(grid.EditorOpen());
  EXPECT_EQ(table.Cell(1, 1), "");
}

// The editor shows what the cell holds: a character without a
// Windows-1252 byte comes back as '?', the caret where it was, at most at
// the end; a text that crosses whole stands.
TEST_F(GridModelTest, EditorTextCrossesToWindows1252AndShowsWhatTheCellHolds) {
  Type('x');
  EXPECT_EQ(grid.EditorTextTyped(u"Fluß", 4), std::nullopt);
  EXPECT_EQ(table.Cell(0, 1), "Flu\xDF");
  EXPECT_EQ(grid.EditorTextTyped(u"a\u03A9b", 2), (GridModel::EditorCorrection{u"a?b", 2}));
  EXPECT_EQ(table.Cell(0, 1), "a?b");
  // A character beyond the BMP is two code units and becomes one '?'.
  EXPECT_EQ(grid.EditorTextTyped(u"\U0001F4E1", 2), (GridModel::EditorCorrection{u"?", 1}));
  EXPECT_EQ(table.Cell(0, 1), "?");
}

struct KeyCase {
  const char* name;
  KeyStroke key;
  KeyOutcome outcome;
};

void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

const KeyCase kKeyCases[] = {
    {.name = "ACharacter", .key = Key(GridKey::Character), .outcome = KeyOutcome::TypeIntoEditor},
    {.name = "ACharacterWithShift",
     .key = Key(GridKey::Character, kShift),
     .outcome = KeyOutcome::TypeIntoEditor},
    {.name = "Backspace", .key = Key(GridKey::Backspace), .outcome = KeyOutcome::TypeIntoEditor},
    {.name = "CtrlBackspace",
     .key = Key(GridKey::Backspace, kControl),
     .outcome = KeyOutcome::TypeIntoEditor},
    {.name = "CtrlC", .key = Key(GridKey::Character, kControl), .outcome = KeyOutcome::NotTaken},
    {.name = "AltSAMenuKey",
     .key = Key(GridKey::Character, {false, false, true, false}),
     .outcome = KeyOutcome::NotTaken},
    {.name = "Escape", .key = Key(GridKey::Other), .outcome = KeyOutcome::NotTaken},
    {.name = "F2", .key = Key(GridKey::F2), .outcome = KeyOutcome::Taken},
};

class GridModelKey : public ::testing::TestWithParam<KeyCase>, protected Control {};

TEST_P(GridModelKey, KeysThatTypeAndKeysThatDoNot) {
  const KeyCase& c = GetParam();
  EXPECT_EQ(grid.KeyPress(c.key), c.outcome);
  EXPECT_EQ(grid.EditorOpen(), c.outcome != KeyOutcome::NotTaken);
  EXPECT_EQ(grid.EditingMode(), c.outcome != KeyOutcome::NotTaken);
}

INSTANTIATE_TEST_SUITE_P(GridModelTest, GridModelKey, ::testing::ValuesIn(kKeyCases),
                         NameOf<KeyCase>);

TEST_F(GridModelTest, OpenEditorKeepsEveryKeyButTabShiftTabAndEnter) {
  grid.SetEditingMode(true);
  EXPECT_FALSE(grid.EditorKeyPress(Key(GridKey::Character)));
  EXPECT_FALSE(grid.EditorKeyPress(Key(GridKey::Left)));
  EXPECT_FALSE(grid.EditorKeyPress(Key(GridKey::Tab, kControl)));
  EXPECT_TRUE(grid.EditorOpen());
}

// --- focus and editing mode --------------------------------------------------------

TEST_F(GridModelTest, FocusLeavingForAnotherControlClosesTheEditorAndEndsTheMode) {
  Press(Key(GridKey::F2));
  ASSERT_TRUE(grid.EditorOpen());
  // Another window (a dialog, another program) keeps both.
  view.focus = Focus::Elsewhere;
  grid.FocusMoved(true, GridModel::FocusTarget::Elsewhere);
  EXPECT_TRUE(grid.EditorOpen());
  EXPECT_TRUE(grid.EditingMode());
  view.focus = Focus::Editor;
  grid.FocusMoved(false, GridModel::FocusTarget::Grid);
  // Another control of the window closes the editor.
  Leave();
  EXPECT_FALSE(grid.EditorOpen());
  EXPECT_FALSE(grid.EditingMode());
  // Coming back by Tab with the mode off opens nothing.
  Enter(FocusReason::Tab);
  EXPECT_FALSE(grid.EditorOpen());
}

TEST_F(GridModelTest, EditingModeOpensTheEditorWithTheFocusOrOnKeyboardFocus) {
  grid.SetEditingMode(true);
  EXPECT_TRUE(grid.EditorOpen());
  EXPECT_EQ(view.focus, Focus::Editor);
  EXPECT_EQ(view.editorText, "0,1");

  Leave();
  EXPECT_FALSE(grid.EditorOpen());
  grid.SetEditingMode(true);
  EXPECT_TRUE(grid.EditingMode());
  EXPECT_FALSE(grid.EditorOpen());
  // A mouse focus does not open it (the press decides); Tab and Shift+Tab do.
  for (const FocusReason reason : {FocusReason::Mouse, FocusReason::Other}) {
    Enter(reason);
    EXPECT_FALSE(grid.EditorOpen());
    Leave();
    grid.SetEditingMode(true);
  }
  for (const FocusReason reason : {FocusReason::Tab, FocusReason::Backtab}) {
    Enter(reason);
    EXPECT_TRUE(grid.EditorOpen());
    EXPECT_EQ(view.focus, Focus::Editor);
    Leave();
    grid.SetEditingMode(true);
  }
}

TEST_F(GridModelTest, TableChangedGivesTheOpenEditorItsCellsNewText) {
  Press(Key(GridKey::F2));
  table.SetCell(0, 1, "neu");
  grid.TableChanged();
  EXPECT_EQ(view.editorText, "neu");
}

// --- scrolling and drawing -----------------------------------------------------------

TEST_F(GridModelTest, ScrollBarsFollowTheSizeAndTheUser) {
  EXPECT_EQ(view.ranges, (ScrollRanges{0, 6, 7, 8}));
  grid.ScrollTo({0, 5});
  EXPECT_EQ(grid.Scroll(), (GridScroll{0, 5}));
  EXPECT_EQ(CellAtPoint(0, 25, grid.Scroll()), (CellPosition{0, 5}));
  grid.ScrollTo({3, 40});
  EXPECT_EQ(grid.Scroll(), (GridScroll{0, 7})) << "within the ranges";
  // Growing the area to the whole table scrolls back.
  grid.Resize(428, 374);
  EXPECT_EQ(grid.Scroll(), (GridScroll{0, 1}));
  EXPECT_EQ(view.scroll, (GridScroll{0, 1}));
  EXPECT_EQ(view.ranges, (ScrollRanges{0, 6, 1, 14}));
}

TEST_F(GridModelTest, EditorFollowsItsCellAndHidesWhenTheCellScrollsAway) {
  Press(Key(GridKey::F2));
  grid.ScrollTo({0, 3});
  EXPECT_EQ(view.editorRect, (PixelRect{-10000, -10000, 104, 24})) << "out of sight";
  EXPECT_EQ(view.focus, Focus::Editor) << "and keeps the focus";
  grid.ScrollTo({0, 1});
  EXPECT_EQ(view.editorRect, (PixelRect{0, 25, 104, 24}));
}

TEST_F(GridModelTest, CellsDrawTheHeaderTheCurrentCellAndItsFocusFrame) {
  const auto drawn = [this](CellPosition cell) {
    for (const CellToDraw& c : grid.CellsToDraw()) {
      if (c.cell == cell) return c;
    }
    return CellToDraw{kNoCell, {}, CellLook::Plain, false};
  };
  EXPECT_EQ(drawn({2, 0}).look, CellLook::Header);
  EXPECT_EQ(drawn({0, 1}).look, CellLook::Selected);
  EXPECT_TRUE(drawn({0, 1}).focusFrame);
  EXPECT_EQ(drawn({1, 1}).look, CellLook::Plain);
  EXPECT_FALSE(drawn({1, 1}).focusFrame);
  EXPECT_EQ(drawn({5, 8}).rect, (PixelRect{364, 200, 64, 24}));
  Press(Key(GridKey::F2));
  EXPECT_FALSE(drawn({0, 1}).focusFrame) << "the editor is open";
  grid.SetEditingMode(false);
  view.focus = Focus::Elsewhere;
  EXPECT_FALSE(drawn({0, 1}).focusFrame) << "no focus";
  EXPECT_EQ(drawn({0, 1}).look, CellLook::Selected);
}

TEST_F(GridModelTest, DescriptionNamesSourceAndFrequencyAndIsAnnouncedOnChange) {
  table.SetCell(0, 2, "Cas A");
  table.SetCell(3, 0, "1296");
  table.SetCell(3, 2, "1740");
  grid.TableChanged();
  EXPECT_EQ(view.descriptions, (Log{"0,1"}));
  Press(Key(GridKey::Down));
  Press(Key(GridKey::End));
  Press(Key(GridKey::Left));
  Press(Key(GridKey::Left));
  Type('9');
  grid.TableChanged();  // nothing new: not announced again
  EXPECT_EQ(grid.CurrentCellDescription(), "Cas A, 1296 MHz: 9");
  EXPECT_EQ(view.descriptions, (Log{"0,1", "Cas A", "Cas A, 5,0 MHz: 5,2", "Cas A, 4,0 MHz: 4,2",
                                    "Cas A, 1296 MHz: 1740", "Cas A, 1296 MHz: 9"}));
}

// A view whose scroll bars take room: setting them the first time shrinks
// the client area, and the model asks again in the middle. The bars end with
// the smaller area's ranges, set after the first ones, not inside them.
TEST_F(GridModelTest, ScrollBarsSetAgainAfterANestedRequest) {
  grid.Resize(kWidth, 1000);  // every row shows
  const ScrollRanges tall = grid.Ranges();
  ScrollBarsUpdate update;
  std::vector<ScrollRanges> set;
  update.Show(grid.Scroll(), tall, grid, [&](const GridScroll&, const ScrollRanges& ranges) {
    set.push_back(ranges);
    if (set.size() > 1) return;
    EXPECT_TRUE(update.Running());
    grid.Resize(kWidth, kHeight);  // what the bars' appearance does
    update.Show(grid.Scroll(), grid.Ranges(), grid, [](const GridScroll&, const ScrollRanges&) {
      ADD_FAILURE() << "the nested request sets nothing itself";
    });
  });
  EXPECT_EQ(set, (std::vector<ScrollRanges>{tall, ScrollRangesOf(kWidth, kHeight)}));
  EXPECT_FALSE(update.Running());
}

}  // namespace
}  // namespace vantiro
