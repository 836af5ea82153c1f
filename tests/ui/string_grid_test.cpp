// SPDX-License-Identifier: GPL-3.0-or-later
// StringGrid over the offscreen platform: the paths by which Qt's own input
// reaches the grid model. Mouse and keys go through the top-level QWindow,
// so Qt's own routing applies: the implicit mouse grab, the double-click
// that comes instead of the second press, presses on the editor going to
// the editor, the focus moving with a press or Tab, keys going to the focus
// widget. The grid's rules themselves are tested on the model
// (tests/app/grid_model_test.cpp).

#include "ui/string_grid.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/ui/ui_test_support.h"

namespace vantiro::ui {
namespace {

[[maybe_unused]] const auto* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new testing::ApplicationEnvironment);

struct Release {
  MouseButton button;
  QPoint point;
};

// The model's two events, logged.
class RecordingEvents final : public GridEvents {
 public:
  void StringGrid1MouseUp(MouseButton button, KeyModifiers, int x, int y) override {
    log.push_back("MouseUp");
    releases.push_back({button, QPoint(x, y)});
  }
  void stringGrid1dbClick() override { log.push_back("DoubleClicked"); }

  std::vector<std::string> log;
  std::vector<Release> releases;
};

QRect ToQRect(const PixelRect& r) { return QRect(r.left, r.top, r.width, r.height); }

class StringGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int c = 0; c < FluxTable::kColumns; ++c) {
      for (int r = 0; r < FluxTable::kRows; ++r) {
        table_.SetCell(c, r, std::to_string(c) + "," + std::to_string(r));
      }
    }
    window_.reset();
    events_ = RecordingEvents();
    model_ = std::make_unique<GridModel>(table_, events_);
    window_ = std::make_unique<QWidget>();
    window_->resize(520, 330);
    grid_ = new StringGrid(*model_, window_.get());
    grid_->setGeometry(20, 20, 449, 241);
    other_ = new QLineEdit(window_.get());
    other_->setGeometry(20, 280, 100, 24);
    window_->show();
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    grid_->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(grid_->hasFocus());
  }

  QLineEdit* Editor() const { return grid_->viewport()->findChild<QLineEdit*>(); }
  QRect CellRect(CellPosition cell) const { return ToQRect(model_->CellRect(cell)); }
  QWindow* Handle() const { return window_->windowHandle(); }
  // A point of the grid's client area in window coordinates.
  QPoint ToWindow(QPoint viewportPoint) const {
    return grid_->viewport()->mapTo(window_.get(), viewportPoint);
  }
  QPoint CenterOf(CellPosition cell) const { return CellRect(cell).center(); }

  void Press(QPoint p, Qt::MouseButton b = Qt::LeftButton) {
    QTest::mousePress(Handle(), b, {}, ToWindow(p));
  }
  void Unpress(QPoint p, Qt::MouseButton b = Qt::LeftButton) {
    QTest::mouseRelease(Handle(), b, {}, ToWindow(p));
  }
  void Click(QPoint p, Qt::MouseButton b = Qt::LeftButton) {
    QTest::mouseClick(Handle(), b, {}, ToWindow(p));
  }
  // Press, release, press (which Qt turns into a double-click), release.
  void DoubleClick(QPoint p, Qt::MouseButton b = Qt::LeftButton) {
    QTest::mouseDClick(Handle(), b, {}, ToWindow(p));
    QTest::mouseRelease(Handle(), b, {}, ToWindow(p));
  }
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(Handle(), key, modifiers);
  }
  void Type(char c) { QTest::keyClick(Handle(), c); }

  FluxTable table_;
  RecordingEvents events_;
  std::unique_ptr<GridModel> model_;
  std::unique_ptr<QWidget> window_;
  StringGrid* grid_ = nullptr;
  QLineEdit* other_ = nullptr;
  std::vector<std::string>& log_ = events_.log;
  std::vector<Release>& releases_ = events_.releases;
};

using Log = std::vector<std::string>;

