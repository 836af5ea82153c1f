// SPDX-License-Identifier: GPL-3.0-or-later
// The stopwatch of bench/win32-startup, run under Wine: starts a program and
// measures the wall time until its window's first paint is on the screen.
// (Wine tells no other process's CPU time: GetProcessTimes of a child gives
// figures that only grow from run to run.)
//
//   win32_first_paint PAIRS VANTIRO.EXE    pairs of runs, Vantiro and the
//                                          plain window taking turns; prints
//                                          each pair, then median, least and
//                                          largest of each column and of the
//                                          pairs' ratios
//   win32_first_paint --plain              the plain window itself
//
// The plain window is the yardstick: a Win32 window of our own with the
// same kind and number of controls as Form1 and nothing behind them (a menu
// of three, 13 labels in "System", 7 edit fields, 2 radio buttons, a text
// grid of 6 x 15 cells filled from rausch.txt with a scroll bar, one tooltip
// control for four hints; Common Controls 6 by this program's manifest), at
// Form1's place and size. What Vantiro takes beyond it is its own.
//
// The first paint is seen on the screen (the X server): two adjacent pixels
// inside the grid's first body cell, between its text and the next cell,
// turn to the window colour, which only the grid's own painting puts there.
// Before that the screen shows the X server's root pattern, whose
// neighbouring pixels are never both white.

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "win32/control_ids.h"

