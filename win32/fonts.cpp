// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/fonts.h"

#include <cwchar>

#include "win32/text_1252.h"

namespace vantiro::win32 {

// Turns the design's font descriptions into GDI fonts for a density and measures text with them.
// FontSet calls MakeFont once for each of its fonts and owns the handles, which therefore must
// outlive their use by a control or device context.
FontHandle MakeFont(const design::Font& font, Dpi dpi) {
  LOGFONTW description{};
  description.lfHeight = -dpi.Scale(font.pixelHeight);  // negative: character height
  description.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
  description.lfUnderline = font.underline ? TRUE : FALSE;
  description.lfCharSet = ANSI_CHARSET;
  description.lfOutPrecision = OUT_DEFAULT_PRECIS;
  description.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  description.lfQuality = DEFAULT_QUALITY;
  description.lfPitchAndFamily = DEFAULT_PITCH | FF_SWISS;
  const std::wstring face = Widen(font.face);
  // At most 31 characters are copied; the 32nd stays zero from description{}, so the name is
  // terminated even when cut.
  wcsncpy(description.lfFaceName, face.c_str(), LF_FACESIZE - 1);
  return FontHandle(CreateFontIndirectW(&description));
}

int TextWidth(HFONT font, const wchar_t* text, int length) {
  static const HDC dc = CreateCompatibleDC(nullptr);
  const HGDIOBJ previous = SelectObject(dc, font);
  SIZE size{};
  GetTextExtentPoint32W(dc, text, length, &size);
  // The caller's font is taken out again, because GDI does not delete a font that is still
  // selected into a context.
  SelectObject(dc, previous);
  return size.cx;
}

FontSet::FontSet(Dpi dpi)
    : system(MakeFont(design::kSystemFont, dpi)),
      field(MakeFont(design::kFieldFont, dpi)),
      smallBold(MakeFont(design::kSmallBoldFont, dpi)),
      link(MakeFont(design::kLinkFont, dpi)) {}

}  // namespace vantiro::win32
