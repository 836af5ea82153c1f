// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/window.h"

#include <commctrl.h>

#include <stdexcept>

#include "app/failure_report.h"

namespace vantiro::win32 {
namespace {

// The handling of one message; a failure is shown and gives result 0.
template <typename Handle>
LRESULT Guarded(FailureBox& failures, Handle&& handle) {
  // Assigned only when the handler returns, so a handler that fails leaves the 0 in place.
  LRESULT result = 0;
  RunReportingFailures([&] { result = handle(); }, failures);
  return result;
}

constexpr UINT_PTR kSubclassId = 1;

}  // namespace

// Detaches the object before destroying the window: the derived parts are already gone here, so
// the messages DestroyWindow sends must reach DefWindowProcW and not HandleMessage. A null handle
// means WM_NCDESTROY has already come, for instance because the parent was destroyed first.
Window::~Window() {
  if (hwnd_ != nullptr) {
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
}

void Window::RegisterClassOnce(const wchar_t* className, UINT style, HBRUSH background, HICON icon,
                               HCURSOR cursor) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof existing;
  // A class already registered under this name is kept as it is; the style, brush, icon and cursor
  // of a later call have no effect.
  if (GetClassInfoExW(instance, className, &existing) != FALSE) return;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.style = style;
  wc.lpfnWndProc = Procedure;
  wc.hInstance = instance;
  wc.hIcon = icon;
  wc.hIconSm = icon;
  wc.hCursor = cursor != nullptr ? cursor : LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = background;
  wc.lpszClassName = className;
  if (RegisterClassExW(&wc) == 0) throw std::runtime_error("RegisterClassExW failed");
}

void Window::Create(DWORD exStyle, const wchar_t* className, const wchar_t* title, DWORD style,
                    const RECT& rect, HWND parent, HMENU menuOrId) {
  // The handle is not taken from the return value: Procedure stores it during WM_NCCREATE, so
  // HandleMessage can already use Handle() while this call runs. If creation fails after that,
  // WM_NCDESTROY sets it back to null, and the test below covers both cases.
  CreateWindowExW(exStyle, className, title, style, rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top, parent, menuOrId, GetModuleHandleW(nullptr), this);
  if (hwnd_ == nullptr) throw std::runtime_error("CreateWindowExW failed");
}

LRESULT Window::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return Default(message, wParam, lParam);
}

LRESULT Window::Default(UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(hwnd_, message, wParam, lParam);
}

LRESULT CALLBACK Window::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  // The object arrives as the last argument of CreateWindowExW. Messages sent before this one,
  // such as WM_GETMINMAXINFO, find no object and get the default handling.
  if (self == nullptr && message == WM_NCCREATE) {
    self = static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  if (self == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
  // The last message of a window; HandleMessage never gets it. Clearing the handle keeps the
  // destructor from destroying the window twice, and the default call must use the parameter
  // because hwnd_ is null by then.
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    self->hwnd_ = nullptr;
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  return Guarded(self->failures_, [&] { return self->HandleMessage(message, wParam, lParam); });
}

SubclassedControl::SubclassedControl(HWND control, FailureBox& failures)
    : failures_(failures), hwnd_(control) {
  // Procedure and id together identify the subclass, so removal must pass the same pair.
  SetWindowSubclass(hwnd_, Procedure, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
}

// Only the subclass is taken off; the control itself lives on.
SubclassedControl::~SubclassedControl() {
  if (hwnd_ != nullptr) RemoveWindowSubclass(hwnd_, Procedure, kSubclassId);
}

LRESULT SubclassedControl::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return Default(message, wParam, lParam);
}

LRESULT SubclassedControl::Default(UINT message, WPARAM wParam, LPARAM lParam) {
  return DefSubclassProc(hwnd_, message, wParam, lParam);
}

LRESULT CALLBACK SubclassedControl::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                              UINT_PTR, DWORD_PTR data) {
  auto* self = reinterpret_cast<SubclassedControl*>(data);
  if (message == WM_NCDESTROY) {
    // The subclass must be off before the control is gone; the null handle then tells the
    // destructor that nothing is left to remove.
    RemoveWindowSubclass(hwnd, Procedure, kSubclassId);
    self->hwnd_ = nullptr;
    return DefSubclassProc(hwnd, message, wParam, lParam);
  }
  return Guarded(self->failures_, [&] { return self->HandleMessage(message, wParam, lParam); });
}

}  // namespace vantiro::win32
