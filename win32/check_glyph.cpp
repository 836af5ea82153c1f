// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/check_glyph.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>

#include "app/window_design.h"

namespace vantiro::win32 {
namespace {

using Point = design::GlyphPoint;

// Projects p onto the line through a and b as the fraction t of the way from a, then clamps t to
// 0..1 so that a point beyond an end is measured to that end. This rounds the stroke's ends and
// joints. The points a and b must differ, because the squared length is the divisor.
double DistanceToSegment(Point p, Point a, Point b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double t =
      std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// The nearest of the segments decides, so overlapping segments at a corner count once and don't
// darken it.
double DistanceToStroke(Point p) {
  const Point first = design::kCheckMark[0];
  double distance = std::hypot(p.x - first.x, p.y - first.y);
  for (std::size_t i = 1; i < std::size(design::kCheckMark); ++i) {
    distance =
        std::min(distance, DistanceToSegment(p, design::kCheckMark[i - 1], design::kCheckMark[i]));
  }
  return distance;
}

// How much of a pixel lies within `halfWidth` of the stroke, from its centre's
// distance `d` (one pixel of soft edge).
double Coverage(double d, double halfWidth, double pixel) {
  // With halfWidth 2 and pixel 1, d = 1.5 gives 1, d = 2 gives 0.5 and d = 2.5 gives 0.
  return std::clamp((halfWidth - d) / pixel + 0.5, 0.0, 1.0);
}

}  // namespace

// Returns nullptr when the section can't be made; `size` must be positive, since it is a divisor
// below and its sign sets the row order.
HBITMAP MakeCheckMarkGlyph(int size) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = size;
  info.bmiHeader.biHeight = -size;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap == nullptr) return nullptr;
  auto* pixels = static_cast<std::uint32_t*>(bits);
  const double unit = static_cast<double>(design::kGlyphSize) / size;  // glyph units per pixel
  // The rim shows only where the core leaves room: core 0.25 over rim 1 gives a quarter of the
  // core's colour and three quarters of the rim's, with alpha 255. Alpha goes through the same
  // formula with 255 as both colours, so no channel can exceed it, as premultiplied pixels
  // require.
  const auto over = [](double coreAmount, int core, double rimAmount, int rim) {
    return static_cast<std::uint32_t>(
        std::lround(coreAmount * core + (1.0 - coreAmount) * rimAmount * rim));
  };
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Samples at the pixel's centre, hence the added 0.5, converted to glyph units.
      const double d = DistanceToStroke({(x + 0.5) * unit, (y + 0.5) * unit});
      const double rim = Coverage(d, design::kRimWidth / 2, unit);
      const double core = Coverage(d, design::kCoreWidth / 2, unit);
      // The core over the rim, premultiplied by the coverage.
      const std::uint32_t a = over(core, 255, rim, 255);
      const std::uint32_t r = over(core, design::kCore.red, rim, design::kRim.red);
      const std::uint32_t g = over(core, design::kCore.green, rim, design::kRim.green);
      const std::uint32_t b = over(core, design::kCore.blue, rim, design::kRim.blue);
      pixels[y * size + x] = (a << 24) | (r << 16) | (g << 8) | b;
    }
  }
  return bitmap;
}

}  // namespace vantiro::win32
