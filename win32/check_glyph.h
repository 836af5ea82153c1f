// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The OK button's glyph: a green check mark with a darker rim on a
// transparent square, drawn for any size (design::kGlyphSize at 96 dpi).

#include <windows.h>

namespace vantiro::win32 {

// A size x size 32-bit top-down DIB section with premultiplied alpha; the
// caller deletes it.
HBITMAP MakeCheckMarkGlyph(int size);

}  // namespace vantiro::win32
