// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/check_glyph.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vantiro::win32 {
namespace {

struct Point {
  double x;
  double y;
};

// The stroke in the glyph's 18-unit square.
constexpr Point kStroke[] = {{3.0, 9.5}, {7.0, 13.5}, {15.0, 4.5}};

double DistanceToSegment(Point p, Point a, Point b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double t =
      std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

double DistanceToStroke(Point p) {
  return std::min(DistanceToSegment(p, kStroke[0], kStroke[1]),
                  DistanceToSegment(p, kStroke[1], kStroke[2]));
}

// How much of a pixel lies within `halfWidth` of the stroke, from its centre's
// distance `d` (one pixel of soft edge).
double Coverage(double d, double halfWidth, double pixel) {
  return std::clamp((halfWidth - d) / pixel + 0.5, 0.0, 1.0);
}

}  // namespace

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
  const double unit = 18.0 / size;  // glyph units per pixel
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const double d = DistanceToStroke({(x + 0.5) * unit, (y + 0.5) * unit});
      const double rim = Coverage(d, 2.0, unit);   // dark green, 4 units wide
      const double core = Coverage(d, 1.0, unit);  // light green, 2 units wide
      // The core over the rim, premultiplied; red and blue stay 0.
      const double green = core * 176.0 + (1.0 - core) * rim * 96.0;
      const double alpha = core + (1.0 - core) * rim;
      const auto a = static_cast<std::uint32_t>(std::lround(alpha * 255.0));
      const auto g = static_cast<std::uint32_t>(std::lround(green));  // premultiplied
      pixels[y * size + x] = (a << 24) | (g << 8);
    }
  }
  return bitmap;
}

}  // namespace vantiro::win32
