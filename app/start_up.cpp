// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/start_up.h"

#include "app/failure_report.h"

namespace vantiro {

int RunProgram(WindowSystem& windows) {
  Program program(windows.Failures(), windows);
  program.RegionalSettingsChanged(windows.DecimalSeparator());
  windows.SetApplicationTitle(kApplicationTitle);
  windows.MakeMainWindow(program);
  windows.MakeInfoDialog(program);
  const int exitCode = windows.RunMessageLoop();
  // The windows go while program is still alive, because they detach from it; program itself is
  // destroyed when this function returns.
  windows.DestroyWindows();
  return exitCode;
}

}  // namespace vantiro
