// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/number_text.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "calc/exceptions.h"
#include "calc/number_format.h"
#include "extended/bits.h"

namespace vantiro {
namespace {

using namespace vantiro::literals;

// Checks how number texts are read into Real values and how Real values are written as texts. Two
// readers are covered: LenientToReal reports the position of the first unfit character beside the
// value, and StrictToReal throws EConvertError and takes the decimal mark from a NumberFormat.
// Most expectations sit in tables of cases that feed parameterised tests, with case names built by
// NameOfText or stored in the case. Values are compared through BitsText, so the sign of zero and
// the last bit count. Strings that tables are built from are defined above them, because
// namespace-scope objects of one file are initialised in order of definition.
constexpr Real kInf = std::numeric_limits<Real>::infinity();
constexpr Real kNaN = std::numeric_limits<Real>::quiet_NaN();

// Builds the text that StrictToReal's EConvertError must carry, with the rejected input between
// the quotes unchanged, blanks included. The umlaut is the single byte 0xFC, so the comparison is
// with a one-byte character set and not with UTF-8.
std::string NotAFloatMessage(const std::string& text) {
  return "'" + text +
         "' ist kein g\xFC"
         "ltiger Gleitkommawert";
}

// The literal has to be split after \xFC: a hex escape takes in all hex digits that follow, and
// the "be" of "berlauf" would be read as part of it.
const std::string kOverflowMessage =
    "Gleitkomma\xFC"
    "berlauf";

// The formats of an English and a German regional setting.
constexpr NumberFormat kPoint{'.'};
constexpr NumberFormat kComma{','};

// A number text as the name of its case: letters and digits as they are,
// each other character spelt out, a run of more than 32 equal characters as
// its count and character between underscores; "Empty" for no text.
//   "-1.5e+3" -> "Minus1Point5ePlus3"   " 2,5" -> "Blank2Comma5"
//   "1" followed by 300 zeros -> "1_300x0_"
std::string NameOfText(const std::string& text) {
  // GoogleTest accepts only ASCII letters, digits and underscores in the name of a parameterised
  // test, so signs, marks and blanks need words.
  const auto nameOf = [](char c) -> std::string {
    switch (c) {
      case ' ':
        return "Blank";
      case '\t':
        return "Tab";
      case '.':
        return "Point";
      case ',':
        return "Comma";
      case '-':
        return "Minus";
      case '+':
        return "Plus";
      default:
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
          return std::string(1, c);
        }
        // The cast matters where char is signed: byte 0xFC would otherwise be -4 and put a minus
        // sign into the name, instead of giving "Char252".
        return "Char" + std::to_string(static_cast<unsigned char>(c));
    }
  };
  if (text.empty()) return "Empty";
  std::string name;
  // The loop has no step of its own; i moves on by the length of the run just handled, which is at
  // least 1. For "1" and 300 zeros, the first pass writes "1" and the second, from i = 1, writes
  // "_300x0_".
  for (std::size_t i = 0; i < text.size();) {
    std::size_t run = 1;
    while (i + run < text.size() && text[i + run] == text[i]) ++run;
    // Only long runs are shortened: 32 equal characters are still written out one by one, 33
    // become a count.
    if (run > 32) {
      name += "_" + std::to_string(run) + "x" + nameOf(text[i]) + "_";
    } else {
      for (std::size_t k = 0; k < run; ++k) name += nameOf(text[i]);
    }
    i += run;
  }
  return name;
}

// A case's part of its test's name (--gtest_filter, --gtest_list_tests):
// its name, or the name of its text. Cases print as the same.
template <class Case>
std::string NameOf(const ::testing::TestParamInfo<Case>& info) {
  // For tables whose cases carry a name. It must be unique within its table and made of letters,
  // digits or underscores, or GoogleTest refuses to register the tests.
  return info.param.name;
}
template <class Case>
std::string NameOfItsText(const ::testing::TestParamInfo<Case>& info) {
  // For tables identified by their text alone. Two cases with the same text in one table would get
  // the same name, which GoogleTest does not accept.
  return NameOfText(info.param.text);
}

// --- LenientToReal ----------------------------------------------------------

struct LenientCase {
  std::string text;
  // For an invalid text this is the plain run of digits read before the fault: "2.5 " expects 25,
  // as neither the point nor an exponent has been applied yet.
  Real value;
  // Zero for a valid text, otherwise the one-based position of the first unfit character. Where
  // the text ends too soon it is one past the end: 5 for the four characters of "1.5e".
  std::int32_t errorPosition;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of LenientCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const LenientCase& c, std::ostream* out) { *out << NameOfText(c.text); }

// Valid texts are read as one whole number whose scaling is the exponent less the count of
// fraction digits: "1.5e3" is 15 times 10^(3-1), so 1500. The table has both signs of zero because
// the test tells them apart.
const LenientCase kLenientCases[] = {
    // Empty and blank texts end right after the (missing) sign.
    {.text = "", .value = 0.0_x, .errorPosition = 1},
    {.text = " ", .value = 0.0_x, .errorPosition = 2},
    {.text = "abc", .value = 0.0_x, .errorPosition = 1},
    {.text = "\t1", .value = 0.0_x, .errorPosition = 1},  // a tab is no blank
    // Valid numbers, correctly rounded while they need one scaling step.
    {.text = "4609.1234567", .value = 4609.1234567_x, .errorPosition = 0},
    {.text = " 4609.1234567", .value = 4609.1234567_x, .errorPosition = 0},
    {.text = "-3.25", .value = -3.25_x, .errorPosition = 0},
    {.text = "1.5e3", .value = 1500.0_x, .errorPosition = 0},
    {.text = "1.5E+3", .value = 1500.0_x, .errorPosition = 0},
    {.text = "7e-2", .value = 0.07_x, .errorPosition = 0},
    {.text = ".5", .value = 0.5_x, .errorPosition = 0},
    {.text = "+.5", .value = 0.5_x, .errorPosition = 0},
    {.text = "0.1", .value = 0.1_x, .errorPosition = 0},
    // Every part after the sign is optional; the negation comes last.
    {.text = ".", .value = 0.0_x, .errorPosition = 0},
    {.text = "-.", .value = -0.0_x, .errorPosition = 0},
    {.text = "e5", .value = 0.0_x, .errorPosition = 0},
    {.text = "-e5", .value = -0.0_x, .errorPosition = 0},
    {.text = "-0", .value = -0.0_x, .errorPosition = 0},
    // Invalid texts give the digits read so far, unscaled and unsigned.
    {.text = "12abc", .value = 12.0_x, .errorPosition = 3},
    {.text = "-12abc", .value = 12.0_x, .errorPosition = 4},
    {.text = "1,5", .value = 1.0_x, .errorPosition = 2},
    {.text = "1.2.3", .value = 12.0_x, .errorPosition = 4},
    {.text = "2.5 ", .value = 25.0_x, .errorPosition = 4},
    {.text = "1.5e", .value = 15.0_x, .errorPosition = 5},
    {.text = "1e+", .value = 1.0_x, .errorPosition = 4},
    {.text = "5e-1x", .value = 5.0_x, .errorPosition = 5},
    {.text = "-", .value = 0.0_x, .errorPosition = 2},
    {.text = "+", .value = 0.0_x, .errorPosition = 2},
    {.text = "e", .value = 0.0_x, .errorPosition = 2},
    // Past 2^64 the accumulator rounds, ties to even: ...619 -> ...620.
    {.text = "18446744073709551619", .value = 18446744073709551620.0_x, .errorPosition = 0},
    // Range ends: no fault for an exponent of 5120 and more, either way.
    {.text = "1e6000", .value = kInf, .errorPosition = 0},
    {.text = "-1e6000", .value = -kInf, .errorPosition = 0},
    {.text = "1e-6000", .value = 0.0_x, .errorPosition = 0},
    {.text = "1e-5000", .value = 0.0_x, .errorPosition = 0},
    {.text = "-1e-6000", .value = -0.0_x, .errorPosition = 0},
    {.text = "0e6000",
     .value = kInf,
     .errorPosition = 0},  // the saturation does not look at the digits
    {.text = "1e99999999999999999999999999999", .value = kInf, .errorPosition = 0},
    {.text = "1e-99999999999999999999999999999", .value = 0.0_x, .errorPosition = 0},
};

class LenientText : public ::testing::TestWithParam<LenientCase> {};

TEST_P(LenientText, ReadsValidTextsAndStopsAtTheFirstUnfitCharacter) {
  const LenientCase& c = GetParam();
  const LenientResult result = LenientToReal(c.text);
  // Compared as bit patterns, since == would take -0 for 0 and could not match a NaN.
  EXPECT_EQ(BitsText(result.value), BitsText(c.value));
  EXPECT_EQ(result.errorPosition, c.errorPosition);
}

// The parts combine into names such as
// LenientToRealTest/LenientText.ReadsValidTextsAndStopsAtTheFirstUnfitCharacter/Minus3Point25,
// which can be given to --gtest_filter.
INSTANTIATE_TEST_SUITE_P(LenientToRealTest, LenientText, ::testing::ValuesIn(kLenientCases),
                         NameOfItsText<LenientCase>);

TEST(LenientToRealTest, ExponentAndFractionDigitsEnterWithTheirFullCount) {
  // 6000 fraction digits and an exponent of 6000 cancel: the value is 1.
  const std::string zeros(5999, '0');
  // Saturation must look at the combined scaling, not at the written exponent: "1e6000" alone
  // gives infinity, but here 6000 - 6000 leaves nothing to scale.
  EXPECT_EQ(BitsText(LenientToReal("0." + zeros + "1e6000").value), BitsText(1.0_x));
  // Without the exponent the scaling is 10^-6000, far below the smallest denormal, and the result
  // is a plain zero without a fault.
  EXPECT_EQ(BitsText(LenientToReal("0." + zeros + "1").value), BitsText(0.0_x));
  // "0." takes 2 characters, the zeros 5999 and the "1" one more, so the "x" is character 6003.
  EXPECT_EQ(LenientToReal("0." + zeros + "1x").errorPosition, 6003);
}

TEST(LenientToRealTest, RangeEndsGiveLargeAndDenormalNumbersWithoutFault) {
  // The largest finite value is about 1.19e4932, so this is the highest whole power of ten that
  // fits.
  const Real large = LenientToReal("1e4932").value;
  EXPECT_TRUE(IsFinite(large));
  // The quotient is formed in Real before the change to double, as 1e4932 itself is far beyond the
  // range of a double. A tolerance stands in for equal bits because exact rounding is expected
  // only of numbers that need one scaling step.
  EXPECT_NEAR(ToDouble(large / 1e4932_x), 1.0, 1e-15);

  const Real tiny = LenientToReal("1e-4940").value;
  EXPECT_EQ(tiny.Kind(), ExtendedKind::kSubnormal);
  // The tolerance is wider here because a denormal has fewer significant bits: steps of about
  // 3.6e-4951 leave 1e-4940 a relative precision near 2e-11.
  EXPECT_NEAR(ToDouble(tiny / 1e-4940_x), 1.0, 1e-9);
}

// These exponents lie between the largest finite value and the point of saturation, so "1e4933"
// must raise EOverflow although "1e6000" in kLenientCases quietly gives infinity.
TEST(LenientToRealTest, OverflowRaisesEOverflow) {
  // This is 10^4933 written out. With "e-9" appended the number would be 10^4924 and in range, but
  // the digits are accumulated before the exponent is applied, so it overflows all the same.
  const std::string beyond = "1" + std::string(4933, '0');
  // Accumulation overflows while reading, even before an unfit character.
  for (const std::string& text : {std::string("1e4933"), std::string("1.2e4932"),
                                  std::string("-1e4933"), beyond, beyond + "x", beyond + "e-9"}) {
    // Some of these texts have more than 4900 characters, so only the first 16 go into the trace.
    SCOPED_TRACE("text '" + text.substr(0, 16) + "'");
    try {
      LenientToReal(text);
      // ADD_FAILURE records the failure without leaving the function, so the remaining texts are
      // still tried.
      ADD_FAILURE() << "no exception";
    } catch (const EOverflow& e) {
      EXPECT_EQ(e.Message(), kOverflowMessage);
    }
  }
}

// --- StrictToReal -----------------------------------------------------------

struct StrictCase {
  std::string text;
  Real value;
};

void PrintTo(const StrictCase& c, std::ostream* out) { *out << NameOfText(c.text); }

// Read with ',' as the mark. Unlike the lenient reader, the strict one takes blanks after the
// number and an exponent without digits: "1E+" is 1 here, while "1e+" is a fault at position 4 in
// kLenientCases.
const StrictCase kStrictCases[] = {
    {.text = "1420", .value = 1420.0_x},
    {.text = " 1420 ", .value = 1420.0_x},
    {.text = "2,5", .value = 2.5_x},
    {.text = ",5", .value = 0.5_x},
    {.text = ",", .value = 0.0_x},
    {.text = "-,5", .value = -0.5_x},
    {.text = "-0", .value = -0.0_x},
    {.text = "0,1", .value = 0.1_x},
    {.text = "1E", .value = 1.0_x},
    {.text = "1E+", .value = 1.0_x},
    {.text = "1e-4999", .value = 0.0_x},
    {.text = "1e0000000004", .value = 10000.0_x},  // leading zeros do not count towards 500
    {.text = "0,0001e4", .value = 1.0_x},
};

class StrictText : public ::testing::TestWithParam<StrictCase> {};

TEST_P(StrictText, StrictToRealReadsNumbersWithTheRegionalMark) {
  const StrictCase& c = GetParam();
  EXPECT_EQ(BitsText(StrictToReal(c.text, kComma)), BitsText(c.value));
}

INSTANTIATE_TEST_SUITE_P(DecimalMarkTest, StrictText, ::testing::ValuesIn(kStrictCases),
                         NameOfItsText<StrictCase>);

TEST(DecimalMarkTest, StrictToRealReadsLargeExponentsAndAcceptsUnderflow) {
  // The exponent just reaches the limit of 500 with no digit left over. "1e5000" in
  // kRejectedStrictTexts has one more digit, which stays unread and makes the text invalid.
  EXPECT_EQ(BitsText(StrictToReal("1e500", kComma)), BitsText(1e500_x));
  EXPECT_EQ(StrictToReal("1e-4940", kComma).Kind(),
            ExtendedKind::kSubnormal);  // underflow accepted
}

// A text alone; it prints as its name.
struct TextCase {
  std::string text;
};

void PrintTo(const TextCase& c, std::ostream* out) { *out << NameOfText(c.text); }

// One power of ten above the largest finite value's. It must be defined before
// kRejectedStrictTexts, whose last case is built from it during static initialisation.
const std::string kBeyondTheRange = "1" + std::string(4933, '0');

// Read with ',' as the mark, so the point in "2.5" is an unfit character. Overflow belongs here
// too: where LenientToReal raises EOverflow, the strict reader must report the text as no number.
const TextCase kRejectedStrictTexts[] = {
    {.text = "2.5"},
    {.text = ""},
    {.text = " "},
    {.text = "-"},
    {.text = "+ 5"},
    {.text = "E5"},
    {.text = "1.234,5"},  // thousands separator
    {.text = "12 MHz"},
    {.text = "1e4933"},
    {.text = "1e4999"},  // overflow of the scaling
    {.text = "1e5000"},  // a digit left unread
    {.text = "1,5,"},
    {.text = "\t1"},
    // The accumulation overflows though the scaled value would not.
    {.text = kBeyondTheRange + "e-4999"},
};

class RejectedStrictText : public ::testing::TestWithParam<TextCase> {};

// The exception is caught by hand because its message is checked as well, which EXPECT_THROW
// cannot do. For "12 MHz" the message must quote all six characters, not just the part that was
// unfit.
TEST_P(RejectedStrictText, StrictToRealRejectsNonNumbersNamingTheWholeText) {
  const std::string& text = GetParam().text;
  try {
    StrictToReal(text, kComma);
    ADD_FAILURE() << "no exception";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), NotAFloatMessage(text));
  }
}

