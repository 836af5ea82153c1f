// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vantiro {

// A rectangle in pixels: of a control's client area, or of the screen for a
// window; empty when it has no width or height.
struct PixelRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  bool Empty() const { return width <= 0 || height <= 0; }
  bool Contains(int x, int y) const {
    return x >= left && x < left + width && y >= top && y < top + height;
  }
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

}  // namespace vantiro
