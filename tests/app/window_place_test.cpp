// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window_place.h"

#include <gtest/gtest.h>

#include "app/window_design.h"

namespace vantiro {
namespace {

// The designed place where the window fits; otherwise moved in by just what
// sticks out, never resized. The screens are logical pixels: 1280 at 150 %
// is 853 wide, 1920 at 200 % is 960.
TEST(KeepInside, MainWindowStaysAtItsPlaceWhereItFitsAndMovesJustEnoughWhereNot) {
  struct Case {
    const char* name;
    PixelRect available;
    int left;
    int top;
  };
  const Case cases[] = {
      {"1920 x 1080, panel at the bottom", {0, 0, 1920, 1040}, 234, 135},
      {"exactly wide and high enough", {0, 0, 971, 466}, 234, 135},
      {"one pixel too narrow and too low", {0, 0, 970, 465}, 233, 134},
      {"1920 x 1080 at 200 %", {0, 0, 960, 540}, 223, 135},
      {"1280 x 1024 at 150 %", {0, 0, 853, 682}, 116, 135},
      {"1280 x 1024 at 200 %: wider than the screen", {0, 0, 640, 512}, 0, 135},
      {"1280 x 720 at 200 %: larger both ways", {0, 0, 640, 300}, 0, 0},
      {"panel of 300 on the left", {300, 0, 980, 1024}, 300, 135},
      {"panel of 150 at the top", {0, 150, 1920, 930}, 234, 150},
      {"the screen right of another one", {1920, 0, 1280, 1024}, 1920, 135},
      {"a screen left of the primary one", {-1280, 0, 1280, 1024}, -737, 135},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PixelRect placed = KeepInside(design::kMainWindow, c.available);
    EXPECT_EQ(placed, (PixelRect{c.left, c.top, 737, 331}));
  }
}

TEST(KeepInside, AnEmptyScreenLeavesTheWindowWhereItIs) {
  EXPECT_EQ(KeepInside(design::kMainWindow, {}), design::kMainWindow);
  EXPECT_EQ(KeepInside(design::kMainWindow, {0, 0, 0, 768}), design::kMainWindow);
}

}  // namespace
}  // namespace vantiro