// The prefix is shared with other strict and fixed-text tests, so a filter of DecimalMarkTest*
// runs them together. The fixture's name keeps the full names apart.
INSTANTIATE_TEST_SUITE_P(DecimalMarkTest, RejectedStrictText,
                         ::testing::ValuesIn(kRejectedStrictTexts), NameOfItsText<TextCase>);

// The conversion computes in integers: it raises no floating-point
// condition, not even for a text that overflows, and rounds to nearest
// whatever rounding the floating-point unit is set to.
TEST(StrictToRealTest, LeavesNoConditionPending) {
  // The condition flags are sticky: one left by earlier code would make the checks below fail, so
  // they are cleared first.
  std::feclearexcept(FE_ALL_EXCEPT);
  std::fesetround(FE_UPWARD);
  // 0.1 has no exact binary form, so computing it with floating-point operations would set the
  // inexact flag that the next line looks for.
  EXPECT_EQ(BitsText(StrictToReal("0.1", kPoint)), BitsText(0.1_x));
  EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
  EXPECT_THROW(StrictToReal("1e4999", kPoint), EConvertError);
  EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
  // The rounding mode belongs to the thread and would carry over into later tests. The EXPECT
  // macros do not return early, so a failed check above still leads to this line.
  std::fesetround(FE_TONEAREST);
}

