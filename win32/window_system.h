// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The Windows program's window system for RunProgram: Common Controls, the
// regional decimal separator, the edit fields' face, the failure box, the
// application window that holds the task-bar entry, the two windows and the
// message loop.
//
// The message loop hands each message to the dialog keys of the window it
// belongs to (IsDialogMessageW: Tab and Shift+Tab between the controls,
// Enter and Esc in the info dialog) and dispatches all others; failures in
// the handling of any message are shown by each window's failure net.

#include <windows.h>

#include <memory>
#include <string>

#include "app/start_up.h"
#include "win32/failure_box.h"
#include "win32/field_face.h"
#include "win32/posted_tasks.h"

namespace vantiro::win32 {

class ApplicationWindow;
class TAboutBox2;
class TForm1;
class WindowFocus;

class Win32WindowSystem final : public WindowSystem {
 public:
  // `showCommand`: how the program was asked to show its window (WinMain's).
  explicit Win32WindowSystem(int showCommand);
  ~Win32WindowSystem() override;

  FailureBox& Failures() override;
  void Post(std::function<void()> task) override;
  // LOCALE_USER_DEFAULT's; TForm1 follows its changes (WM_SETTINGCHANGE).
  std::string DecimalSeparator() override;
  // The task-bar entry's title.
  void SetApplicationTitle(const std::string& title) override;
  void MakeMainWindow(Program& program) override;
  void MakeInfoDialog(Program& program) override;
  // Shows the task-bar entry and the main window, then dispatches messages
  // until the main window has been destroyed; gives its exit code (0).
  int RunMessageLoop() override;
  void DestroyWindows() override;

 private:
  bool IsDialogKey(MSG& message) const;

  int showCommand_;
  FieldFace fieldFace_;
  Win32FailureBox failures_;
  std::unique_ptr<PostedTasks> posted_;
  std::unique_ptr<WindowFocus> focus_;
  std::unique_ptr<ApplicationWindow> application_;
  std::unique_ptr<TForm1> form1_;
  std::unique_ptr<TAboutBox2> aboutBox2_;
  std::wstring title_;
};

}  // namespace vantiro::win32
