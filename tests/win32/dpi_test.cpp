// SPDX-License-Identifier: GPL-3.0-or-later
// The design's pixels on screens of other densities.
#include "win32/dpi.h"

#include <gtest/gtest.h>

namespace vantiro::win32 {
namespace {

TEST(DpiTest, ScaleRoundsHalvesUp) {
  struct Case {
    UINT dpi;
    int design;
    int pixels;
  };
  const Case cases[] = {
      {96, 737, 737}, {96, -5, -5},  {120, 737, 921}, {144, 1, 2},   {144, 2, 3},
      {144, 3, 5},    {144, -1, -1}, {144, 135, 203}, {192, 24, 48}, {144, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dpi << " dpi, " << c.design);
    EXPECT_EQ(Dpi(c.dpi).Scale(c.design), c.pixels);
  }
}

// A screen pixel belongs to the design pixel whose span covers it, so that a
// point maps to the cell that is drawn under it, at any density, on the
// negative side too (a press dragged left of the table).
TEST(DpiTest, UnscaleIsTheSpanThatCoversThePixel) {
  for (UINT dpi : {96u, 120u, 144u, 168u, 192u, 288u}) {
    const Dpi d(dpi);
    for (int pixel = -600; pixel <= 600; ++pixel) {
      const int design = d.Unscale(pixel);
      ASSERT_LE(d.Scale(design), pixel) << dpi << " dpi, pixel " << pixel;
      ASSERT_GT(d.Scale(design + 1), pixel) << dpi << " dpi, pixel " << pixel;
    }
  }
}

TEST(DpiTest, RectanglesScaleByTheirEdges) {
  const RECT r = Dpi(144).Scale(design::Rect{272, 8, 449, 241});
  EXPECT_EQ(r.left, 408);
  EXPECT_EQ(r.top, 12);
  EXPECT_EQ(r.right, 1082);  // (272 + 449) * 1.5 = 1081.5
  EXPECT_EQ(r.bottom, 374);
}

}  // namespace
}  // namespace vantiro::win32
