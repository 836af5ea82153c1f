// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/window_system.h"

#include <commctrl.h>

#include <stdexcept>
#include <utility>

#include "win32/about_box.h"
#include "win32/application_window.h"
#include "win32/decimal_mark.h"
#include "win32/main_window.h"
#include "win32/text_1252.h"
#include "win32/window_focus.h"

namespace vantiro::win32 {

// Builds the program's windows, runs their message loop and tears them down again. MakeMainWindow
// has to run before MakeInfoDialog and RunMessageLoop, since both use the objects it creates. The
// windows are built around the same failure box and focus object, so those must outlive them.
Win32WindowSystem::Win32WindowSystem(int showCommand) : showCommand_(showCommand) {
  INITCOMMONCONTROLSEX controls{};
  controls.dwSize = sizeof controls;
  controls.dwICC = ICC_STANDARD_CLASSES | ICC_BAR_CLASSES;
  InitCommonControlsEx(&controls);
  posted_ = std::make_unique<PostedTasks>(failures_);
}

Win32WindowSystem::~Win32WindowSystem() { DestroyWindows(); }

FailureBox& Win32WindowSystem::Failures() { return failures_; }

void Win32WindowSystem::Post(std::function<void()> task) { posted_->Post(std::move(task)); }

std::string Win32WindowSystem::DecimalSeparator() { return RegionalDecimalSeparator(); }

void Win32WindowSystem::SetApplicationTitle(const std::string& title) {
  // Kept as well as applied, so a title set before the application window exists is picked up by
  // MakeMainWindow.
  title_ = Widen(title);
  if (application_ != nullptr) application_->SetTitle(title_);
}

void Win32WindowSystem::MakeMainWindow(Program& program) {
  focus_ = std::make_unique<WindowFocus>(program);
  application_ = std::make_unique<ApplicationWindow>(failures_, *focus_);
  application_->SetTitle(title_);
  form1_ = std::make_unique<TForm1>(program, failures_, *focus_, *application_);
  failures_.SetFallbackOwner(form1_->Handle());
}

void Win32WindowSystem::MakeInfoDialog(Program& program) {
  if (focus_ == nullptr) throw std::logic_error("the main window comes first");
  aboutBox2_ = std::make_unique<TAboutBox2>(program, failures_, *focus_, *application_);
}

bool Win32WindowSystem::IsDialogKey(MSG& message) const {
  for (const Window* window :
       {static_cast<const Window*>(form1_.get()), static_cast<const Window*>(aboutBox2_.get())}) {
    // A thread message has a null hwnd, which would equal a null handle and be mistaken for this
    // window's.
    if (window == nullptr || window->Handle() == nullptr) continue;
    const HWND top = window->Handle();
    if (message.hwnd == top || IsChild(top, message.hwnd)) {
      // True means the message has already been processed, so the loop must not translate or
      // dispatch it again.
      return IsDialogMessageW(top, &message) != FALSE;
    }
  }
  return false;
}

int Win32WindowSystem::RunMessageLoop() {
  application_->ShowEntry();
  form1_->ShowFirst(showCommand_);
  MSG message{};
  for (;;) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got == 0) return static_cast<int>(message.wParam);
    // GetMessageW gives -1 on error, so a plain truth test would dispatch a message that was never
    // retrieved.
    if (got == -1) return 0;
    if (IsDialogKey(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

void Win32WindowSystem::DestroyWindows() {
  failures_.SetFallbackOwner(nullptr);
  // Reverse order of creation, as the windows were given references to application_ and focus_.
  // Resetting an empty pointer does nothing, so the destructor can repeat an earlier call.
  aboutBox2_.reset();
  form1_.reset();
  application_.reset();
  focus_.reset();
}

}  // namespace vantiro::win32
