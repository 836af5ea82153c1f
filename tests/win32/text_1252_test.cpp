// SPDX-License-Identifier: GPL-3.0-or-later
// The crossing between the core's Windows-1252 and the windows' UTF-16.
#include "win32/text_1252.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <ios>
#include <string>

#include "calc/cp1252.h"

namespace vantiro::win32 {
namespace {

// Every byte has a character and comes back as itself, the five bytes
// Windows-1252 leaves undefined included.
TEST(Text1252Test, EveryByteRoundTrips) {
  std::string all;
  for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
  const std::wstring wide = Widen(all);
  ASSERT_EQ(wide.size(), all.size());
  EXPECT_EQ(wide[0x80 - 1], L'\u20AC');  // the euro sign
  EXPECT_EQ(wide[0x81 - 1], L'\u0081');
  EXPECT_EQ(wide[0xDF - 1], L'\u00DF');  // ß
  EXPECT_EQ(Narrow(wide), all);
  EXPECT_EQ(InCp1252(wide), all);
}

TEST(Text1252Test, CharactersOutsideBecomeOneQuestionMarkEach) {
  struct Case {
    const wchar_t* text;
    const char* narrowed;
  };
  const Case cases[] = {
      {L"Flu\u00DF \u03A9", "Flu\xDF ?"},  // Greek capital omega
      {L"\u0100", "?"},                    // no best fit to 'A'
      {L"\u066B", "?"},                    // the Arabic decimal separator
      {L"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.narrowed);
    EXPECT_EQ(Narrow(c.text), c.narrowed);
  }
  EXPECT_FALSE(InCp1252(L"\u066B").has_value());
  EXPECT_EQ(InCp1252(L","), ",");
}

// The core's codec, which both views use, against Windows' own conversion
// of code page 1252 (without best fit): the same byte for every character
// of the Basic Multilingual Plane, and the same character for every byte.
TEST(Text1252Test, TheCoresCodecAgreesWithWindowsOnEveryCharacter) {
  for (int b = 0; b < 256; ++b) {
    const char byte = static_cast<char>(b);
    wchar_t windows = 0;
    ASSERT_EQ(MultiByteToWideChar(1252, 0, &byte, 1, &windows, 1), 1);
    EXPECT_EQ(static_cast<char16_t>(windows), Utf16OfCp1252(static_cast<unsigned char>(b))) << b;
  }
  for (int c = 0; c < 0x10000; ++c) {
    if (c >= 0xD800 && c < 0xE000) continue;  // surrogates are halves of characters
    const wchar_t character = static_cast<wchar_t>(c);
    char byte = 0;
    BOOL usedDefault = FALSE;
    ASSERT_EQ(
        WideCharToMultiByte(1252, WC_NO_BEST_FIT_CHARS, &character, 1, &byte, 1, "?", &usedDefault),
        1);
    const int windows = usedDefault ? -1 : static_cast<unsigned char>(byte);
    ASSERT_EQ(Cp1252OfUtf16(static_cast<char16_t>(c)), windows) << std::hex << c;
  }
}

TEST(Text1252Test, Utf8OfTheBuildSettings) {
  EXPECT_EQ(FromUtf8("Hanne \xC3\x84lbers"), L"Hanne \u00C4lbers");
  EXPECT_EQ(FromUtf8(""), L"");
}

}  // namespace
}  // namespace vantiro::win32
