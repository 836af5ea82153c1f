// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows program's entry: the program's start-up, message loop and end
// (RunProgram) over the Win32 windows.

#include <windows.h>

#include <exception>

#include "app/start_up.h"
#include "win32/text_1252.h"
#include "win32/window_system.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int showCommand) {
  try {
    vantiro::win32::Win32WindowSystem windows(showCommand);
    return vantiro::RunProgram(windows);
  } catch (const std::exception& failure) {
    // The windows could not be made: say so, as far as a message box can.
    MessageBoxW(nullptr, vantiro::win32::FromUtf8(failure.what()).c_str(), L"Vantiro",
                MB_OK | MB_ICONSTOP);
    return 1;
  }
}
