// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// StringGrid1 without a window: the flux table's control as rules. It shows
// and edits the cells of a FluxTable it does not own, keeps the current cell,
// the range anchor, editing mode, the cell editor's state and the scroll, and
// turns the input a view hands it into the two events the program binds:
//   StringGrid1MouseUp  every release of a mouse button that the control
//                       receives itself: after a left press wherever the
//                       pointer is (x and y may be negative or beyond the
//                       client area); another button's release only over the
//                       client area while no left press holds the mouse.
//                       Presses and releases over the open editor go to the
//                       editor and are not the control's.
//   stringGrid1dbClick  the second press of a left double-click, on the
//                       control or on the open editor.
// A left double-click on a header cell, or on a body cell other than the
// current one, gives MouseUp, dbClick, MouseUp; on the current cell with its
// editor closed the first press opens the editor, which takes the second
// click: MouseUp, dbClick; on the open editor only dbClick. The second press
// is nothing but the double-click: the cell its first press made current gets
// no editor, so the double-click stays on the table.
//
// Current cell, (0, 1) at start; row 0 is never current. A left press on a
// body cell other than the current one makes it current; a left press on the
// current body cell opens its editor; a press on the header row, or with
// another button, keeps the current cell. Every change of the current cell
// closes the editor and switches editing mode off.
//
// Editing mode: while on and the control has the focus, the editor lies over
// the current cell. Switching it on while the control has the focus opens the
// editor at once; while the control lacks the focus the editor opens when it
// gets the focus by Tab or Shift+Tab. F2, typing a character and Backspace
// open the editor and switch the mode on (the typed key then goes into the
// editor, whose text is all selected, so it replaces the cell's text); Enter,
// in the control or in the editor, switches the mode over. The focus moving
// to another control of the same window closes the editor and switches the
// mode off; the focus going to another window keeps both. Each change typed
// into the editor becomes the cell's text at once.
//
// Keys: arrows, Home, End, PageUp and PageDown move the current cell (Ctrl+Home
// to (0, 1), Ctrl+End to (5, 14)), with Shift extending the range from the
// anchor; Tab and Shift+Tab move along the rows and wrap from (5, 14) to (0, 1)
// and back, in the control and in the editor alike, and never leave the table.
// The keys scroll to keep the current cell in view; a press of the mouse never
// scrolls, so the cell under the pointer at the press is still there at its
// release.
//
// Example, unscrolled, the editor closed and the control focused: a left
// double-click at (250, 140) over cell (3, 5) makes (3, 5) current and gives
// StringGrid1MouseUp(Left, 250, 140), stringGrid1dbClick,
// StringGrid1MouseUp(Left, 250, 140); the editor stays closed.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/grid_geometry.h"
#include "app/input.h"
#include "app/ports.h"
#include "fluxtable/cell_pick.h"
#include "fluxtable/flux_table.h"

namespace vantiro {

// The two events of the control that the program binds to actions. The
// model does not catch: a handler reports its own failures.
class GridEvents {
 public:
  virtual ~GridEvents() = default;
  virtual void StringGrid1MouseUp(MouseButton button, KeyModifiers shift, int x, int y) = 0;
  virtual void stringGrid1dbClick() = 0;
};

// What became of a key given to the control.
enum class KeyOutcome {
  Taken,           // the control used it
  TypeIntoEditor,  // the editor is open now: hand the same key to it
  NotTaken,        // the control has no use for it (its parent may)
};

// A cell as it is drawn.
enum class CellLook { Header, Plain, Selected };
struct CellToDraw {
  CellPosition cell;
  PixelRect rect;
  CellLook look;
  bool focusFrame;  // the current cell while the control has the focus and no editor is open
};

class GridModel {
 public:
  GridModel(FluxTable& table, GridEvents& events);
  GridModel(const GridModel&) = delete;
  GridModel& operator=(const GridModel&) = delete;

  // The view that shows the model; nullptr detaches it. A model without a
  // view keeps its state and shows nothing (it has no focus). Attaching
  // shows the scroll and the editor as they are.
  void AttachView(GridView* view);

  CellPosition CurrentCell() const { return current_; }
  bool EditingMode() const { return editingMode_; }
  bool EditorOpen() const { return editorOpen_; }
  GridScroll Scroll() const { return scroll_; }
  ScrollRanges Ranges() const { return ranges_; }
  const std::string& CellText(CellPosition cell) const;
  // Where a cell shows now (CellInView), and the cells to draw.
  PixelRect CellRect(CellPosition cell) const;
  std::vector<CellToDraw> CellsToDraw() const;
  // For screen readers: the source name in column 0 of the current cell's
  // row, the frequency in row 0 of its column and its text; in the name
  // column the name alone.
  //   "Cas A, 1296 MHz: 1740"      "Cas A"
  std::string CurrentCellDescription() const;

