// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/grid_model.h"

#include <algorithm>
#include <utility>

#include "calc/cp1252.h"

namespace vantiro {
namespace {

// Stands in for a view while none is attached: shows nothing, has no focus.
class NoGridView final : public GridView {
 public:
  // Without a view there is no focus, so SetEditingMode(true) only sets the mode and opens no
  // editor.
  bool HasFocus() const override { return false; }
  void Repaint() override {}
  void ShowScroll(const GridScroll&, const ScrollRanges&) override {}
  void OpenEditor(const std::string&, const PixelRect&) override {}
  void FocusEditor(FocusReason) override {}
  void CloseEditor() override {}
  void SetEditorText(const std::string&) override {}
  void PlaceEditor(const PixelRect&) override {}
  void DescribeCurrentCell(const std::string&) override {}
};

// It holds no state, so models can share it. It also keeps view_ from being null, which is why the
// model calls the view without checks.
NoGridView noGridView;

// Shift passes, since it only gives the direction. Ctrl+Tab and Alt+Tab fail here, reach the
// default case in KeyPress and come back as NotTaken.
bool IsTab(const KeyStroke& k) {
  if (k.modifiers.control || k.modifiers.alt) return false;
  return k.key == GridKey::Tab || k.key == GridKey::Backtab;
}

// Backward is either Backtab or Tab with Shift, so it does not matter which of the two a view
// reports for Shift+Tab.
bool IsForwardTab(const KeyStroke& k) { return k.key == GridKey::Tab && !k.modifiers.shift; }

// A key that types into a cell: a printable character without Ctrl, Alt or
// Meta, or Backspace.
bool TypesIntoCell(const KeyStroke& k) {
  // Tested before the modifiers, so Backspace opens the editor even with Ctrl or Alt held.
  if (k.key == GridKey::Backspace) return true;
  if (k.modifiers.control || k.modifiers.alt || k.modifiers.meta) return false;
  return k.key == GridKey::Character;
}

}  // namespace

// Members are initialised in the order of their declaration in the class: ranges_ reads width_ and
// height_, scroll_ reads ranges_, and the description reads table_ and current_. Reordering them
// there would read values not yet set. The size is 0 x 0 until the first Resize, which gives pages
// of one column and one row.
GridModel::GridModel(FluxTable& table, GridEvents& events)
    : table_(table),
      events_(events),
      view_(&noGridView),
      ranges_(ScrollRangesOf(width_, height_)),
      scroll_(Clamped(GridScroll{}, ranges_)),
      description_(CurrentCellDescription()) {}

void GridModel::AttachView(GridView* view) {
  // The view is not owned, so it must be detached with nullptr before it is destroyed.
  view_ = view != nullptr ? view : &noGridView;
  view_->ShowScroll(scroll_, ranges_);
  // The view is called directly, because the model's own OpenEditor would see editorOpen_ set and
  // merely move the focus.
  if (editorOpen_) view_->OpenEditor(CellText(current_), EditorRect());
}

const std::string& GridModel::CellText(CellPosition cell) const {
  return table_.Cell(cell.column, cell.row);
}

PixelRect GridModel::CellRect(CellPosition cell) const {
  return CellInView(cell, scroll_, width_, height_);
}

std::vector<CellToDraw> GridModel::CellsToDraw() const {
  // The anchor may lie on either side of the current cell: anchor (1, 3) and current (0, 5) select
  // columns 0..1 of rows 3..5.
  const int firstColumn = std::min(anchor_.column, current_.column);
  const int lastColumn = std::max(anchor_.column, current_.column);
  const int firstRow = std::min(anchor_.row, current_.row);
  const int lastRow = std::max(anchor_.row, current_.row);
  const bool focusFrame = HasFocus() && !editorOpen_;
  std::vector<CellToDraw> cells;
  for (const DrawnCell& drawn : CellsInView(scroll_, width_, height_)) {
    const CellPosition c = drawn.cell;
    const bool selected = c.row != 0 && c.column >= firstColumn && c.column <= lastColumn &&
                          c.row >= firstRow && c.row <= lastRow;
    const CellLook look = c.row == 0 ? CellLook::Header
                          : selected ? CellLook::Selected
                                     : CellLook::Plain;
    cells.push_back({c, drawn.rect, look, focusFrame && c.row != 0 && c == current_});
  }
  return cells;
}

std::string GridModel::CurrentCellDescription() const {
  const std::string& text = CellText(current_);
  if (current_.column == 0) return text;
  return CellText({0, current_.row}) + ", " + CellText({current_.column, 0}) + " MHz: " + text;
}

void GridModel::SetEditingMode(bool on) {
  editingMode_ = on;
  if (!on) {
    CloseEditor();
  } else if (HasFocus()) {
    OpenEditor(FocusReason::Other, true);
  }
}

void GridModel::TableChanged() {
  if (editorOpen_) view_->SetEditorText(CellText(current_));
  UpdateDescription();
  Repaint();
}

void GridModel::Resize(int width, int height) {
  width_ = width;
  height_ = height;
  ranges_ = ScrollRangesOf(width, height);
  // A larger area can leave the old scroll beyond the new range: growing from height 239 to 374
  // fits all 14 body rows, so first row 7 goes back to 1. Size, ranges and scroll are all set
  // before ShowScroll, which may resize the area and enter Resize again.
  scroll_ = Clamped(scroll_, ranges_);
  view_->ShowScroll(scroll_, ranges_);
  PlaceEditor();
}

void GridModel::ScrollTo(const GridScroll& scroll) {
  const GridScroll clamped = Clamped(scroll, ranges_);
  // Unlike SetScroll, this path does not call ShowScroll, as the move came from the scroll bar
  // itself.
  if (clamped == scroll_) return;
  scroll_ = clamped;
  Repaint();
  PlaceEditor();
}

void GridModel::Press(MouseButton button, KeyModifiers modifiers, int x, int y) {
  // While this is set, Release also passes on another button's release from outside the client
  // area.
  if (button == MouseButton::Left) leftCaptured_ = true;
  PressAt(button, modifiers, x, y);
}

void GridModel::DoubleClickPress(MouseButton button, KeyModifiers modifiers, int x, int y) {
  // Other buttons' second presses are plain presses.
  if (button != MouseButton::Left) {
    PressAt(button, modifiers, x, y);
    return;
  }
  leftCaptured_ = true;
  // PressAt would find the cell already made current by the first press and open its editor.
  events_.stringGrid1dbClick();
  KeepFocusInEditor();
}

void GridModel::Release(MouseButton button, KeyModifiers modifiers, int x, int y) {
  // Only a left press holds the mouse for the control; another button's
  // release counts only over the control itself.
  const bool received = button == MouseButton::Left || leftCaptured_ ||
                        PixelRect{0, 0, width_, height_}.Contains(x, y);
  // Cleared after `received` has been worked out from it, and before the event, so a handler that
  // throws does not leave the mouse held.
  if (button == MouseButton::Left) leftCaptured_ = false;
  if (received) events_.StringGrid1MouseUp(button, modifiers, x, y);
}

void GridModel::EditorDoubleClickPress(MouseButton button) {
  if (button == MouseButton::Left) events_.stringGrid1dbClick();
}

KeyOutcome GridModel::KeyPress(const KeyStroke& key) {
  if (IsTab(key)) {
    MoveByTab(IsForwardTab(key));
    return KeyOutcome::Taken;
  }
  const bool control = key.modifiers.control;
  CellPosition next = current_;
  switch (key.key) {
    case GridKey::Left:
      next.column = std::max(0, next.column - 1);
      break;
    case GridKey::Right:
      next.column = std::min(kLastColumn, next.column + 1);
      break;
    case GridKey::Up:
      // The floor is 1, not 0, which keeps the header row from becoming current.
      next.row = std::max(1, next.row - 1);
      break;
    case GridKey::Down:
      next.row = std::min(kLastRow, next.row + 1);
      break;
    case GridKey::PageUp:
      // rowPage is at least 1, so a page key moves even in a tiny area. With a page of 8, row 5
      // gives max(1, -3) = 1.
      next.row = std::max(1, next.row - ranges_.rowPage);
      break;
    case GridKey::PageDown:
      next.row = std::min(kLastRow, next.row + ranges_.rowPage);
      break;
    case GridKey::Home:
      next = control ? CellPosition{0, 1} : CellPosition{0, next.row};
      break;
    case GridKey::End:
      next = control ? CellPosition{kLastColumn, kLastRow} : CellPosition{kLastColumn, next.row};
      break;
    case GridKey::F2:
      // Set directly, because SetEditingMode would open the editor only if the view reports the
      // focus.
      editingMode_ = true;
      OpenEditor(FocusReason::Other, true);
      return KeyOutcome::Taken;
    case GridKey::Enter:
      SetEditingMode(!editingMode_);
      return KeyOutcome::Taken;
    default:
      if (!TypesIntoCell(key)) return KeyOutcome::NotTaken;
      editingMode_ = true;
      OpenEditor(FocusReason::Other, true);
      return KeyOutcome::TypeIntoEditor;
  }
  MoveCurrent(next, key.modifiers.shift, true);
  return KeyOutcome::Taken;
}

bool GridModel::EditorKeyPress(const KeyStroke& key) {
  if (IsTab(key)) {
    MoveByTab(IsForwardTab(key));
    return true;
  }
  if (key.key == GridKey::Enter) {
    SetEditingMode(!editingMode_);
    return true;
  }
  return false;
}

void GridModel::EditorTextEdited(std::string text) {
  table_.SetCell(current_.column, current_.row, std::move(text));
  UpdateDescription();
}

std::optional<GridModel::EditorCorrection> GridModel::EditorTextTyped(std::u16string_view typed,
                                                                      std::size_t caret) {
  Cp1252Text bytes = Cp1252FromUtf16(typed);
  const bool lossy = bytes.lossy;
  // Converted back before the next line moves the bytes into the table; text that was not lossy
  // needs no copy.
  std::u16string stored = lossy ? Utf16FromCp1252(bytes.bytes) : std::u16string();
  EditorTextEdited(std::move(bytes.bytes));
  if (!lossy) return std::nullopt;
  const std::size_t shownCaret = std::min(caret, stored.size());
  return EditorCorrection{std::move(stored), shownCaret};
}

void GridModel::FocusEntered(FocusReason reason) {
  // Focus gained by the mouse opens nothing here; PressAt decides by the cell that was hit.
  if (editingMode_ && (reason == FocusReason::Tab || reason == FocusReason::Backtab)) {
    OpenEditor(reason, true);
  }
}

void GridModel::FocusMoved(bool fromGrid, FocusTarget to) {
  if (to == FocusTarget::Grid) {
    // Elsewhere leaves this set, so the sequence Grid, Elsewhere, OtherControl still ends editing
    // at its last step.
    holdsFocus_ = true;
  } else if (to == FocusTarget::OtherControl && holdsFocus_) {
    // The table is left for another control of its window; a change of
    // windows (a dialog, another program) keeps the editor.
    holdsFocus_ = false;
    // holdsFocus_ and the mode are off before the view is called, so a nested OtherControl report
    // skips this branch.
    editingMode_ = false;
    CloseEditor();
  }
  // The focus frame in CellsToDraw depends on the focus, so gaining or losing it needs a new
  // drawing.
  if (fromGrid || to == FocusTarget::Grid) Repaint();
}

bool GridModel::HasFocus() const { return view_->HasFocus(); }

void GridModel::Repaint() { view_->Repaint(); }

void GridModel::ScrollToShowCell(CellPosition cell) {
  SetScroll(Clamped(ScrollToShow(cell, scroll_, width_, height_), ranges_));
}

void GridModel::SetScroll(const GridScroll& scroll) {
  if (scroll == scroll_) return;
  scroll_ = scroll;
  // The new scroll is stored first, because setting the bars can come back through Resize, which
  // clamps and shows scroll_ itself.
  view_->ShowScroll(scroll_, ranges_);
  Repaint();
  PlaceEditor();
}

void GridModel::MoveCurrent(CellPosition cell, bool extend, bool scroll) {
  if (cell != current_) {
    editingMode_ = false;
    // The editor closes while current_ is still the old cell, so text the view hands over during
    // closing goes to the cell it was typed in.
    CloseEditor();
    current_ = cell;
    UpdateDescription();
  }
  // Runs even if the cell is unchanged: a plain Down on the last row still shrinks a range made
  // with Shift to the current cell.
  if (!extend) anchor_ = cell;
  if (scroll) ScrollToShowCell(cell);
  Repaint();
}

void GridModel::MoveByTab(bool forward) {
  CellPosition next = current_;
  if (forward) {
    if (next.column < kLastColumn) {
      ++next.column;
    } else {
      next.column = 0;
      // From (5, 3) the next cell is (0, 4); after the last row it goes on at row 1, past the
      // header.
      next.row = next.row < kLastRow ? next.row + 1 : 1;
    }
  } else {
    if (next.column > 0) {
      --next.column;
    } else {
      next.column = kLastColumn;
      next.row = next.row > 1 ? next.row - 1 : kLastRow;
    }
  }
  MoveCurrent(next, false, true);
}

void GridModel::OpenEditor(FocusReason reason, bool scroll) {
  if (!editorOpen_) {
    // Scrolling comes first so that EditorRect uses the final scroll. editorOpen_ is still false
    // here, so PlaceEditor does not yet touch the view's editor.
    if (scroll) ScrollToShowCell(current_);
    editorOpen_ = true;
    view_->OpenEditor(CellText(current_), EditorRect());
    Repaint();
  }
  view_->FocusEditor(reason);
}

void GridModel::CloseEditor() {
  if (!editorOpen_) return;
  view_->CloseEditor();
  editorOpen_ = false;
  // Follows the cleared flag, since CellsToDraw gives the focus frame back only when no editor is
  // open.
  Repaint();
}

void GridModel::PlaceEditor() {
  if (editorOpen_) view_->PlaceEditor(EditorRect());
}

PixelRect GridModel::EditorRect() const {
  const PixelRect rect = CellRect(current_);
  if (!rect.Empty()) return rect;
  // A cell scrolled out of view keeps its editor, and the focus, out of sight.
  const PixelRect cell = CellGeometry(current_, scroll_);
  // The size stays that of the cell, so scrolling it back into view only has to move the editor.
  return {-10000, -10000, cell.width, cell.height};
}

void GridModel::PressAt(MouseButton button, KeyModifiers modifiers, int x, int y) {
  if (button == MouseButton::Left) {
    const CellPosition cell = CellAtPoint(x, y, scroll_);
    if (cell.row >= 1) {
      if (cell == current_) {
        editingMode_ = true;
        OpenEditor(FocusReason::Mouse, false);
      } else {
        MoveCurrent(cell, modifiers.shift, false);
      }
    }
  }
  KeepFocusInEditor();
}

void GridModel::KeepFocusInEditor() {
  // A press that changed the current cell has already closed the editor, so this acts after
  // presses that left it open, such as one on the header row or with the right button.
  if (editorOpen_ && HasFocus()) view_->FocusEditor(FocusReason::Mouse);
}

void GridModel::UpdateDescription() {
  std::string description = CurrentCellDescription();
  // Typing that leaves the text equal, or a table change that does not touch this cell's
  // description, is not announced again.
  if (description == description_) return;
  description_ = std::move(description);
  view_->DescribeCurrentCell(description_);
}

void ScrollBarsUpdate::Show(const GridScroll& scroll, const ScrollRanges& ranges,
                            const GridModel& model, const SetBars& set) {
  // The nested call's arguments are dropped: the outer loop reads the model afresh, which by then
  // holds the newer values.
  if (running_) {
    again_ = true;
    return;
  }
  running_ = true;
  // Copies are needed because the arguments may refer to the model's own members, which a nested
  // Resize changes while the bars are being set.
  GridScroll shown = scroll;
  ScrollRanges within = ranges;
  do {
    // Cleared before each pass, so only a nested call during that pass causes another. If a bar
    // shrinks the area, the first pass sets the flag through Resize, the second sets the bars for
    // the new size, and the loop ends once a pass brings no further call.
    again_ = false;
    set(shown, within);
    shown = model.Scroll();
    within = model.Ranges();
  } while (again_);
  running_ = false;
}

}  // namespace vantiro
