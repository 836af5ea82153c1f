// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/failure_box.h"

#include <vector>

#include "win32/text_1252.h"

namespace vantiro::win32 {
namespace {

// Shows an error message box during which the thread's other visible windows take no input. Show
// picks the box's owner, has DisableOne called for each top-level window of the thread, and runs
// the box; DisableOne notes in the shared Disabling which windows it disabled, and Show enables
// just those again afterwards.
struct Disabling {
  HWND owner;
  std::vector<HWND> windows;
};

BOOL CALLBACK DisableOne(HWND window, LPARAM data) {
  auto* disabling = reinterpret_cast<Disabling*>(data);
  // The owner is left to MessageBoxW, which disables and enables it itself. A window that was
  // already disabled is not recorded, so it stays disabled afterwards.
  if (window != disabling->owner && IsWindowVisible(window) && IsWindowEnabled(window)) {
    EnableWindow(window, FALSE);
    disabling->windows.push_back(window);
  }
  return TRUE;
}

}  // namespace

void Win32FailureBox::Show(const std::string& caption, const std::string& text) {
  // A press or drag in progress ends here.
  if (HWND capture = GetCapture()) {
    SendMessageW(capture, WM_CANCELMODE, 0, 0);
    ReleaseCapture();
  }

  HWND owner = GetActiveWindow();  // of this thread; null when another program is active
  if (owner == nullptr || !IsWindowVisible(owner)) owner = fallbackOwner_;

  Disabling disabling{owner, {}};
  EnumThreadWindows(GetCurrentThreadId(), DisableOne, reinterpret_cast<LPARAM>(&disabling));
  MessageBoxW(owner, Widen(text).c_str(), Widen(caption).c_str(), MB_OK | MB_ICONSTOP);
  for (HWND window : disabling.windows) {
    // The box runs a message loop, in which a recorded window may have been destroyed.
    if (IsWindow(window)) EnableWindow(window, TRUE);
  }
}

}  // namespace vantiro::win32