TEST_F(StringGridTest, DoubleClickReportsInTheOrderOfWhereItsPressesLand) {
  struct Case {
    const char* name;
    bool editorOpenBefore;
    CellPosition target;
    Log expected;
    CellPosition currentAfter;
    // The second press is no press: on another body cell it opens no
    // editor over the cell the first press made current.
    bool editorOpenAfter;
  };
  const CellPosition start{0, 1};
  const Case cases[] = {
      {"other body cell", false, {2, 3}, {"MouseUp", "DoubleClicked", "MouseUp"}, {2, 3}, false},
      {"other body cell, editor open",
       true,
       {2, 3},
       {"MouseUp", "DoubleClicked", "MouseUp"},
       {2, 3},
       false},
      {"header cell", false, {3, 0}, {"MouseUp", "DoubleClicked", "MouseUp"}, start, false},
      {"header cell, editor open",
       true,
       {3, 0},
       {"MouseUp", "DoubleClicked", "MouseUp"},
       start,
       true},
      {"current cell, editor closed", false, start, {"MouseUp", "DoubleClicked"}, start, true},
      {"cell with open editor", true, start, {"DoubleClicked"}, start, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();  // a fresh grid for each case
    if (c.editorOpenBefore) Key(Qt::Key_F2);
    ASSERT_EQ(model_->EditorOpen(), c.editorOpenBefore);
    log_.clear();
    DoubleClick(CenterOf(c.target));
    EXPECT_EQ(log_, c.expected);
    EXPECT_EQ(model_->CurrentCell(), c.currentAfter);
    EXPECT_EQ(model_->EditorOpen(), c.editorOpenAfter);
  }
}

TEST_F(StringGridTest, RightAndMiddleDoubleClicksReportOnlyTheirReleases) {
  for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
    log_.clear();
    DoubleClick(CenterOf({2, 3}), button);
    EXPECT_EQ(log_, (Log{"MouseUp", "MouseUp"}));
    EXPECT_EQ(model_->CurrentCell(), (CellPosition{0, 1}));
  }
}

TEST_F(StringGridTest, ReleaseOutsideAfterLeftPressIsReportedWithNegativePoint) {
  Press(CenterOf({1, 2}));
  // Up and left of the grid, over the window's empty margin.
  const QPoint outside = grid_->viewport()->mapFrom(window_.get(), QPoint(5, 8));
  ASSERT_LT(outside.x(), 0);
  ASSERT_LT(outside.y(), 0);
  Unpress(outside);
  ASSERT_EQ(releases_.size(), 1u);
  EXPECT_EQ(releases_[0].button, MouseButton::Left);
  EXPECT_EQ(releases_[0].point, outside);
  EXPECT_EQ(CellAtPoint(outside.x(), outside.y(), model_->Scroll()), kNoCell);
}

TEST_F(StringGridTest, RightReleaseOutsideWithoutLeftPressIsNotReported) {
  Press(CenterOf({3, 5}), Qt::RightButton);
  Unpress(grid_->viewport()->mapFrom(window_.get(), QPoint(5, 8)), Qt::RightButton);
  EXPECT_TRUE(log_.empty());
}

TEST_F(StringGridTest, LeftPressOnCurrentCellOpensEditor) {
  Click(CenterOf({0, 1}));
  EXPECT_TRUE(model_->EditorOpen());
  EXPECT_TRUE(model_->EditingMode());
  EXPECT_TRUE(Editor()->hasFocus());
  EXPECT_EQ(Editor()->geometry(), CellRect({0, 1}));
  EXPECT_EQ(Editor()->text(), "0,1");
  // The editor covers the cell by now, but the release goes to the grid,
  // which holds the mouse since the press.
  EXPECT_EQ(log_, (Log{"MouseUp"}));
}

TEST_F(StringGridTest, HeaderPressKeepsCurrentCellAndOpenEditor) {
  Key(Qt::Key_Down);
  Key(Qt::Key_F2);
  Click(CenterOf({3, 0}));
  EXPECT_EQ(model_->CurrentCell(), (CellPosition{0, 2}));
  EXPECT_TRUE(model_->EditorOpen());
  EXPECT_TRUE(Editor()->hasFocus());
  EXPECT_EQ(log_, (Log{"MouseUp"}));
}

