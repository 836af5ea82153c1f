// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// AboutBox2 on Windows: the info dialog, a view of the Program
// (InfoDialogView), made from the design with plain Win32 controls: a fixed
// dialog frame with a close box and no icon; Panel1, a small control drawn
// with an etched edge (a 1-pixel sunken outer and a 1-pixel raised inner
// bevel) that holds the photograph (a control that stretches the decoded
// JPEG over its box) and the labels (STATIC); the link Label6 in blue with a
// pointing hand; OKButton, the default push button (IDOK) with a green
// check-mark glyph at its left (made at the first showing).
//
// Made once, hidden, owned by the application window; Info1Click shows it
// modeless, in front and active with the focus on OK, centred on the
// monitor of the program's active window the first time and later where it
// was left. OK, Enter anywhere in it, Space on OK, the close box and Alt+F4
// run OKButtonClick, which hides it; Esc does nothing; a click on Label6 runs
// Label6Click, whose address goes to the shell ("open"). The photograph is
// decoded when it is first drawn.

#include <windows.h>

#include <commctrl.h>  // after windows.h

#include <memory>
#include <string>
#include <vector>

#include "app/ports.h"
#include "app/program.h"
#include "app/window_design.h"
#include "win32/application_window.h"
#include "win32/dpi.h"
#include "win32/fonts.h"
#include "win32/window.h"
#include "win32/window_focus.h"

namespace vantiro::win32 {

class TAboutBox2 final : public Window, private InfoDialogView {
 public:
  // The dialog, hidden, attached to `program` (which must outlive it) until
  // it is destroyed.
  TAboutBox2(Program& program, FailureBox& failures, WindowFocus& focus,
             ApplicationWindow& application);
  ~TAboutBox2() override;

 private:
  class Panel;
  class Photograph;
  class LinkLabel;

  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  // InfoDialogView. Centre: on the monitor of the main window; the first
  // time also makes the controls, at that monitor's density. Place and
  // MoveTo: the restored place (WINDOWPLACEMENT).
  bool IsShown() const override;
  bool IsMinimised() const override;
  void Centre() override;
  ScreenPoint Place() const override;
  void MoveTo(ScreenPoint place) override;
  void Show() override;
  void Restore() override;
  void BringToFront() override;
  void Hide() override;
  std::string Label6Caption() const override;
  void OpenWebAddress(const std::string& address) override;

  // The controls, made when the dialog is first shown.
  void MakeControls();
  void SizeFrame();
  void LayOut();
  void MakeGlyph();
  HFONT FontOf(design::InfoLook look) const;

  struct Placed {
    HWND control;
    design::Rect rect;  // for a label, the width is its text's
    design::InfoLook look;
    bool label;
  };

  Program& program_;
  WindowFocus& focus_;
  Dpi dpi_;
  std::unique_ptr<FontSet> fonts_;
  std::unique_ptr<Panel> panel_;
  std::unique_ptr<Photograph> photograph_;
  std::unique_ptr<LinkLabel> label6_;
  std::vector<Placed> placed_;
  HWND okButton_ = nullptr;
  HIMAGELIST glyph_ = nullptr;
};

}  // namespace vantiro::win32