namespace {

constexpr wchar_t kPlainClass[] = L"PlainWindow";
constexpr wchar_t kPlainGridClass[] = L"PlainGrid";

double Now() {
  LARGE_INTEGER counter, frequency;
  QueryPerformanceCounter(&counter);
  QueryPerformanceFrequency(&frequency);
  return 1000.0 * static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// The screen point to watch in a window of the program, or false while it
// has none.
bool WatchPoint(DWORD process, bool plain, POINT& point) {
  struct Search {
    DWORD process;
    const wchar_t* className;
    HWND found;
  } search{process, plain ? kPlainClass : vantiro::win32::kMainWindowClass, nullptr};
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
  HWND grid = GetDlgItem(search.found, vantiro::win32::kStringGrid1Id);
  if (grid == nullptr) return false;
  point = POINT{160, 30};  // inside the cell of column 1, row 1, right of its text
  return ClientToScreen(grid, &point) != FALSE;
}

bool Painted(HDC screen, POINT p) {
  const COLORREF window = GetSysColor(COLOR_WINDOW);
  return GetPixel(screen, p.x, p.y) == window && GetPixel(screen, p.x + 1, p.y) == window;
}

// Starts `commandLine`, waits for its first paint, ends it; the wall time in
// milliseconds.
double Measure(std::wstring commandLine, bool plain) {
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
    if (!found) found = WatchPoint(info.dwProcessId, plain, point);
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

// The plain window's grid: 6 x 15 cells with lines between them, the header
// row in the button face, the texts of rausch.txt.
std::vector<std::wstring> gridCells;

LRESULT CALLBACK PlainGrid(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_PAINT) return DefWindowProcW(window, message, wParam, lParam);
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  SelectObject(dc, reinterpret_cast<HFONT>(GetWindowLongPtrW(window, GWLP_USERDATA)));
  SetBkMode(dc, TRANSPARENT);
  HPEN line = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
  const HGDIOBJ oldPen = SelectObject(dc, line);
  constexpr int widths[] = {104, 63, 64, 64, 64, 64};
  for (int row = 0, top = 0; row < 15; ++row, top += 25) {
    for (int column = 0, left = 0; column < 6; left += widths[column] + 1, ++column) {
      RECT cell{left, top, left + widths[column], top + 24};
      FillRect(dc, &cell, GetSysColorBrush(row == 0 ? COLOR_BTNFACE : COLOR_WINDOW));
      const std::size_t i = static_cast<std::size_t>(row * 6 + column);
      if (i < gridCells.size()) {
        RECT text = cell;
        text.left += 2;
        DrawTextW(dc, gridCells[i].c_str(), static_cast<int>(gridCells[i].size()), &text,
                  DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
      }
      MoveToEx(dc, cell.right, top, nullptr);
      LineTo(dc, cell.right, top + 25);
      MoveToEx(dc, left, cell.bottom, nullptr);
      LineTo(dc, cell.right + 1, cell.bottom);
    }
  }
  SelectObject(dc, oldPen);
  DeleteObject(line);
  EndPaint(window, &ps);
  return 0;
}

int PlainWindow() {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  // The table file of the working folder, one cell per line.
  if (FILE* file = _wfopen(L"rausch.txt", L"rb")) {
    char line[256];
    while (std::fgets(line, sizeof line, file) != nullptr && gridCells.size() < 90) {
      std::string text(line);
      while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
      wchar_t wide[256] = {};
      MultiByteToWideChar(1252, 0, text.c_str(), -1, wide, 256);
      gridCells.emplace_back(wide);
    }
    std::fclose(file);
  }

  WNDCLASSW wc{};
  wc.lpfnWndProc = [](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
    if (m == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcW(w, m, wp, lp);
  };
  wc.hInstance = instance;
  wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = kPlainClass;
  RegisterClassW(&wc);
  wc.lpfnWndProc = PlainGrid;
  wc.hbrBackground = nullptr;
  wc.lpszClassName = kPlainGridClass;
  RegisterClassW(&wc);

  HMENU menu = CreateMenu();
  for (const wchar_t* item : {L"&Quit", L"&Strahlenfluss", L"&Info"}) {
    AppendMenuW(menu, MF_STRING, 0, item);
  }
  HWND window =
      CreateWindowExW(0, kPlainClass, L"TSYS  by Orvel", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 234,
                      135, 737, 331, nullptr, menu, instance, nullptr);
  LOGFONTW description{};
  description.lfHeight = -13;
  description.lfCharSet = ANSI_CHARSET;
  wcscpy(description.lfFaceName, L"System");
  const HFONT font = CreateFontIndirectW(&description);
  const auto make = [&](DWORD exStyle, const wchar_t* className, const wchar_t* text, DWORD style,
                        int left, int top, int width, int height, int id = 0) {
    HWND control = CreateWindowExW(
        exStyle, className, text, WS_CHILD | style, left, top, width, height, window,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return control;
  };
  HWND tooltip =
      CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                      WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                      CW_USEDEFAULT, CW_USEDEFAULT, window, nullptr, instance, nullptr);
  const auto hint = [&](HWND control, const wchar_t* text) {
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = window;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = const_cast<wchar_t*>(text);
    SendMessageW(tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  };
  struct Label {
    const wchar_t* text;
    int left, top, width;
    bool visible;
  };
  const Label labels[] = {{L"Antennendurchmesser", 8, 16, 145, true},
                          {L"Antennenfl\u00e4che m\u00b2", 40, 40, 119, true},
                          {L"Flu\u00df in  Jy", 80, 64, 67, true},
                          {L"Antennentemperatur TA", 0, 88, 150, true},
                          {L"Signalanstieg in dB", 24, 112, 127, true},
                          {L"TSYS in K", 88, 136, 65, true},
                          {L"QRG in Meter", 64, 160, 87, true},
                          {L"Gewinn in dB", 64, 184, 86, true},
                          {L"\u00d6ffnungswinkel -3 dB ", 8, 208, 141, true},
                          {L"Label12", 168, 184, 52, true},
                          {L"Label13", 168, 208, 52, true},
                          {L"Label1", 344, 256, 44, false},
                          {L"Label6", 288, 256, 44, false}};
  for (const Label& l : labels) {
    make(0, L"STATIC", l.text, (l.visible ? WS_VISIBLE : 0) | SS_LEFT | SS_NOPREFIX, l.left, l.top,
         l.width, 16);
  }
  const wchar_t* fields[] = {L"9", L" ", L"327000", L"4609", L"2", L"150", L"Edit7"};
  for (int i = 0; i < 7; ++i) {
    HWND edit = make(WS_EX_CLIENTEDGE, L"EDIT", fields[i],
                     WS_VISIBLE | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL, 168, 8 + 24 * i, 73, 24);
    if (i < 3) hint(edit, L"hint");
  }
  make(0, L"BUTTON", L"", WS_VISIBLE | BS_AUTORADIOBUTTON | WS_GROUP, 248, 112, 17, 17);
  HWND checked =
      make(0, L"BUTTON", L"", WS_VISIBLE | BS_AUTORADIOBUTTON | WS_TABSTOP, 248, 136, 17, 17);
  SendMessageW(checked, BM_SETCHECK, BST_CHECKED, 0);
  HWND grid = make(WS_EX_CLIENTEDGE, kPlainGridClass, L"", WS_VISIBLE | WS_VSCROLL | WS_TABSTOP,
                   272, 8, 449, 241, vantiro::win32::kStringGrid1Id);
  SetWindowLongPtrW(grid, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(font));
  SCROLLINFO scroll{sizeof scroll, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 14, 9, 0, 0};
  SetScrollInfo(grid, SB_VERT, &scroll, FALSE);
  hint(grid, L"dbclick for calculate");

  ShowWindow(window, SW_SHOWNORMAL);
  SetForegroundWindow(window);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (IsDialogMessageW(window, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc == 2 && std::wstring(argv[1]) == L"--plain") return PlainWindow();
  if (argc != 3) {
    std::fprintf(stderr, "usage: win32_first_paint PAIRS VANTIRO.EXE | --plain\n");
    return 2;
  }
  const int pairs = std::max(1, _wtoi(argv[1]));
  wchar_t self[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  const std::wstring vantiro = L"\"" + std::wstring(argv[2]) + L"\"";
  const std::wstring plainWindow = L"\"" + std::wstring(self) + L"\" --plain";

  Measure(vantiro, false);  // warm the caches
  Measure(plainWindow, true);
  std::printf("%5s %12s %12s %8s\n", "pair", "vantiro/ms", "plain/ms", "ratio");
  std::vector<double> vantiroMs, plainMs, ratio;
  for (int i = 1; i <= pairs; ++i) {
    double x, y;
    if (i % 2) {
      x = Measure(vantiro, false);
      y = Measure(plainWindow, true);
    } else {
      y = Measure(plainWindow, true);
      x = Measure(vantiro, false);
    }
    std::printf("%5d %12.1f %12.1f %8.3f\n", i, x, y, x / y);
    std::fflush(stdout);
    vantiroMs.push_back(x);
    plainMs.push_back(y);
    ratio.push_back(x / y);
  }
  const auto least = [](const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
  };
  const auto largest = [](const std::vector<double>& v) {
    return *std::max_element(v.begin(), v.end());
  };
  std::printf("%5s %12.1f %12.1f %8.3f\n", "median", Median(vantiroMs), Median(plainMs),
              Median(ratio));
  std::printf("%5s %12.1f %12.1f %8.3f\n", "min", least(vantiroMs), least(plainMs), least(ratio));
  std::printf("%5s %12.1f %12.1f %8.3f\n", "max", largest(vantiroMs), largest(plainMs),
              largest(ratio));
  std::printf("%d pairs; ratio of the medians %.3f\n", pairs, Median(vantiroMs) / Median(plainMs));
  return 0;
}
