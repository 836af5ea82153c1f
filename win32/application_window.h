// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The running program's one task-bar entry. Windows gives a task-bar button
// (and a place in the window switcher) to each visible top-level window that
// has no owner, titled with that window's caption; the program's entry must
// bear the application title "Vantiro", not the main window's caption. So
// this window, titled "Vantiro" and with the program's icon, owns both of the
// program's windows: it is shown with no size at all, and so has the entry
// while being invisible, and the windows it owns have none. It passes on
// what the entry is used for:
//   - choosing the entry (or the switcher's item) activates the info dialog
//     when it had the focus last and is still shown, else the main window;
//   - minimising the main window minimises this window, which hides the
//     windows it owns; restoring the entry shows them again;
//   - the entry's close command closes the main window (saving nothing).

#include <windows.h>

#include <string>

#include "win32/window.h"
#include "win32/window_focus.h"

namespace vantiro::win32 {

class ApplicationWindow final : public Window {
 public:
  // Made hidden, without a title.
  ApplicationWindow(FailureBox& failures, WindowFocus& focus);

  void SetTitle(const std::wstring& title);
  // Shows it (at no size): the task-bar entry appears.
  void ShowEntry();
  void Minimize();

 private:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void PassActivationOn();

  WindowFocus& focus_;
};

}  // namespace vantiro::win32
