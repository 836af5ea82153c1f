// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window_place.h"

#include <algorithm>

namespace vantiro {
namespace {

// The start of a span of `length` placed at `start` within the span from
// `first` of `room`: moved back in by what sticks out past the end, then,
// when still before `first` (the span is longer than the room, or starts
// before it), to `first`.
int KeepSpanInside(int start, int length, int first, int room) {
  start = std::min(start, first + room - length);
  return std::max(start, first);
}

}  // namespace

PixelRect KeepInside(const PixelRect& window, const PixelRect& available) {
  if (available.Empty()) return window;
  PixelRect placed = window;
  placed.left = KeepSpanInside(window.left, window.width, available.left, available.width);
  placed.top = KeepSpanInside(window.top, window.height, available.top, available.height);
  return placed;
}

}  // namespace vantiro
