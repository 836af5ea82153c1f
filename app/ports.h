// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the program needs of a window system: the ports a view implements
// over its controls. Plain C++, texts in Windows-1252, positions in pixels of
// the control's client area. Besides these, the main window provides the
// text slots of its fields and labels (FormFields) and the caption
// (CaptionSink, part of MainWindowView).
//
// Nothing here raises: a port that cannot do what it is asked leaves it
// undone.

#include <functional>
#include <string>

#include "app/grid_geometry.h"
#include "app/input.h"
#include "fluxtable/cell_pick.h"

namespace vantiro {

// The box that shows a failure: stop icon, one "OK" button, modal for the
// whole program (its other windows are disabled while it is open). Show ends
// any mouse capture first, returns once the user has closed the box, and then
// activates again the window that was active before.
//   Show("Vantiro", "Datei nicht gefunden.")
class FailureBox {
 public:
  virtual ~FailureBox() = default;
  virtual void Show(const std::string& caption, const std::string& text) = 0;
};

// Form1, the main window, apart from its text slots and its table.
class MainWindowView : public CaptionSink {
 public:
  // SetCaption (from CaptionSink): replaces the window's caption.
  //   SetCaption("TSYS by Orvel   Cas A QRG 1296")

  // Shows or hides the flux table; nothing else moves.
  virtual void ShowTable(bool shown) = 0;
  // Sets the window's outer width, frame included; left edge, top and height
  // stay. SetOuterWidth(285)
  virtual void SetOuterWidth(int width) = 0;
  // Closes the main window, which ends the program (nothing is asked).
  virtual void CloseWindow() = 0;
  // Activates the main window (its activation then comes back to the program
  // as a change of the focused window).
  virtual void Activate() = 0;
};

// The window system's queue of events. A task posted while an event is
// being handled runs after it, as an event of its own: a failure box it
// shows then does not nest inside the event that posted it.
class EventQueue {
 public:
  virtual ~EventQueue() = default;
  virtual void Post(std::function<void()> task) = 0;
};

// A place on the screen, in the window system's own pixels, of a window's
// outer top left corner.
struct ScreenPoint {
  int x = 0;
  int y = 0;
  friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

// AboutBox2, the info dialog. Where it shows is the program's rule: the view
// only centres it, tells where it is and moves it.
class InfoDialogView {
 public:
  virtual ~InfoDialogView() = default;
  virtual bool IsShown() const = 0;
  virtual bool IsMinimised() const = 0;
  // Centres the hidden dialog's outer frame on the screen of the active
  // window (the primary screen without one).
  virtual void Centre() = 0;
  // Where the dialog is (as restored, when it is minimised), and moving it
  // there again.
  virtual ScreenPoint Place() const = 0;
  virtual void MoveTo(ScreenPoint place) = 0;
  // Makes the hidden dialog visible where it is placed.
  virtual void Show() = 0;
  // Brings the minimised dialog back to its place.
  virtual void Restore() = 0;
  // Brings the shown dialog in front of all windows and activates it, with
  // the focus on its OK button.
  virtual void BringToFront() = 0;
  // Hides the dialog; it keeps its controls.
  virtual void Hide() = 0;
  // The caption of Label6: the host name of the maker's web site.
  virtual std::string Label6Caption() const = 0;
  // Hands a web address to the system's browser ("open"), unchecked; the
  // outcome is not looked at. OpenWebAddress("http://www.example.org")
  virtual void OpenWebAddress(const std::string& address) = 0;
};

// StringGrid1, the flux table's control, as the grid model drives it. The
// control draws what GridModel says (its cells, current cell, range, focus
// frame) and lays a single-line cell editor over the current cell when told.
class GridView {
 public:
  virtual ~GridView() = default;
  // Whether the control or its cell editor has the keyboard focus.
  virtual bool HasFocus() const = 0;
  // The model changed what is drawn: draw anew.
  virtual void Repaint() = 0;
  // Shows the scroll bars at `scroll` within `ranges` (page steps included);
  // the control then draws from `scroll`.
  virtual void ShowScroll(const GridScroll& scroll, const ScrollRanges& ranges) = 0;
  // Shows the editor over `where` holding `text` with all of it selected; the
  // focus stays where it is until FocusEditor.
  //   OpenEditor("Cas A", {0, 25, 104, 24})
  virtual void OpenEditor(const std::string& text, const PixelRect& where) = 0;
  virtual void FocusEditor(FocusReason reason) = 0;
  // Hides the editor; when it held its window's focus, the control takes it.
  virtual void CloseEditor() = 0;
  // Replaces the open editor's text (the table was loaded anew).
  virtual void SetEditorText(const std::string& text) = 0;
  // Moves the open editor (the table scrolled or was resized).
  virtual void PlaceEditor(const PixelRect& where) = 0;
  // The current cell's description for screen readers changed:
  //   DescribeCurrentCell("Cas A, 1296 MHz: 1740")
  virtual void DescribeCurrentCell(const std::string& description) = 0;
};

}  // namespace vantiro
