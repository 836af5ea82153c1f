// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Tells the program which of its windows has the keyboard focus whenever one
// of its top-level windows is activated or deactivated (WM_ACTIVATE): the
// main window, the info dialog, another window of the program (the task-bar
// entry's owner, a message box) or none (another application has it). The
// program itself posts FormActivate when this activates the main window.

#include <windows.h>

#include "app/program.h"

namespace vantiro::win32 {

class WindowFocus {
 public:
  explicit WindowFocus(Program& program) : program_(program) {}

  void SetApplicationWindow(HWND window) { application_ = window; }
  void SetMainWindow(HWND window) { main_ = window; }
  void SetInfoDialog(HWND window) { dialog_ = window; }

  // WM_ACTIVATE of a top-level window of the program: `window` became active
  // or inactive; `other` is the window on the other side of the change (may
  // be null).
  void Activated(HWND window, bool active, HWND other);

  // The window the activation goes to when the task-bar entry is chosen:
  // the info dialog when it had the focus last and is still shown, else the
  // main window.
  HWND WindowToActivate() const;
  HWND MainWindow() const { return main_; }

 private:
  bool IsOwnTopLevel(HWND window) const;
  void Report(ProgramWindow window);

  Program& program_;
  HWND application_ = nullptr;
  HWND main_ = nullptr;
  HWND dialog_ = nullptr;
  HWND lastActive_ = nullptr;
};

}  // namespace vantiro::win32
