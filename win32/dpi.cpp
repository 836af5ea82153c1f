// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/dpi.h"

#include "app/window_place.h"
#include "win32/dll_function.h"

#include <algorithm>

namespace vantiro::win32 {
namespace {

// Floor division, also for a negative numerator.
int FloorDiv(long long numerator, long long denominator) {
  // Division truncates towards zero, so a negative inexact quotient is lowered by one: -240 / 96
  // gives -2, corrected to -3.
  long long q = numerator / denominator;
  if ((numerator % denominator != 0) && ((numerator < 0) != (denominator < 0))) --q;
  return static_cast<int>(q);
}

// The per-monitor functions of Windows 10 (1607 and later); looked up at run
// time so that the program also starts on older Windows, where it scales to
// the system's density.
using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
using AdjustWindowRectExForDpiFn = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);

struct DpiFunctions {
  GetDpiForWindowFn getDpiForWindow = nullptr;
  AdjustWindowRectExForDpiFn adjustWindowRectExForDpi = nullptr;
};

// Looked up once, at the first call, and kept; a function this Windows lacks stays nullptr, and
// callers must test for that.
const DpiFunctions& Functions() {
  static const DpiFunctions functions = [] {
    DpiFunctions f;
    if (HMODULE user32 = GetModuleHandleW(L"user32.dll")) {
      f.getDpiForWindow = DllFunction<GetDpiForWindowFn>(user32, "GetDpiForWindow");
      f.adjustWindowRectExForDpi =
          DllFunction<AdjustWindowRectExForDpiFn>(user32, "AdjustWindowRectExForDpi");
    }
    return f;
  }();
  return functions;
}

// The density of the whole screen, or the design's 96 when no device context or no positive value
// is to be had.
UINT SystemDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSX) : Dpi::kDesign;
  if (screen != nullptr) ReleaseDC(nullptr, screen);
  return dpi > 0 ? static_cast<UINT>(dpi) : Dpi::kDesign;
}

}  // namespace

int Dpi::Scale(int design) const {
  return FloorDiv(static_cast<long long>(design) * dpi_ + kDesign / 2, kDesign);
}

// Scales the edges, not the width and height, so that rectangles sharing an edge still meet
// without gap or overlap. At 144 dpi left 1, width 1 becomes 2 to 3, one pixel wide, though
// Scale(1) is 2.
RECT Dpi::Scale(const design::Rect& rect) const {
  return {Scale(rect.left), Scale(rect.top), Scale(rect.left + rect.width),
          Scale(rect.top + rect.height)};
}

// Scale(d) <= pixel means d * dpi_ + 48 < 96 * (pixel + 1), thus d * dpi_ <= 96 * pixel + 47, and
// the floor of the quotient is the largest such d. At 144 dpi pixel 2 gives 239 / 144, so 1.
int Dpi::Unscale(int pixel) const {
  return FloorDiv(static_cast<long long>(pixel) * kDesign + kDesign / 2 - 1, dpi_);
}

// GetDpiForWindow returns 0 for an invalid window; that case, like a null window, falls back to
// the system's density.
Dpi DpiOf(HWND window) {
  if (Functions().getDpiForWindow != nullptr && window != nullptr) {
    const UINT dpi = Functions().getDpiForWindow(window);
    if (dpi != 0) return Dpi(dpi);
  }
  return Dpi(SystemDpi());
}

RECT OuterRectFor(const RECT& client, DWORD style, DWORD exStyle, bool menu, Dpi dpi) {
  RECT outer = client;
  if (Functions().adjustWindowRectExForDpi != nullptr) {
    Functions().adjustWindowRectExForDpi(&outer, style, menu, exStyle, dpi.Value());
  } else {
    // This older call takes no density and uses the system's metrics, so `dpi` has no effect here.
    AdjustWindowRectEx(&outer, style, menu, exStyle);
  }
  return outer;
}

RECT KeptOnWorkArea(const RECT& rect) {
  MONITORINFO monitor{};
  // GetMonitorInfoW fails unless cbSize is set; on failure the rectangle is returned unchanged.
  monitor.cbSize = sizeof monitor;
  if (!GetMonitorInfoW(MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST), &monitor)) return rect;
  const RECT& work = monitor.rcWork;
  // KeepInside works with a corner and a size, so the edges are converted on the way in and back
  // again on return.
  const PixelRect placed =
      KeepInside({rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top},
                 {work.left, work.top, work.right - work.left, work.bottom - work.top});
  return {placed.left, placed.top, placed.left + placed.width, placed.top + placed.height};
}

}  // namespace vantiro::win32