TEST_F(StringGridTest, TabWrapsAlongRowsBothWaysAndNeverLeavesGrid) {
  struct Step {
    Qt::KeyboardModifiers modifiers;
    CellPosition expected;
  };
  const Qt::KeyboardModifiers tab{};
  const Qt::KeyboardModifiers backtab = Qt::ShiftModifier;
  // (0, 1) back to (5, 14), forward again, then along and across a row end.
  const std::vector<Step> steps = {
      {backtab, {5, 14}}, {tab, {0, 1}},      {tab, {1, 1}},
      {backtab, {0, 1}},  {backtab, {5, 14}}, {backtab, {4, 14}},
  };
  for (bool editing : {false, true}) {
    SCOPED_TRACE(editing ? "editor open before each key" : "editor closed");
    for (const Step& step : steps) {
      if (editing) {
        model_->SetEditingMode(true);
        ASSERT_TRUE(Editor()->hasFocus());
      }
      Key(Qt::Key_Tab, step.modifiers);
      EXPECT_EQ(model_->CurrentCell(), step.expected);
      EXPECT_TRUE(grid_->hasFocus());
      EXPECT_FALSE(model_->EditorOpen());
      EXPECT_FALSE(model_->EditingMode());
    }
    Key(Qt::Key_Tab);
    Key(Qt::Key_Tab);
    ASSERT_EQ(model_->CurrentCell(), (CellPosition{0, 1}));
  }
  model_->SetEditingMode(false);
  for (int i = 0; i < 5; ++i) Key(Qt::Key_Tab);
  Key(Qt::Key_Tab);
  EXPECT_EQ(model_->CurrentCell(), (CellPosition{0, 2}));
}

TEST_F(StringGridTest, EnterTogglesEditorInGridAndInEditor) {
  Key(Qt::Key_Return);
  EXPECT_TRUE(model_->EditingMode());
  EXPECT_TRUE(model_->EditorOpen());
  EXPECT_TRUE(Editor()->hasFocus());
  Key(Qt::Key_Return);
  EXPECT_FALSE(model_->EditingMode());
  EXPECT_FALSE(model_->EditorOpen());
  EXPECT_TRUE(grid_->hasFocus());
  Key(Qt::Key_Enter);
  EXPECT_TRUE(model_->EditorOpen());
}

TEST_F(StringGridTest, FocusLeavingClosesEditorAndEndsMode) {
  Key(Qt::Key_F2);
  ASSERT_TRUE(model_->EditorOpen());
  other_->setFocus(Qt::MouseFocusReason);
  EXPECT_FALSE(model_->EditorOpen());
  EXPECT_FALSE(model_->EditingMode());
  EXPECT_TRUE(other_->hasFocus());
  // Coming back by Tab with the mode off opens nothing.
  grid_->setFocus(Qt::TabFocusReason);
  EXPECT_FALSE(model_->EditorOpen());
}

TEST_F(StringGridTest, EditingModeOpensEditorWithFocusOrOnKeyboardFocus) {
  model_->SetEditingMode(true);
  EXPECT_TRUE(model_->EditorOpen());
  EXPECT_TRUE(Editor()->hasFocus());
  EXPECT_EQ(Editor()->text(), "0,1");

  other_->setFocus(Qt::OtherFocusReason);
  model_->SetEditingMode(true);
  EXPECT_TRUE(model_->EditingMode());
  EXPECT_FALSE(model_->EditorOpen());
  // A mouse focus does not open it (the press decides); Tab does.
  grid_->setFocus(Qt::MouseFocusReason);
  EXPECT_FALSE(model_->EditorOpen());
  other_->setFocus(Qt::OtherFocusReason);
  model_->SetEditingMode(true);
  grid_->setFocus(Qt::BacktabFocusReason);
  EXPECT_TRUE(model_->EditorOpen());
  EXPECT_TRUE(Editor()->hasFocus());
}

TEST_F(StringGridTest, TypingReplacesCellTextAndStoresEachChangeAtOnce) {
  Type('x');
  EXPECT_TRUE(model_->EditorOpen());
  EXPECT_TRUE(model_->EditingMode());
  EXPECT_EQ(table_.Cell(0, 1), "x");
  Type('y');
  EXPECT_EQ(table_.Cell(0, 1), "xy");
  Key(Qt::Key_Backspace);
  EXPECT_EQ(table_.Cell(0, 1), "x");
  EXPECT_EQ(table_.Cell(1, 1), "1,1");
}

TEST_F(StringGridTest, BackspaceOpensEditorAndClearsCell) {
  Key(Qt::Key_Right);
  Key(Qt::Key_Backspace);
  EXPECT_TRUE(model_->EditorOpen());
  EXPECT_EQ(table_.Cell(1, 1), "");
}