// Defined before kTextsBothAccept, which copies it into its cases during static initialisation.
const std::string k300Zeros(300, '0');

// Limited to texts valid for both readers: blanks at the end, an exponent without digits or a bare
// "e5" would be accepted by one and refused by the other. The last case has 301 fraction digits
// and an exponent of 300, so it equals 0.1.
const TextCase kTextsBothAccept[] = {
    {.text = "0"},
    {.text = "-0"},
    {.text = "."},
    {.text = "4609.1234567"},
    {.text = "0.21126760563380282"},
    {.text = "1e-4940"},
    {.text = "1e4932"},
    {.text = "-7.5e-12"},
    {.text = "+1E+10"},
    {.text = "123456789012345678901234567890.5"},
    {.text = "1" + k300Zeros},
    {.text = "0." + k300Zeros + "1e300"},
};

class TextBothAccept : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextBothAccept, StrictToRealAgreesWithLenientToReal) {
  const std::string& text = GetParam().text;
  const LenientResult lenient = LenientToReal(text);
  // Stops the test here because a text refused by the lenient reader yields unscaled digits, and
  // comparing those with the strict result would mean nothing.
  ASSERT_EQ(lenient.errorPosition, 0);
  EXPECT_EQ(BitsText(StrictToReal(text, kPoint)), BitsText(lenient.value));
}

