// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The base of the program's own windows and of the system controls it
// subclasses: one C++ object per window, its messages handled by a virtual
// member, and every failure that escapes the handling of a message shown by
// the program's failure box (RunReportingFailures) instead of unwinding
// through Windows; the message then counts as handled with result 0.

#include <windows.h>

#include "app/ports.h"

namespace vantiro::win32 {

class Window {
 public:
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  // Destroys the window if it still exists.
  virtual ~Window();

  HWND Handle() const { return hwnd_; }

 protected:
  explicit Window(FailureBox& failures) : failures_(failures) {}

  // Registers a window class of this procedure once per process.
  static void RegisterClassOnce(const wchar_t* className, UINT style, HBRUSH background,
                                HICON icon = nullptr, HCURSOR cursor = nullptr);
  // Makes the window; the object must live as long as the window. Throws
  // std::runtime_error when Windows cannot make it.
  void Create(DWORD exStyle, const wchar_t* className, const wchar_t* title, DWORD style,
              const RECT& rect, HWND parent, HMENU menuOrId);

  virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam);

  FailureBox& failures_;

 private:
  static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  HWND hwnd_ = nullptr;
};

// A system control (EDIT, STATIC, ...) whose messages pass through
// HandleMessage first; Default hands them on to the control.
class SubclassedControl {
 public:
  SubclassedControl(const SubclassedControl&) = delete;
  SubclassedControl& operator=(const SubclassedControl&) = delete;
  virtual ~SubclassedControl();

  HWND Handle() const { return hwnd_; }

 protected:
  SubclassedControl(HWND control, FailureBox& failures);

  virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam);

  FailureBox& failures_;

 private:
  static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                    UINT_PTR id, DWORD_PTR self);

  HWND hwnd_;
};

}  // namespace vantiro::win32
