// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/cp1252.h"

namespace vantiro {

// Converts whole texts between the encodings, one character at a time, using the header's table
// lookups. Every byte has a UTF-16 unit, so this direction loses nothing; the way back can, and
// reports it in lossy.
std::u16string Utf16FromCp1252(std::string_view bytes) {
  std::u16string text;
  text.reserve(bytes.size());
  for (const char byte : bytes) text.push_back(Utf16OfCp1252(static_cast<unsigned char>(byte)));
  return text;
}

Cp1252Text Cp1252FromUtf16(std::u16string_view text) {
  Cp1252Text result;
  result.bytes.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    // The i + 1 check comes before the read of text[i + 1], so a high surrogate ending the text
    // counts as lone.
    const bool pair = c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
                      text[i + 1] < 0xE000;
    if (pair) ++i;  // one character outside the BMP: one replacement
    const int byte = pair ? -1 : Cp1252OfUtf16(c);
    if (byte < 0) {
      result.bytes.push_back('?');
      result.lossy = true;
    } else {
      result.bytes.push_back(static_cast<char>(byte));
    }
  }
  return result;
}

}  // namespace vantiro