  // The program's own uses.
  void SetEditingMode(bool on);
  // The table's cells were replaced: show them anew; an open editor takes
  // its cell's new text.
  void TableChanged();

  // Input from the view. Points are in client-area pixels.
  void Resize(int width, int height);
  // The user moved a scroll bar.
  void ScrollTo(const GridScroll& scroll);
  void Press(MouseButton button, KeyModifiers modifiers, int x, int y);
  // The second press of a double-click, which a window system hands on
  // instead of a press.
  void DoubleClickPress(MouseButton button, KeyModifiers modifiers, int x, int y);
  void Release(MouseButton button, KeyModifiers modifiers, int x, int y);
  // The second press of a double-click that lands on the open editor.
  void EditorDoubleClickPress(MouseButton button);
  KeyOutcome KeyPress(const KeyStroke& key);
  // A key in the open editor; true when the model took it (Tab, Shift+Tab,
  // Enter), false when the editor handles it itself.
  bool EditorKeyPress(const KeyStroke& key);
  // The editor's text after the user changed it, in Windows-1252.
  void EditorTextEdited(std::string text);
  // The same as the editor shows it (UTF-16), the caret at `caret`. The cell
  // holds '?' for a character without a Windows-1252 byte; the editor must
  // then show what the cell holds, with the caret where it was (at most at
  // the text's end): the text and caret to show, or nothing when the typed
  // text stands as it is.
  //   EditorTextTyped(u"a\u03A9b", 2) -> {u"a?b", 2}    EditorTextTyped(u"ab", 2) -> none
  struct EditorCorrection {
    std::u16string text;
    std::size_t caret = 0;
    friend bool operator==(const EditorCorrection&, const EditorCorrection&) = default;
  };
  std::optional<EditorCorrection> EditorTextTyped(std::u16string_view typed, std::size_t caret);
  // The control itself (not its editor) got the focus.
  void FocusEntered(FocusReason reason);
  // The keyboard focus moved within the program.
  enum class FocusTarget { Grid, OtherControl, Elsewhere };  // Grid: the control or its editor
  void FocusMoved(bool fromGrid, FocusTarget to);

 private:
  bool HasFocus() const;
  void Repaint();
  void ScrollToShowCell(CellPosition cell);
  void SetScroll(const GridScroll& scroll);
  // Makes `cell` current (a change closes the editor and ends editing mode);
  // `extend` keeps the anchor of the range.
  void MoveCurrent(CellPosition cell, bool extend, bool scroll);
  void MoveByTab(bool forward);
  // Opens the editor over the current cell, or only gives it the focus when
  // it is open; `scroll` brings the cell into view.
  void OpenEditor(FocusReason reason, bool scroll);
  void CloseEditor();
  void PlaceEditor();
  PixelRect EditorRect() const;
  void PressAt(MouseButton button, KeyModifiers modifiers, int x, int y);
  // A press gives the control the focus; an open editor takes it back.
  void KeepFocusInEditor();
  void UpdateDescription();

  FluxTable& table_;
  GridEvents& events_;
  GridView* view_;
  CellPosition current_{0, 1};
  CellPosition anchor_{0, 1};
  bool editingMode_ = false;
  bool editorOpen_ = false;
  // The control or its editor held the focus last within its window.
  bool holdsFocus_ = false;
  // A left press on the control whose release has not come yet.
  bool leftCaptured_ = false;
  int width_ = 0;
  int height_ = 0;
  ScrollRanges ranges_;
  GridScroll scroll_;
  std::string description_;
};

// Sets a view's scroll bars for GridView::ShowScroll where they take their
// room from the control's client area: setting them resizes that area, the
// view hands the new size to the model (Resize), and the model calls
// ShowScroll again before the first call has set them all. Show sets them
// with what it is given and then, as long as such a nested call came
// meanwhile, with the model's scroll and ranges as they are now; the nested
// call itself sets nothing. While it runs, the scroll bars' own changes are
// the program's, not the user's (Running).
class ScrollBarsUpdate {
 public:
  using SetBars = std::function<void(const GridScroll&, const ScrollRanges&)>;
  void Show(const GridScroll& scroll, const ScrollRanges& ranges, const GridModel& model,
            const SetBars& set);
  bool Running() const { return running_; }

 private:
  bool running_ = false;
  bool again_ = false;
};

}  // namespace vantiro
