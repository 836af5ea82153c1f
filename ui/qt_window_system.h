// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The Qt program's window system for RunProgram: the application object
// (with its failure box and its net for failures), the two windows and the
// message loop.

#include <memory>
#include <string>

#include "app/start_up.h"
#include "ui/application.h"
#include "ui/qt_event_queue.h"

namespace vantiro::ui {

class TAboutBox2;
class TForm1;

class QtWindowSystem final : public WindowSystem {
 public:
  // Brings Qt up: the application object over argc and argv (Qt's own), the
  // C library's number format back to "C", the desktop file name "vantiro".
  QtWindowSystem(int& argc, char** argv);
  ~QtWindowSystem() override;

  FailureBox& Failures() override;
  void Post(std::function<void()> task) override;
  // QLocale()'s; TForm1 follows its changes.
  std::string DecimalSeparator() override;
  void SetApplicationTitle(const std::string& title) override;
  // Form1; its icon becomes the application's.
  void MakeMainWindow(Program& program) override;
  void MakeInfoDialog(Program& program) override;
  // Shows and activates the main window (without a window manager nobody
  // else would activate it), then runs Qt's event loop.
  int RunMessageLoop() override;
  void DestroyWindows() override;

 private:
  Application application_;
  QtEventQueue events_;
  std::unique_ptr<TForm1> form1_;
  std::unique_ptr<TAboutBox2> aboutBox2_;
};

}  // namespace vantiro::ui