INSTANTIATE_TEST_SUITE_P(StrictToRealTest, TextBothAccept, ::testing::ValuesIn(kTextsBothAccept),
                         NameOfItsText<TextCase>);

TEST(StrictToRealTest, AgreesWithLenientToRealOnRandomTexts) {
  // Mantissas of 1 to 20 digits, a point anywhere, exponents of -40 to 40:
  // the strict reader's exact integer scaling must give the bits of the
  // lenient reader's extended operations, exact ties included ("3e27").
  std::mt19937_64 random(1420);
  std::vector<std::string> texts = {"3e27", "-3e27", "9999999999999999999e-27", "1e-28",
                                    "18446744073709551615e27"};
  for (int i = 0; i < 20000; ++i) {
    std::string text = random() % 5 == 0 ? "-" : "";
    const int digits = 1 + static_cast<int>(random() % 20);
    // The point is written only before a digit. With 3 digits the draw is 0 to 4: 0, 1 and 2 place
    // a point before that digit, while 3 and 4 are never reached and leave a whole number.
    const int point = static_cast<int>(random() % (digits + 2));
    for (int j = 0; j < digits; ++j) {
      if (j == point) text += '.';
      text += static_cast<char>('0' + random() % 10);
    }
    if (random() % 2 == 0) {
      text += 'e';
      // The cast comes before the subtraction because the draw is unsigned: a draw of 10 less 40
      // would otherwise wrap to a huge number instead of giving -30.
      text += std::to_string(static_cast<int>(random() % 81) - 40);
    }
    texts.push_back(text);
  }
  for (const std::string& text : texts) {
    const LenientResult lenient = LenientToReal(text);
    // The text is streamed into the message because these cases have no names of their own. ASSERT
    // ends the test at the first failure.
    ASSERT_EQ(lenient.errorPosition, 0) << text;
    ASSERT_EQ(BitsText(StrictToReal(text, kPoint)), BitsText(lenient.value)) << text;
  }
}

