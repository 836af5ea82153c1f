// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Windows-1252, the one encoding of every text in the core, and its two
// crossings: to and from UTF-16, which both views speak (Qt's QString, the
// W functions of Windows), and from UTF-8 at compile time, so that the
// program's own German texts are written as German in the source.
//
// Every byte has a character: 0x00-0x7F and 0xA0-0xFF are the Unicode
// characters of the same code (Latin-1), 0x80-0x9F the typographic
// characters Windows assigns there (0x80 "€", 0x84 "„", 0x93 "“", ...), and
// the five bytes Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) the C1 controls of the same code, as Windows maps them.

#include <cstddef>
#include <string>
#include <string_view>

namespace vantiro {

// The UTF-16 code unit of a Windows-1252 byte.
//   0x41 -> u'A'    0xDF -> u'ß'    0x80 -> u'€'    0x81 -> u'\u0081'
constexpr char16_t Utf16OfCp1252(unsigned char byte);

// The Windows-1252 byte of a character, or nothing (-1) for one that
// Windows-1252 lacks.
//   u'ß' -> 0xDF    u'€' -> 0x80    u'Ω' -> -1    u'\u0100' ('Ā') -> -1 (no best fit)
constexpr int Cp1252OfUtf16(char16_t c);

// A whole text to UTF-16.   "Flu\xDF" -> u"Fluß"
std::u16string Utf16FromCp1252(std::string_view bytes);

struct Cp1252Text {
  std::string bytes;
  // True when a character had no byte and became '?'.
  bool lossy = false;
};

// A whole text to Windows-1252: a character without a byte becomes '?', a
// surrogate pair (one character outside the BMP) one '?', a lone surrogate
// one '?' as well.
//   u"Fluß Ω" -> {"Flu\xDF ?", lossy}    u"," -> {",", not lossy}
Cp1252Text Cp1252FromUtf16(std::u16string_view text);

// ---------------------------------------------------------------------------
// Compile-time UTF-8 -> Windows-1252: "Fluß in  Jy"_cp1252 is the
// std::string_view of the bytes "Flu\xDF in  Jy", in static storage. A
// character that Windows-1252 lacks, or a text that is no valid UTF-8,
// stops the compilation. Adjacent literals join first, so a macro's text
// converts too: VANTIRO_MAKER_NAME ""_cp1252.

namespace cp1252_detail {

template <std::size_t N>
struct Utf8Literal {
  char text[N];
  consteval Utf8Literal(const char (&utf8)[N]) {  // NOLINT: implicit by design
    for (std::size_t i = 0; i < N; ++i) text[i] = utf8[i];
  }
};

template <std::size_t N>
struct Converted {
  char bytes[N] = {};
  std::size_t size = 0;
};

// Not constexpr: reached at compile time, it stops the compilation there.
inline void ThisTextIsNotWindows1252() {}

template <std::size_t N>
consteval Converted<N> Convert(const Utf8Literal<N>& literal) {
  Converted<N> out;
  for (std::size_t i = 0; i + 1 < N;) {
    const auto lead = static_cast<unsigned char>(literal.text[i]);
    char32_t c = 0;
    std::size_t length = 1;
    if (lead < 0x80) {
      c = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      c = lead & 0x1Fu;
      length = 2;
    } else if ((lead & 0xF0) == 0xE0) {
      c = lead & 0x0Fu;
      length = 3;
    } else {
      ThisTextIsNotWindows1252();  // four-byte sequences lie outside the BMP; others are no UTF-8
    }
    if (i + length >= N) ThisTextIsNotWindows1252();
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(literal.text[i + k]);
      if ((next & 0xC0) != 0x80) ThisTextIsNotWindows1252();
      c = (c << 6) | (next & 0x3Fu);
    }
    if (c > 0xFFFF) ThisTextIsNotWindows1252();
    const int byte = Cp1252OfUtf16(static_cast<char16_t>(c));
    if (byte < 0) ThisTextIsNotWindows1252();
    out.bytes[out.size++] = static_cast<char>(byte);
    i += length;
  }
  return out;
}

template <Utf8Literal kLiteral>
inline constexpr Converted<sizeof kLiteral.text> kConverted = Convert(kLiteral);

}  // namespace cp1252_detail

template <cp1252_detail::Utf8Literal kLiteral>
constexpr std::string_view operator""_cp1252() {
  return {cp1252_detail::kConverted<kLiteral>.bytes, cp1252_detail::kConverted<kLiteral>.size};
}

// ---------------------------------------------------------------------------

namespace cp1252_detail {

// 0x80-0x9F.
inline constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}  // namespace cp1252_detail

constexpr char16_t Utf16OfCp1252(unsigned char byte) {
  return byte >= 0x80 && byte < 0xA0 ? cp1252_detail::kHighControls[byte - 0x80]
                                     : static_cast<char16_t>(byte);
}

constexpr int Cp1252OfUtf16(char16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return c;
  for (int i = 0; i < 32; ++i) {
    if (cp1252_detail::kHighControls[i] == c) return 0x80 + i;
  }
  return -1;
}

}  // namespace vantiro
