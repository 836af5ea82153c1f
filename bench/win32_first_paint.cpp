// SPDX-License-Identifier: GPL-3.0-or-later
// The stopwatch of bench/win32-startup, run under Wine: starts a program and
// measures the wall time until its window's first paint is on the screen.
// (Wine tells no other process's CPU time: GetProcessTimes of a child gives
// figures that only grow from run to run.)
//
//   win32_first_paint PAIRS VANTIRO.EXE    pairs of runs, Vantiro and a bare
//                                          window taking turns; prints each
//                                          pair and the medians
//   win32_first_paint --bare               the bare window itself
//
// The first paint is seen on the screen (the X server): for Vantiro, two
// adjacent pixels inside the flux table's first body cell turn to the window
// colour, which only the table's own painting puts there; for the bare
// window, a white window of Form1's size at Form1's place, two pixels of its
// client area. Before that the screen shows the X server's root pattern,
// whose neighbouring pixels are never both white.

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "win32/control_ids.h"

namespace {

constexpr wchar_t kBareClass[] = L"BareWindow";

double Now() {
  LARGE_INTEGER counter, frequency;
  QueryPerformanceCounter(&counter);
  QueryPerformanceFrequency(&frequency);
  return 1000.0 * static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// The screen point to watch in a window of the program, or false while it
// has none.
bool WatchPoint(DWORD process, bool bare, POINT& point) {
  struct Search {
    DWORD process;
    const wchar_t* className;
    HWND found;
  } search{process, bare ? kBareClass : vantiro::win32::kMainWindowClass, nullptr};
  EnumWindows(
      [](HWND window, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        wchar_t name[32] = {};
        GetClassNameW(window, name, 32);
        if (owner == s->process && std::wstring(name) == s->className) s->found = window;
        return s->found == nullptr;
      },
      reinterpret_cast<LPARAM>(&search));
  if (search.found == nullptr || !IsWindowVisible(search.found)) return false;
  HWND area = bare ? search.found : GetDlgItem(search.found, vantiro::win32::kStringGrid1Id);
  if (area == nullptr) return false;
  point = bare ? POINT{100, 100} : POINT{160, 30};  // inside the cell of column 1, row 1
  return ClientToScreen(area, &point) != FALSE;
}

bool Painted(HDC screen, POINT p) {
  const COLORREF window = GetSysColor(COLOR_WINDOW);
  return GetPixel(screen, p.x, p.y) == window && GetPixel(screen, p.x + 1, p.y) == window;
}

// Starts `commandLine`, waits for its first paint, ends it; the wall time in
// milliseconds.
double Measure(std::wstring commandLine, bool bare) {
  HDC screen = GetDC(nullptr);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  const double start = Now();
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &info)) {
    std::fprintf(stderr, "cannot start %ls\n", commandLine.c_str());
    std::exit(1);
  }
  double wallMs = -1;
  POINT point{};
  bool found = false;
  while (Now() - start < 30000) {
    if (!found) found = WatchPoint(info.dwProcessId, bare, point);
    if (found && Painted(screen, point)) {
      wallMs = Now() - start;
      break;
    }
    Sleep(1);
  }
  TerminateProcess(info.hProcess, 0);
  WaitForSingleObject(info.hProcess, 10000);
  CloseHandle(info.hProcess);
  CloseHandle(info.hThread);
  ReleaseDC(nullptr, screen);
  if (wallMs < 0) {
    std::fprintf(stderr, "no first paint of %ls\n", commandLine.c_str());
    std::exit(1);
  }
  return wallMs;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

int BareWindow() {
  WNDCLASSW wc{};
  wc.lpfnWndProc = [](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
    if (m == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcW(w, m, wp, lp);
  };
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = kBareClass;
  RegisterClassW(&wc);
  HWND window = CreateWindowExW(0, kBareClass, L"bare", WS_OVERLAPPEDWINDOW, 234, 135, 737, 331,
                                nullptr, nullptr, wc.hInstance, nullptr);
  ShowWindow(window, SW_SHOWNORMAL);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc == 2 && std::wstring(argv[1]) == L"--bare") return BareWindow();
  if (argc != 3) {
    std::fprintf(stderr, "usage: win32_first_paint PAIRS VANTIRO.EXE | --bare\n");
    return 2;
  }
  const int pairs = std::max(1, _wtoi(argv[1]));
  wchar_t self[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  const std::wstring vantiro = L"\"" + std::wstring(argv[2]) + L"\"";
  const std::wstring bareWindow = L"\"" + std::wstring(self) + L"\" --bare";

  Measure(vantiro, false);  // warm the caches
  Measure(bareWindow, true);
  std::printf("%5s %12s %12s\n", "pair", "vantiro/ms", "bare/ms");
  std::vector<double> vantiroMs, bareMs, ratio;
  for (int i = 1; i <= pairs; ++i) {
    double x, y;
    if (i % 2) {
      x = Measure(vantiro, false);
      y = Measure(bareWindow, true);
    } else {
      y = Measure(bareWindow, true);
      x = Measure(vantiro, false);
    }
    std::printf("%5d %12.1f %12.1f\n", i, x, y);
    vantiroMs.push_back(x);
    bareMs.push_back(y);
    ratio.push_back(x / y);
  }
  std::printf("%5s %12.1f %12.1f   ratio %.2f\n", "median", Median(vantiroMs), Median(bareMs),
              Median(ratio));
  return 0;
}
