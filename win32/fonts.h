// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The fonts of the windows, made for a screen density.

#include <windows.h>

#include <memory>
#include <type_traits>

#include "app/window_design.h"
#include "win32/dpi.h"

namespace vantiro::win32 {

struct GdiObjectDeleter {
  void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
using FontHandle = std::unique_ptr<std::remove_pointer_t<HFONT>, GdiObjectDeleter>;

// The face at its character height scaled to `dpi`, in the Western
// (Windows-1252) character set of the texts. Raster faces such as "System"
// and "MS Sans Serif" come in a few sizes only; Windows takes the nearest.
FontHandle MakeFont(const design::Font& font, Dpi dpi);

// The width in pixels of `text` in `font`, measured on one memory device
// context of the screen that the process keeps for this.
int TextWidth(HFONT font, const wchar_t* text, int length);

// The fonts the windows use, for one density.
struct FontSet {
  explicit FontSet(Dpi dpi);
  FontHandle system;     // the windows' font
  FontHandle field;      // the text in Form1's edit fields (win32/field_face.h)
  FontHandle smallBold;  // the info dialog's headings and its OK button
  FontHandle link;       // the info dialog's link
};

}  // namespace vantiro::win32