TEST_F(StringGridTest, EditorConvertsToWindows1252AtTheEdge) {
  table_.SetCell(0, 1, "Flu\xDF");
  model_->TableChanged();
  Key(Qt::Key_F2);
  EXPECT_EQ(Editor()->text(), QString::fromUtf8("Flu\xC3\x9F"));
  Key(Qt::Key_End);
  // U+00FC has a byte; U+03A9 has none and is stored, and shown, as '?'.
  QKeyEvent umlaut(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(QChar(0x00FC)));
  QApplication::sendEvent(Editor(), &umlaut);
  QKeyEvent omega(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(QChar(0x03A9)));
  QApplication::sendEvent(Editor(), &omega);
  EXPECT_EQ(table_.Cell(0, 1), "Flu\xDF\xFC?");
  EXPECT_EQ(Editor()->text(), QString::fromUtf8("Flu\xC3\x9F\xC3\xBC?"));
}

TEST_F(StringGridTest, KeysScrollTheScrollBarsToKeepTheCurrentCellInView) {
  for (int i = 0; i < 20; ++i) Key(Qt::Key_Down);
  for (int i = 0; i < 20; ++i) Key(Qt::Key_Right);
  EXPECT_EQ(model_->CurrentCell(), (CellPosition{5, 14}));
  const QRect rect = CellRect({5, 14});
  ASSERT_FALSE(rect.isEmpty());
  EXPECT_TRUE(grid_->viewport()->rect().contains(rect));
  EXPECT_GT(model_->Scroll().firstVisibleBodyRow, 1);
  EXPECT_EQ(grid_->verticalScrollBar()->value(), model_->Scroll().firstVisibleBodyRow);
  for (int i = 0; i < 20; ++i) Key(Qt::Key_Up);
  EXPECT_EQ(model_->CurrentCell(), (CellPosition{5, 1}));
  EXPECT_EQ(model_->Scroll().firstVisibleBodyRow, 1);
}

// The scroll bars move the model's scroll, and the picture follows it: the
// current cell, empty so that no text covers it, is drawn in the highlight
// where the model puts it; its left neighbour is not.
TEST_F(StringGridTest, ScrollBarsScrollAndThePictureShowsTheModel) {
  // Small enough that both scroll bars show.
  grid_->resize(250, 150);
  ASSERT_TRUE(QTest::qWaitFor([&] { return grid_->horizontalScrollBar()->maximum() > 0; }));
  ASSERT_EQ(grid_->horizontalScrollBar()->maximum(), model_->Ranges().lastFirstColumn);
  ASSERT_EQ(grid_->verticalScrollBar()->maximum(), model_->Ranges().lastFirstBodyRow);
  ASSERT_GT(grid_->verticalScrollBar()->maximum(), 1);
  const struct {
    int column;
    int row;
  } scrolls[] = {{0, 1},
                 {2, 4},
                 {grid_->horizontalScrollBar()->maximum(), grid_->verticalScrollBar()->maximum()}};
  for (const auto& s : scrolls) {
    SCOPED_TRACE("scrolled to column " + std::to_string(s.column) + ", row " +
                 std::to_string(s.row));
    grid_->horizontalScrollBar()->setValue(s.column);
    grid_->verticalScrollBar()->setValue(s.row);
    EXPECT_EQ(model_->Scroll(), (GridScroll{s.column, s.row}));

    const CellPosition current{s.column + 1, s.row + 1};
    table_.SetCell(current.column, current.row, "");
    table_.SetCell(current.column - 1, current.row, "");
    Click(CenterOf(current));
    ASSERT_EQ(model_->CurrentCell(), current);
    ASSERT_FALSE(model_->EditorOpen());
    EXPECT_EQ(model_->Scroll(), (GridScroll{s.column, s.row})) << "a press never scrolls";
    const QImage picture = grid_->viewport()->grab().toImage();
    const QRect rect = CellRect(current);
    const QColor highlight = grid_->palette().color(QPalette::Highlight);
    EXPECT_EQ(picture.pixelColor(rect.center()), highlight);
    EXPECT_EQ(picture.pixelColor(rect.topLeft() + QPoint(2, 2)), highlight);
    EXPECT_NE(picture.pixelColor(rect.topLeft() + QPoint(-3, 2)), highlight);
  }
}

}  // namespace
}  // namespace vantiro::ui
