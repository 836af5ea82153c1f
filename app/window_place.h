// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where the main window opens on the screen. Form1 is designed to open at
// design::kMainWindow (frame, caption bar and menu bar included). On a small
// screen, or one scaled to 150 % or 200 %, that place would put part of the
// window off the screen; there the window moves just enough to lie inside the
// screen's available area (the screen less the desktop's panels and task bars),
// and it keeps its size. Positions and sizes are the window system's pixels:
// logical pixels where the screen is scaled.

#include "app/pixel_rect.h"

namespace vantiro {

// `window` moved just enough to lie inside `available`: along each axis it
// stays where it fits, else moves back in by the part that sticks out; a
// window larger than the area lines up with the area's left or top edge, so
// that its caption bar and menu stay reachable. The size never changes. Pure,
// no fault; an empty `available` leaves `window` where it is.
//   KeepInside({234, 135, 737, 331}, {0, 0, 1920, 1040}) == {234, 135, 737, 331}
//   1920 x 1080 at 200 % (960 x 540):  {223, 135, 737, 331}
//   1280 x 1024 at 150 % (853 x 682):  {116, 135, 737, 331}
//   1280 x 1024 at 200 % (640 x 512):  {0, 135, 737, 331}  wider than the screen
//   a panel of 300 on the left ({300, 0, 980, 1024}): {300, 135, 737, 331}
PixelRect KeepInside(const PixelRect& window, const PixelRect& available);

}  // namespace vantiro
