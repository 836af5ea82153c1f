// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The design's pixels (at 96 pixels per inch) on a screen of any density.
// The program is aware of each monitor's density (its manifest asks for
// per-monitor awareness, version 2 where Windows has it): it scales every
// place, size and font itself and scales anew when a window moves to a
// monitor of another density (WM_DPICHANGED).

#include <windows.h>

#include "app/window_design.h"

namespace vantiro::win32 {

class Dpi {
 public:
  static constexpr int kDesign = 96;

  explicit Dpi(UINT dotsPerInch = kDesign) : dpi_(static_cast<int>(dotsPerInch)) {}
  UINT Value() const { return static_cast<UINT>(dpi_); }

  // A design coordinate or length on this screen, rounded to the nearest
  // pixel (halves up): at 144 dpi 1 -> 2, 2 -> 3, 3 -> 5, -1 -> -1.
  // Coordinates map alike, so a span [a, b) covers [Scale(a), Scale(b)).
  int Scale(int design) const;
  RECT Scale(const design::Rect& rect) const;
  // The design coordinate whose span covers a screen pixel: the largest d
  // with Scale(d) <= pixel. At 96 dpi the same; at 144 dpi 0 -> 0, 1 -> 0,
  // 2 -> 1, 3 -> 2, 4 -> 2, -1 -> -1, -2 -> -2.
  int Unscale(int pixel) const;

 private:
  int dpi_;
};

// The density of the monitor a window is on (of the system where Windows
// tells no monitor's).
Dpi DpiOf(HWND window);

// The outer rectangle of a window of the given styles whose client area is
// `client`, at `dpi`.
RECT OuterRectFor(const RECT& client, DWORD style, DWORD exStyle, bool menu, Dpi dpi);

// `rect` kept inside the work area of the monitor it lies mostly on (the
// nearest one when it lies on none) by KeepInside.
RECT KeptOnWorkArea(const RECT& rect);

}  // namespace vantiro::win32
