// SPDX-License-Identifier: GPL-3.0-or-later
// The crossing between the core's Windows-1252 and the windows' UTF-16.
#include "win32/text_1252.h"

#include <gtest/gtest.h>

#include <string>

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

TEST(Text1252Test, Utf8OfTheBuildSettings) {
  EXPECT_EQ(FromUtf8("Hanne \xC3\x84lbers"), L"Hanne \u00C4lbers");
  EXPECT_EQ(FromUtf8(""), L"");
}

}  // namespace
}  // namespace vantiro::win32
