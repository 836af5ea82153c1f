// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window_place.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "app/window_design.h"

namespace vantiro {
namespace {

struct ScreenCase {
  const char* name;
  PixelRect available;  // of the screen, in logical pixels
  int left;             // where the main window is placed
  int top;
};

// Cases print as their names (--gtest_list_tests, failures).
void PrintTo(const ScreenCase& c, std::ostream* out) { *out << c.name; }

std::string NameOf(const ::testing::TestParamInfo<ScreenCase>& info) { return info.param.name; }

// The screens are logical pixels: 1280 at 150 % is 853 wide, 1920 at 200 %
// is 960.
const ScreenCase kScreenCases[] = {
    {.name = "1920x1080PanelAtTheBottom", .available = {0, 0, 1920, 1040}, .left = 234, .top = 135},
    {.name = "ExactlyWideAndHighEnough", .available = {0, 0, 971, 466}, .left = 234, .top = 135},
    {.name = "OnePixelTooNarrowAndTooLow", .available = {0, 0, 970, 465}, .left = 233, .top = 134},
    {.name = "1920x1080At200Percent", .available = {0, 0, 960, 540}, .left = 223, .top = 135},
    {.name = "1280x1024At150Percent", .available = {0, 0, 853, 682}, .left = 116, .top = 135},
    {.name = "1280x1024At200PercentWiderThanTheScreen",
     .available = {0, 0, 640, 512},
     .left = 0,
     .top = 135},
    {.name = "1280x720At200PercentLargerBothWays",
     .available = {0, 0, 640, 300},
     .left = 0,
     .top = 0},
    {.name = "PanelOf300OnTheLeft", .available = {300, 0, 980, 1024}, .left = 300, .top = 135},
    {.name = "PanelOf150AtTheTop", .available = {0, 150, 1920, 930}, .left = 234, .top = 150},
    {.name = "TheScreenRightOfAnotherOne",
     .available = {1920, 0, 1280, 1024},
     .left = 1920,
     .top = 135},
    {.name = "AScreenLeftOfThePrimaryOne",
     .available = {-1280, 0, 1280, 1024},
     .left = -737,
     .top = 135},
};

class KeepInsideScreen : public ::testing::TestWithParam<ScreenCase> {};

// The designed place where the window fits; otherwise moved in by just what
// sticks out, never resized.
TEST_P(KeepInsideScreen, MainWindowStaysAtItsPlaceWhereItFitsAndMovesJustEnoughWhereNot) {
  const ScreenCase& c = GetParam();
  const PixelRect placed = KeepInside(design::kMainWindow, c.available);
  EXPECT_EQ(placed, (PixelRect{c.left, c.top, 737, 331}));
}

INSTANTIATE_TEST_SUITE_P(KeepInside, KeepInsideScreen, ::testing::ValuesIn(kScreenCases), NameOf);

TEST(KeepInside, AnEmptyScreenLeavesTheWindowWhereItIs) {
  EXPECT_EQ(KeepInside(design::kMainWindow, {}), design::kMainWindow);
  EXPECT_EQ(KeepInside(design::kMainWindow, {0, 0, 0, 768}), design::kMainWindow);
}

}  // namespace
}  // namespace vantiro
