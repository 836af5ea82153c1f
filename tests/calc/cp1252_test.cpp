// SPDX-License-Identifier: GPL-3.0-or-later
// Windows-1252 and its crossings to UTF-16 and, at compile time, from UTF-8.
#include "calc/cp1252.h"

#include <gtest/gtest.h>

#include <string>

namespace vantiro {
namespace {

// The compile-time literal: German texts as German, the typographic
// characters of 0x80-0x9F included; adjacent literals (a macro's text) join
// first.
static_assert("Fluß in  Jy"_cp1252 == "Flu\xDF in  Jy");
static_assert("Öffnungswinkel -3 dB "_cp1252 ==
              "\xD6"
              "ffnungswinkel -3 dB ");
static_assert("„rausch.txt“ €"_cp1252 == "\x84rausch.txt\x93 \x80");
static_assert(
    "m²"
    ", "
    "Grüße"_cp1252 ==
    "m\xB2, Gr\xFC\xDF"
    "e");
static_assert(""_cp1252.empty());

TEST(Cp1252Test, EveryByteHasOneCharacterAndComesBackAsItself) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  const std::u16string text = Utf16FromCp1252(all);
  ASSERT_EQ(text.size(), all.size());
  EXPECT_EQ(text[0x41], u'A');
  EXPECT_EQ(text[0x80], u'\u20AC');  // the euro sign
  EXPECT_EQ(text[0x84], u'\u201E');  // the German opening quote
  EXPECT_EQ(text[0x81], u'\u0081');  // undefined in Windows-1252: the C1 control
  EXPECT_EQ(text[0x9D], u'\u009D');
  EXPECT_EQ(text[0xDF], u'\u00DF');  // ß
  const Cp1252Text back = Cp1252FromUtf16(text);
  EXPECT_EQ(back.bytes, all);
  EXPECT_FALSE(back.lossy);
}

TEST(Cp1252Test, CharactersWithoutAByteBecomeOneQuestionMarkEachAndMarkTheTextLossy) {
  struct Case {
    const char* name;
    std::u16string text;
    std::string bytes;
    bool lossy;
  };
  const Case cases[] = {
      {"Greek capital omega", u"Flu\u00DF \u03A9", "Flu\xDF ?", true},
      {"no best fit of A with macron to A", u"\u0100", "?", true},
      {"Arabic decimal separator", u"\u066B", "?", true},
      {"a pair of surrogates is one character", u"a\U0001F4E1b", "a?b", true},
      {"a lone high surrogate at the end", u"a\xD83D", "a?", true},
      {"a lone low surrogate", std::u16string{u'\xDC00', u'x'}, "?x", true},
      {"a question mark of its own is no loss", u"?", "?", false},
      {"empty", u"", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Cp1252Text result = Cp1252FromUtf16(c.text);
    EXPECT_EQ(result.bytes, c.bytes);
    EXPECT_EQ(result.lossy, c.lossy);
  }
}

}  // namespace
}  // namespace vantiro
