// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// StringGrid1 on Windows: a small custom control that draws a GridModel and
// hands it every input. All rules of the flux table's control (geometry,
// current cell, range, editing mode, the cell editor, keys, the order of
// mouse events, scrolling) are the model's; this control only draws and
// translates, between the model's design pixels (96 per inch) and the
// screen's.
//
//   - A left press takes the mouse (SetCapture), so that its release reaches
//     the control wherever the pointer then is; the class has CS_DBLCLKS, and
//     a second press that Windows reports as a double-click is handed on as
//     one. Right and middle buttons press and release without capture.
//   - The cell editor is a borderless EDIT laid over the current cell. Its
//     own double-clicks, and a press on it within the double-click time of
//     the press that opened it (Windows counts no double-click across two
//     windows), are the control's double-click as well.
//   - Keys: the navigation keys, F2, Enter and Tab at WM_KEYDOWN, typed
//     characters and Backspace at WM_CHAR (a character that opens the editor
//     is handed on to it). The control asks for Tab, Enter and the arrows
//     (WM_GETDLGCODE), so the window's dialog keys never take them; in the
//     editor it asks for Tab and Enter.
//   - Scroll bars as the model's ranges need them; the wheel scrolls rows.
//   - The header row in the button face with a raised edge, the range in
//     the highlight colour, a focus frame on the current cell while the
//     control has the focus and no editor is open, 1-pixel grid lines.
//   - For screen readers the window's text is the model's description of the
//     current cell, and its changes are announced (EVENT_OBJECT_NAMECHANGE).

#include <windows.h>

#include <memory>
#include <string>

#include "app/grid_model.h"
#include "app/ports.h"
#include "win32/dpi.h"
#include "win32/window.h"

namespace vantiro::win32 {

class StringGrid final : public Window, private GridView {
 public:
  // Makes the control, child `id` of `parent` at `rect` (pixels of the
  // parent's client area), and attaches it to `model`, which must outlive it.
  StringGrid(GridModel& model, FailureBox& failures, HWND parent, int id, const RECT& rect, Dpi dpi,
             HFONT font);
  ~StringGrid() override;

  // The density of the screen and the font to draw with changed.
  void SetDpi(Dpi dpi, HFONT font);

 private:
  class CellEditor;
  friend class CellEditor;

  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  // GridView.
  bool HasFocus() const override;
  void Repaint() override;
  void ShowScroll(const GridScroll& scroll, const ScrollRanges& ranges) override;
  void OpenEditor(const std::string& text, const PixelRect& where) override;
  void FocusEditor(FocusReason reason) override;
  void CloseEditor() override;
  void SetEditorText(const std::string& text) override;
  void PlaceEditor(const PixelRect& where) override;
  void DescribeCurrentCell(const std::string& description) override;

  RECT OnScreen(const PixelRect& rect) const;
  void Paint(HDC dc, const RECT& client);
  void Press(MouseButton button, WPARAM wParam, LPARAM lParam, bool doubleClick);
  void Release(MouseButton button, WPARAM wParam, LPARAM lParam);
  void ScrollBy(int bar, WORD request);
  void ScrollRowsByWheel(int delta);
  void ShowScrollPositions();
  void ResizeModel();
  bool IsOwn(HWND window) const;
  void FocusCame(HWND previous, bool toEditor);
  void FocusWent(HWND next);
  void StoreEditorText();
  void SetEditorTextQuietly(const std::wstring& text);

  GridModel& model_;
  Dpi dpi_;
  HFONT font_;
  std::unique_ptr<CellEditor> editor_;
  // The editor's text is being set by the program, not typed.
  bool settingEditorText_ = false;
  ScrollBarsUpdate scrollBars_;
  // A left press on the control opened the editor at this message time: a
  // press on the editor soon after is the second press of a double-click.
  bool editorOpenedByPress_ = false;
  LONG editorOpenedAt_ = 0;
  int wheelDelta_ = 0;
};

}  // namespace vantiro::win32