// --- RealToPaddedText ---------------------------------------------------------

struct PaddedCase {
  const char* name;
  Real value;
  // The complete expected text, leading blanks included. The mark is a point in all cases, as
  // RealToPaddedText takes no NumberFormat.
  const char* padded;
};

void PrintTo(const PaddedCase& c, std::ostream* out) { *out << c.name; }

// Ten characters is a least width and not a limit: shorter texts get blanks on the left, longer
// ones such as "123456.7890" are written in full. The scientific form fills exactly ten, its first
// place holding a blank or the minus sign. A negative value that rounds to zero keeps its sign
// here, unlike in kFixedCases.
const PaddedCase kPaddedCases[] = {
    {.name = "Zero", .value = 0.0_x, .padded = "    0.0000"},
    {.name = "MinusZero", .value = -0.0_x, .padded = "   -0.0000"},
    {.name = "RoundedToFourDecimals", .value = 4609.1234567_x, .padded = " 4609.1235"},
    {.name = "Negative", .value = -12.3456_x, .padded = "  -12.3456"},
    {.name = "FilledUpWithZeros", .value = 123.45_x, .padded = "  123.4500"},
    // Rounded to 18 significant digits first: the value nearest to 2.00005
    // lies below it, yet rounds up.
    {.name = "NearestToAHalfLiesBelowItYetRoundsUp", .value = 2.00005_x, .padded = "    2.0001"},
    {.name = "RoundsUpToTen", .value = 9.99995_x, .padded = "   10.0000"},
    {.name = "HalfOfTheLastDecimalRoundsUp", .value = 0.00005_x, .padded = "    0.0001"},
    {.name = "TinyNegativeKeepsItsSign", .value = -0.00001_x, .padded = "   -0.0000"},
    {.name = "LongerThanTenCharacters", .value = 123456.789_x, .padded = "123456.7890"},
    {.name = "RoundsUpToElevenCharacters", .value = 99999.99995_x, .padded = "100000.0000"},
    {.name = "TenToThe20", .value = 1e20_x, .padded = "100000000000000000000.0000"},
    // 19 significant digits from the value, then zeros.
    {.name = "NineteenSignificantDigitsThenZeros",
     .value = 123456789012345678901.0_x,
     .padded = "123456789012345678900.0000"},
    {.name = "BelowTwoToThe120",
     .value = 1.3e36_x,
     .padded = "1300000000000000000000000000000000000.0000"},
    // Scientific from 2^120 on.
    {.name = "TwoToThe120",
     .value = FromBits(false, 0x3FFF + 120, Extended::kIntegerBit),
     .padded = " 1.3E+0036"},
    {.name = "AboveTwoToThe120", .value = 1.33e36_x, .padded = " 1.3E+0036"},
    {.name = "NegativeScientific", .value = -2e40_x, .padded = "-2.0E+0040"},
    {.name = "ScientificHalfRoundsUp", .value = 1.25e38_x, .padded = " 1.3E+0038"},
    {.name = "ScientificRoundsUpIntoTheExponent", .value = 9.96e40_x, .padded = " 1.0E+0041"},
    {.name = "LargestFinite", .value = std::numeric_limits<Real>::max(), .padded = " 1.2E+4932"},
    {.name = "MinusLargestFinite",
     .value = -std::numeric_limits<Real>::max(),
     .padded = "-1.2E+4932"},
    // Denormals round to zero and keep their sign.
    {.name = "SmallestDenormal",
     .value = std::numeric_limits<Real>::denorm_min(),
     .padded = "    0.0000"},
    {.name = "MinusSmallestDenormal",
     .value = -std::numeric_limits<Real>::denorm_min(),
     .padded = "   -0.0000"},
    {.name = "PlusInfinity", .value = kInf, .padded = "      +Inf"},
    {.name = "MinusInfinity", .value = -kInf, .padded = "      -Inf"},
    {.name = "NaN", .value = kNaN, .padded = "       Nan"},
    {.name = "MinusNaN", .value = -kNaN, .padded = "       Nan"},
};

