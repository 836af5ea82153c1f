// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's entry and exit over a window system, in this order:
//   1. the window system is up (the toolkit's own start, before RunProgram);
//   2. the Program is made, which gives the AntennaState its start values
//      before any window exists, and takes the regional settings' decimal
//      separator;
//   3. the application title is set to "Vantiro";
//   4. the main window Form1 is made, hidden; being the first window made it
//      is the main window;
//   5. the info dialog AboutBox2 is made, hidden;
//   6. the message loop runs: it first shows the main window (maximised or
//      minimised when the program was started so), whose activation runs
//      FormActivate before the user can act, and ends when the main window
//      has closed, by "&Quit" or any other way;
//   7. the windows are destroyed, then the Program; nothing is asked and
//      nothing saved on the way.
// RunProgram gives the message loop's exit code, 0 after the main window
// closed.
//
// Example: a window system whose loop returns at once gives the calls
// DecimalSeparator, SetApplicationTitle("Vantiro"), MakeMainWindow, MakeInfoDialog,
// RunMessageLoop, DestroyWindows, and RunProgram returns the loop's code.

#include <string>

#include "app/ports.h"
#include "app/program.h"

namespace vantiro {

// A window system is also the program's event queue (EventQueue::Post).
class WindowSystem : public EventQueue {
 public:
  // The box that shows the program's failures; lives as long as the window system.
  virtual FailureBox& Failures() = 0;
  // The decimal separator of the user's regional settings as Windows-1252
  // text, "" for one that Windows-1252 lacks. The window system tells the
  // program of later changes itself (Program::RegionalSettingsChanged).
  virtual std::string DecimalSeparator() = 0;
  // The name of the running program in the task bar and the window switcher.
  virtual void SetApplicationTitle(const std::string& title) = 0;
  // Make a window, hidden, and attach it to the program.
  virtual void MakeMainWindow(Program& program) = 0;
  virtual void MakeInfoDialog(Program& program) = 0;
  // Shows the main window, then dispatches events until it has closed.
  virtual int RunMessageLoop() = 0;
  // Destroys both windows; they detach from the program.
  virtual void DestroyWindows() = 0;
};

int RunProgram(WindowSystem& windows);

}  // namespace vantiro
