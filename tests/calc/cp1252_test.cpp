// SPDX-License-Identifier: GPL-3.0-or-later
// Windows-1252 and its crossings to UTF-16 and, at compile time, from UTF-8.
#include "calc/cp1252.h"

#include <gtest/gtest.h>

#include <ostream>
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

struct LossyCase {
  const char* name;
  std::u16string utf16;
  std::string cp1252;
  bool lossy;
};

// Cases print as their names (--gtest_list_tests, failures).
void PrintTo(const LossyCase& c, std::ostream* out) { *out << c.name; }

std::string NameOf(const ::testing::TestParamInfo<LossyCase>& info) { return info.param.name; }

const LossyCase kLossyCases[] = {
    {.name = "GreekCapitalOmega",
     .utf16 = u"Flu\u00DF \u03A9",
     .cp1252 = "Flu\xDF ?",
     .lossy = true},
    {.name = "NoBestFitOfAWithMacronToA", .utf16 = u"\u0100", .cp1252 = "?", .lossy = true},
    {.name = "ArabicDecimalSeparator", .utf16 = u"\u066B", .cp1252 = "?", .lossy = true},
    {.name = "APairOfSurrogatesIsOneCharacter",
     .utf16 = u"a\U0001F4E1b",
     .cp1252 = "a?b",
     .lossy = true},
    {.name = "ALoneHighSurrogateAtTheEnd", .utf16 = u"a\xD83D", .cp1252 = "a?", .lossy = true},
    {.name = "ALoneLowSurrogate",
     .utf16 = std::u16string{u'\xDC00', u'x'},
     .cp1252 = "?x",
     .lossy = true},
    {.name = "AQuestionMarkOfItsOwnIsNoLoss", .utf16 = u"?", .cp1252 = "?", .lossy = false},
    {.name = "Empty", .utf16 = u"", .cp1252 = "", .lossy = false},
};

class Cp1252FromUtf16Case : public ::testing::TestWithParam<LossyCase> {};

TEST_P(Cp1252FromUtf16Case, CharactersWithoutAByteBecomeOneQuestionMarkEachAndMarkTheTextLossy) {
  const LossyCase& c = GetParam();
  const Cp1252Text result = Cp1252FromUtf16(c.utf16);
  EXPECT_EQ(result.bytes, c.cp1252);
  EXPECT_EQ(result.lossy, c.lossy);
}

INSTANTIATE_TEST_SUITE_P(Cp1252Test, Cp1252FromUtf16Case, ::testing::ValuesIn(kLossyCases), NameOf);

}  // namespace
}  // namespace vantiro