class PaddedText : public ::testing::TestWithParam<PaddedCase> {};

TEST_P(PaddedText, WritesFourDecimalsRightAlignedInTenCharacters) {
  const PaddedCase& c = GetParam();
  EXPECT_EQ(RealToPaddedText(c.value), c.padded) << BitsText(c.value);
}

INSTANTIATE_TEST_SUITE_P(RealToPaddedTextTest, PaddedText, ::testing::ValuesIn(kPaddedCases),
                         NameOf<PaddedCase>);

// Guards the border from below, where kPaddedCases has 2^120 itself in scientific form. The value
// is 2^120 - 2^56, which still has 37 digits before the point.
TEST(RealToPaddedTextTest, JustBelowTwoToThe120KeepsTheFixedForm) {
  // The largest value below 2^120: every significand bit set, one binade lower.
  const std::string text = RealToPaddedText(FromBits(false, 0x3FFF + 119, ~std::uint64_t{0}));
  // 37 integer digits, the point and 4 decimals make 42 characters, already longer than the
  // padding width.
  EXPECT_EQ(text.size(), 42u);  // 37 integer digits
  // Only the leading 17 digits are compared; the later ones are not checked, since the text holds
  // just 19 digits of the value and then zeros.
  EXPECT_EQ(text.substr(0, 17), "13292279957849158");
  EXPECT_EQ(text.substr(37), ".0000");
}

// Encodings the x87 does not produce itself, built from their bits.
struct OddEncoding {
  const char* name;
  Real value;
  const char* padded;
  const char* fixed;
};

