// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/application_window.h"

#include "win32/control_ids.h"

namespace vantiro::win32 {

ApplicationWindow::ApplicationWindow(FailureBox& failures, WindowFocus& focus)
    : Window(failures), focus_(focus) {
  const HICON icon = LoadIconW(GetModuleHandleW(nullptr), L"MAINICON");
  RegisterClassOnce(kApplicationClass, 0, nullptr, icon);
  // A captioned popup of no size in the middle of the screen: Windows lists
  // it with its caption and icon, but there is nothing of it to see.
  const int x = GetSystemMetrics(SM_CXSCREEN) / 2;
  const int y = GetSystemMetrics(SM_CYSCREEN) / 2;
  Create(0, kApplicationClass, L"",
         WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX, {x, y, x, y},
         nullptr, nullptr);
  focus_.SetApplicationWindow(Handle());
}

void ApplicationWindow::SetTitle(const std::wstring& title) {
  SetWindowTextW(Handle(), title.c_str());
}

void ApplicationWindow::ShowEntry() {
  SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void ApplicationWindow::Minimize() { ShowWindow(Handle(), SW_MINIMIZE); }

void ApplicationWindow::PassActivationOn() {
  // Whoever chose the entry means the program's working window.
  if (IsIconic(Handle())) return;
  const HWND target = focus_.WindowToActivate();
  if (target != nullptr && IsWindowVisible(target) && IsWindowEnabled(target)) {
    SetActiveWindow(target);
  }
}

LRESULT ApplicationWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ACTIVATE:
      focus_.Activated(Handle(), LOWORD(wParam) != WA_INACTIVE, reinterpret_cast<HWND>(lParam));
      return 0;  // takes no focus of its own
    case WM_SETFOCUS:
      PassActivationOn();
      return 0;
    case WM_SYSCOMMAND: {
      const LRESULT result = Default(message, wParam, lParam);
      if ((wParam & 0xFFF0) == SC_RESTORE) PassActivationOn();
      return result;
    }
    case WM_CLOSE:
      if (HWND main = focus_.MainWindow()) PostMessageW(main, WM_CLOSE, 0, 0);
      return 0;
    default:
      return Default(message, wParam, lParam);
  }
}

}  // namespace vantiro::win32
