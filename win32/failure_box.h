// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// ReportFailure's box on Windows: a message box with the stop icon and one
// "OK" button (MessageBoxW, the texts converted from Windows-1252), owned by
// the program's active window, so that it appears on that window's monitor
// and hands the activation back to it when closed. While it is open every
// other window of the program is disabled as well, so no other user action
// can start; a mouse capture in progress is cancelled first.

#include <windows.h>

#include <string>

#include "app/ports.h"

namespace vantiro::win32 {

class Win32FailureBox final : public FailureBox {
 public:
  // The window that owns the box when no window of the program is active.
  void SetFallbackOwner(HWND window) { fallbackOwner_ = window; }

  void Show(const std::string& caption, const std::string& text) override;

 private:
  HWND fallbackOwner_ = nullptr;
};

}  // namespace vantiro::win32