// An extended value stores its integer bit explicitly as bit 63 of the significand, so exponent
// and integer bit can contradict each other. Both writers must give a text for such values, and
// the two forms differ as usual: padded text keeps the minus of a tiny number, fixed text drops
// it.
TEST(NumberTextTest, OddEncodingsAreWrittenWithoutFault) {
  const OddEncoding cases[] = {
      // All-ones exponent without the integer bit: no infinity, a NaN.
      {.name = "pseudo-infinity",
       .value = FromBits(false, 0x7FFF, 0),
       .padded = "       Nan",
       .fixed = "NAN"},
      {.name = "pseudo-NaN",
       .value = FromBits(true, 0x7FFF, 0x4000000000000000),
       .padded = "       Nan",
       .fixed = "NAN"},
      // Normal exponent without the integer bit: an invalid operand.
      {.name = "unnormal",
       .value = FromBits(false, 0x3FFF, 0x4000000000000000),
       .padded = "       Nan",
       .fixed = "NAN"},
      {.name = "unnormal zero",
       .value = FromBits(true, 0x4000, 0),
       .padded = "       Nan",
       .fixed = "NAN"},
      // Zero exponent with the integer bit: a tiny number like a denormal.
      {.name = "pseudo-denormal",
       .value = FromBits(false, 0, 0x8000000000000000),
       .padded = "    0.0000",
       .fixed = "0.0000"},
      {.name = "negative pseudo-denormal",
       .value = FromBits(true, 0, 0xFFFFFFFFFFFFFFFF),
       .padded = "   -0.0000",
       .fixed = "0.0000"},
  };
  for (const OddEncoding& c : cases) {
    // These names contain blanks and hyphens, which parameterised tests may not use, so the cases
    // run in a loop and the trace tells which one failed.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RealToPaddedText(c.value), c.padded);
    EXPECT_EQ(RealToFixedText(c.value, 4, kPoint), c.fixed);
  }
}

// --- RealToFixedText ----------------------------------------------------------

struct FixedCase {
  const char* name;
  Real value;
  // The count as asked for, which may lie outside 0 to 18. The nearer end then applies: -3 writes
  // no decimals and 25 writes 18.
  int decimals;
  const char* withComma;  // the text with ',' as the decimal mark
};

void PrintTo(const FixedCase& c, std::ostream* out) { *out << c.name; }

constexpr Real kSmallestDenormal = std::numeric_limits<Real>::denorm_min();

// Two roundings follow each other: first to 18 significant digits, then half up to the decimals
// asked for. The first can change the form: 999999999999999999.5 ties to the even 10^18, which has
// 19 digits and so becomes "1E18". The exponent form ignores the decimal count and drops trailing
// zeros. Whether a minus is written depends on the rounded digits: -0.00005 gives "-0,0001", but
// -0.00001 gives "0,0000".
const FixedCase kFixedCases[] = {
    {.name = "FourDecimals", .value = 4609.1234567_x, .decimals = 4, .withComma = "4609,1235"},
    {.name = "ThreeDecimals", .value = 4609.1234567_x, .decimals = 3, .withComma = "4609,123"},
    {.name = "BelowOne", .value = 0.21126760563380282_x, .decimals = 4, .withComma = "0,2113"},
    {.name = "Negative", .value = -12.3456_x, .decimals = 3, .withComma = "-12,346"},
    {.name = "Zero", .value = 0.0_x, .decimals = 4, .withComma = "0,0000"},
    {.name = "NearestToAHalfLiesBelowItYetRoundsUp",
     .value = 2.00005_x,
     .decimals = 4,
     .withComma = "2,0001"},
    {.name = "RoundsUpToTen", .value = 9.99995_x, .decimals = 4, .withComma = "10,0000"},
    {.name = "RoundsUpToAHundred", .value = 99.99996_x, .decimals = 4, .withComma = "100,0000"},
    // A number that rounds to zero carries no minus sign.
    {.name = "TinyNegativeLosesItsSign", .value = -0.00001_x, .decimals = 4, .withComma = "0,0000"},
    {.name = "MinusZeroLosesItsSign", .value = -0.0_x, .decimals = 4, .withComma = "0,0000"},
    {.name = "NegativeHalfOfTheLastDecimal",
     .value = -0.00005_x,
     .decimals = 4,
     .withComma = "-0,0001"},
    {.name = "BelowHalfOfTheLastDecimal", .value = 0.00004_x, .decimals = 4, .withComma = "0,0000"},
    {.name = "NoDecimalsRoundsUp", .value = 0.6_x, .decimals = 0, .withComma = "1"},
    {.name = "NoDecimalsRoundsNegativeToZero", .value = -0.4_x, .decimals = 0, .withComma = "0"},
    {.name = "NoDecimalsHalfRoundsUp", .value = 9.5_x, .decimals = 0, .withComma = "10"},
    // The 18 digits are rounded to a whole number ties to even.
    {.name = "EighteenDigitsTieToTheEvenBelow",
     .value = 999999999999999998.5_x,
     .decimals = 3,
     .withComma = "999999999999999998,000"},
    {.name = "EighteenDigitsTieToTheEvenAbove",
     .value = 999999999999999999.5_x,
     .decimals = 3,
     .withComma = "1E18"},
    {.name = "LargestWithoutExponent",
     .value = 999999999999999999.0_x,
     .decimals = 3,
     .withComma = "999999999999999999,000"},
    {.name = "TenToThe18", .value = 1e18_x, .decimals = 3, .withComma = "1E18"},
    {.name = "ExponentFormWithTheMark", .value = 1.5e20_x, .decimals = 3, .withComma = "1,5E20"},
    {.name = "NegativeExponentForm", .value = -2e40_x, .decimals = 3, .withComma = "-2E40"},
    {.name = "ExponentFormWithEighteenDigits",
     .value = 123456789012345678901.0_x,
     .decimals = 4,
     .withComma = "1,23456789012345679E20"},
    {.name = "MoreThan18DecimalsAre18",
     .value = 1.5_x,
     .decimals = 25,
     .withComma = "1,500000000000000000"},
    {.name = "FewerThanNoDecimalsAreNone", .value = 4609.6_x, .decimals = -3, .withComma = "4610"},
    {.name = "SmallestDenormal", .value = kSmallestDenormal, .decimals = 4, .withComma = "0,0000"},
    {.name = "MinusSmallestDenormal",
     .value = -kSmallestDenormal,
     .decimals = 4,
     .withComma = "0,0000"},
    {.name = "PlusInfinity", .value = kInf, .decimals = 4, .withComma = "INF"},
    {.name = "MinusInfinity", .value = -kInf, .decimals = 4, .withComma = "-INF"},
    {.name = "NaN", .value = kNaN, .decimals = 4, .withComma = "NAN"},
    {.name = "MinusNaN", .value = -kNaN, .decimals = 4, .withComma = "NAN"},
};

