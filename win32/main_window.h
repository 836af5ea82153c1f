// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Form1 on Windows: the program's one working window, a view of the Program
// made from the design (app/window_design.h) with plain Win32 controls:
//   Edit1 ... Edit7   EDIT with a sunken edge, ES_READONLY where designed,
//                     EM_LIMITTEXT for Edit1's typing limit; each subclassed
//                     so that typed characters reach Program::KeyPress first
//                     (KeyField)
//   the labels        STATIC, SS_NOPREFIX, sized to their text; each naming
//                     label right before its control (screen readers name a
//                     field by the label before it)
//   RadioButton1, 2   BUTTON, BS_AUTORADIOBUTTON, no caption; one group
//                     (WS_GROUP on the first), only the checked one a tab stop
//   StringGrid1       the custom control over the program's GridModel
//   MainMenu1         a menu bar of three commands without sub-menus
//   the hints         one tooltip control for Edit6, Edit2, Edit3 and the grid
// Every control uses the "System" face at 13 pixels, but the edit fields' text
// is in the narrow face of design::kFieldFont. The controls are made in
// tab order, which is also the order in which the dialog keys (Tab, Shift+Tab,
// the arrows in the radio group; IsDialogMessage in the message loop) move
// the focus.
//
// Places and sizes are the design's pixels scaled to the density of the
// window's monitor, scaled anew when it moves to another (WM_DPICHANGED). At
// start the window stands at the design's place unless that would put it
// partly off the monitor's work area; then it is moved in. Controls never
// move when the user resizes the window.
//
// Each event goes to its entry of the Program: typed characters
// (KeyField), the grid's input (StringGrid), the menu commands, the
// activation (WM_ACTIVATE, WindowFocus; FormActivate when posted). On
// deactivation the focused control is kept and gets the focus back on the
// next activation; the first activation focuses Edit6. The minimise box
// minimises the application window, which owns this one and holds the
// program's task-bar entry. Closing the window by any means but "&Quit"
// saves nothing; its end ends the message loop. WM_SETTINGCHANGE re-reads
// the decimal mark.

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "app/ports.h"
#include "app/program.h"
#include "app/window_design.h"
#include "win32/application_window.h"
#include "win32/control_fields.h"
#include "win32/dpi.h"
#include "win32/fonts.h"
#include "win32/key_field.h"
#include "win32/string_grid.h"
#include "win32/window.h"
#include "win32/window_focus.h"

namespace vantiro::win32 {

class TForm1 final : public Window, private MainWindowView {
 public:
  // The window, hidden and owned by `application`, attached to `program`
  // (which must outlive it) until it is destroyed.
  TForm1(Program& program, FailureBox& failures, WindowFocus& focus,
         ApplicationWindow& application);
  ~TForm1() override;

  // Shows the window the first time, as the program was asked to start
  // (WinMain's show command): maximised for SW_SHOWMAXIMIZED, minimised for
  // SW_SHOWMINNOACTIVE, else as designed; then it is activated.
  void ShowFirst(int showCommand);

 private:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  // MainWindowView.
  void SetCaption(const std::string& caption) override;
  void ShowTable(bool shown) override;
  void SetOuterWidth(int width) override;
  void CloseWindow() override;
  void Activate() override;

  // The controls' kinds of text: plain (no text of its own), a label sized
  // to its text, an edit field.
  enum class Look { Plain, Label, Field };

  HMENU MakeMenu();
  void MakeControls();
  // A control at its place, scaled, in its font.
  HWND MakeControl(DWORD exStyle, const wchar_t* className, const std::wstring& text, DWORD style,
                   const design::Rect& rect, int id, Look look);
  HFONT FontOf(Look look) const;
  void AddHint(HWND control, std::string_view hint);
  void LayOut();
  void FitLabel(HWND label);
  void UpdateRadioTabStops();
  void Activated(WPARAM wParam, LPARAM lParam);

  struct Placed {
    HWND control;
    design::Rect rect;  // for a label, the width is its text's
    Look look;
  };

  Program& program_;
  WindowFocus& focus_;
  ApplicationWindow& application_;
  Dpi dpi_;
  std::unique_ptr<FontSet> fonts_;
  std::vector<Placed> placed_;
  std::vector<std::unique_ptr<KeyField>> keyFields_;
  std::unique_ptr<StringGrid> grid_;
  std::unique_ptr<ControlFields> fields_;
  HWND tooltip_ = nullptr;
  HWND firstControl_ = nullptr;
  HWND radioButton1_ = nullptr;
  HWND radioButton2_ = nullptr;
  HWND focusWhenDeactivated_ = nullptr;
};

}  // namespace vantiro::win32
