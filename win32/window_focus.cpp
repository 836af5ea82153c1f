// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/window_focus.h"

namespace vantiro::win32 {

// Turns activation changes into reports to the program and remembers whether the main window or
// the dialog was active last, which WindowToActivate reads.
bool WindowFocus::IsOwnTopLevel(HWND window) const {
  return window != nullptr && (window == application_ || window == main_ || window == dialog_);
}

void WindowFocus::Activated(HWND window, bool active, HWND other) {
  if (active) {
    if (window == main_) {
      lastActive_ = main_;
      Report(ProgramWindow::Main);
    } else if (window == dialog_) {
      lastActive_ = dialog_;
      Report(ProgramWindow::InfoDialog);
    } else {
      // lastActive_ stays, so a message box over the dialog still leads back to the dialog.
      Report(ProgramWindow::Other);
    }
    return;
  }
  // Deactivated: a window of ours that takes over reports itself.
  if (IsOwnTopLevel(other)) return;
  // Only windows of the calling thread count as ours.
  const bool ours =
      other != nullptr && GetWindowThreadProcessId(other, nullptr) == GetCurrentThreadId();
  Report(ours ? ProgramWindow::Other : ProgramWindow::None);
}

HWND WindowFocus::WindowToActivate() const {
  // Before any activation both handles can be null and equal, hence the null test.
  if (lastActive_ == dialog_ && dialog_ != nullptr && IsWindowVisible(dialog_)) return dialog_;
  return main_;
}

void WindowFocus::Report(ProgramWindow window) { program_.FocusWindowChanged(window); }

}  // namespace vantiro::win32