class FixedText : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FixedText, RealToFixedTextUsesTheRegionalMark) {
  const FixedCase& c = GetParam();
  // Each case runs with both marks, so the table needs only the comma texts. For ',' the
  // replacement below changes nothing.
  for (const char mark : {',', '.'}) {
    std::string expected = c.withComma;
    for (char& ch : expected) {
      // Replacing each comma is enough because the expected texts have no thousands separators: a
      // comma in them is the decimal mark.
      if (ch == ',') ch = mark;
    }
    SCOPED_TRACE(BitsText(c.value) + " with " + std::to_string(c.decimals) + " decimals and '" +
                 mark + "'");
    EXPECT_EQ(RealToFixedText(c.value, c.decimals, NumberFormat{mark}), expected);
  }
}

INSTANTIATE_TEST_SUITE_P(DecimalMarkTest, FixedText, ::testing::ValuesIn(kFixedCases),
                         NameOf<FixedCase>);

TEST(RealToFixedTextTest, LargestFiniteUsesTheExponentForm) {
  const std::string text = RealToFixedText(std::numeric_limits<Real>::max(), 4, kPoint);
  // Only the first 14 decimals and the exponent are checked, leaving the last digits of the 18
  // open. The exponent has no plus sign here, unlike the " 1.2E+4932" of the padded form.
  EXPECT_EQ(text.substr(0, 16), "1.18973149535723");
  EXPECT_EQ(text.substr(text.size() - 5), "E4932");
}

// --- Round trips and the decimal mark -----------------------------------------

TEST(DecimalMarkTest, PaddedTextsReadBackLenientlyAndFixedTextsStrictly) {
  const Real value = 4609.1234567_x;
  // The padded text is " 4609.1235": the lenient reader skips its leading blank and expects the
  // point that RealToPaddedText writes. The value read back is the rounded one, not the original.
  EXPECT_EQ(BitsText(LenientToReal(RealToPaddedText(value)).value), BitsText(4609.1235_x));
  EXPECT_EQ(BitsText(StrictToReal(RealToFixedText(value, 3, kComma), kComma)),
            BitsText(4609.123_x));
  // Crossed over, the lenient reader loses the decimals and the strict one rejects.
  EXPECT_EQ(BitsText(LenientToReal(RealToFixedText(value, 3, kComma)).value), BitsText(4609.0_x));
  // The leading blank would be accepted; it is the point in " 4609.1235" that does not fit a
  // format whose mark is the comma.
  EXPECT_THROW(StrictToReal(RealToPaddedText(value), kComma), EConvertError);
}

// A NumberFormat holds a single character as its mark, so a separator that is empty or longer
// cannot be taken over and the point is used instead.
TEST(DecimalMarkTest, SeparatorOfOneCharacterOnlyBecomesTheMark) {
  EXPECT_EQ(NumberFormatForSeparator(",").decimalMark, ',');
  EXPECT_EQ(NumberFormatForSeparator("").decimalMark, '.');
  EXPECT_EQ(NumberFormatForSeparator("<>").decimalMark, '.');
}

}  // namespace
}  // namespace vantiro
