// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/number_text.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "calc/exceptions.h"
#include "calc/number_format.h"
#include "calc/real_bits.h"

namespace vantiro {
namespace {

constexpr Real kInf = std::numeric_limits<Real>::infinity();
constexpr Real kNaN = std::numeric_limits<Real>::quiet_NaN();

std::string NotAFloatMessage(const std::string& text) {
  return "'" + text +
         "' ist kein g\xFC"
         "ltiger Gleitkommawert";
}

const std::string kOverflowMessage =
    "Gleitkomma\xFC"
    "berlauf";

// The formats of an English and a German regional setting.
constexpr NumberFormat kPoint{'.'};
constexpr NumberFormat kComma{','};

// --- LenientToReal ----------------------------------------------------------

struct LenientCase {
  std::string text;
  Real value;
  std::int32_t errorPosition;
};

TEST(LenientToRealTest, ReadsValidTextsAndStopsAtTheFirstUnfitCharacter) {
  const LenientCase cases[] = {
      // Empty and blank texts end right after the (missing) sign.
      {"", 0.0L, 1},
      {" ", 0.0L, 2},
      {"abc", 0.0L, 1},
      {"\t1", 0.0L, 1},  // a tab is no blank
      // Valid numbers, correctly rounded while they need one scaling step.
      {"4609.1234567", 4609.1234567L, 0},
      {" 4609.1234567", 4609.1234567L, 0},
      {"-3.25", -3.25L, 0},
      {"1.5e3", 1500.0L, 0},
      {"1.5E+3", 1500.0L, 0},
      {"7e-2", 0.07L, 0},
      {".5", 0.5L, 0},
      {"+.5", 0.5L, 0},
      {"0.1", 0.1L, 0},
      // Every part after the sign is optional; the negation comes last.
      {".", 0.0L, 0},
      {"-.", -0.0L, 0},
      {"e5", 0.0L, 0},
      {"-e5", -0.0L, 0},
      {"-0", -0.0L, 0},
      // Invalid texts give the digits read so far, unscaled and unsigned.
      {"12abc", 12.0L, 3},
      {"-12abc", 12.0L, 4},
      {"1,5", 1.0L, 2},
      {"1.2.3", 12.0L, 4},
      {"2.5 ", 25.0L, 4},
      {"1.5e", 15.0L, 5},
      {"1e+", 1.0L, 4},
      {"5e-1x", 5.0L, 5},
      {"-", 0.0L, 2},
      {"+", 0.0L, 2},
      {"e", 0.0L, 2},
      // Past 2^64 the accumulator rounds, ties to even: ...619 -> ...620.
      {"18446744073709551619", 18446744073709551620.0L, 0},
      // Range ends: no fault for an exponent of 5120 and more, either way.
      {"1e6000", kInf, 0},
      {"-1e6000", -kInf, 0},
      {"1e-6000", 0.0L, 0},
      {"1e-5000", 0.0L, 0},
      {"-1e-6000", -0.0L, 0},
      {"0e6000", kInf, 0},  // the saturation does not look at the digits
      {"1e99999999999999999999999999999", kInf, 0},
      {"1e-99999999999999999999999999999", 0.0L, 0},
  };
  for (const LenientCase& c : cases) {
    SCOPED_TRACE("text '" + c.text + "'");
    const LenientResult result = LenientToReal(c.text);
    EXPECT_EQ(BitsText(result.value), BitsText(c.value));
    EXPECT_EQ(result.errorPosition, c.errorPosition);
  }
}

TEST(LenientToRealTest, ExponentAndFractionDigitsEnterWithTheirFullCount) {
  // 6000 fraction digits and an exponent of 6000 cancel: the value is 1.
  const std::string zeros(5999, '0');
  EXPECT_EQ(BitsText(LenientToReal("0." + zeros + "1e6000").value), BitsText(1.0L));
  EXPECT_EQ(BitsText(LenientToReal("0." + zeros + "1").value), BitsText(0.0L));
  EXPECT_EQ(LenientToReal("0." + zeros + "1x").errorPosition, 6003);
}

TEST(LenientToRealTest, RangeEndsGiveLargeAndDenormalNumbersWithoutFault) {
  const Real large = LenientToReal("1e4932").value;
  EXPECT_TRUE(std::isfinite(large));
  EXPECT_NEAR(static_cast<double>(large / 1e4932L), 1.0, 1e-15);

  const Real tiny = LenientToReal("1e-4940").value;
  EXPECT_EQ(std::fpclassify(tiny), FP_SUBNORMAL);
  EXPECT_NEAR(static_cast<double>(tiny / 1e-4940L), 1.0, 1e-9);
}

TEST(LenientToRealTest, OverflowRaisesEOverflow) {
  const std::string beyond = "1" + std::string(4933, '0');
  // Accumulation overflows while reading, even before an unfit character.
  for (const std::string& text : {std::string("1e4933"), std::string("1.2e4932"),
                                  std::string("-1e4933"), beyond, beyond + "x", beyond + "e-9"}) {
    SCOPED_TRACE("text '" + text.substr(0, 16) + "'");
    try {
      LenientToReal(text);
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

TEST(DecimalMarkTest, StrictToRealReadsNumbersWithTheRegionalMark) {
  const StrictCase cases[] = {
      {"1420", 1420.0L},  {" 1420 ", 1420.0L},
      {"2,5", 2.5L},      {",5", 0.5L},
      {",", 0.0L},        {"-,5", -0.5L},
      {"-0", -0.0L},      {"0,1", 0.1L},
      {"1E", 1.0L},       {"1E+", 1.0L},
      {"1e-4999", 0.0L},  {"1e0000000004", 10000.0L},  // leading zeros do not count towards 500
      {"0,0001e4", 1.0L},
  };
  for (const StrictCase& c : cases) {
    SCOPED_TRACE("text '" + c.text + "'");
    EXPECT_EQ(BitsText(StrictToReal(c.text, kComma)), BitsText(c.value));
  }
  EXPECT_EQ(BitsText(StrictToReal("1e500", kComma)), BitsText(1e500L));
  EXPECT_EQ(std::fpclassify(StrictToReal("1e-4940", kComma)), FP_SUBNORMAL);  // underflow accepted
}

TEST(DecimalMarkTest, StrictToRealRejectsNonNumbersNamingTheWholeText) {
  const std::string beyond = "1" + std::string(4933, '0');
  const std::string rejected[] = {
      "2.5",
      "",
      " ",
      "-",
      "+ 5",
      "E5",
      "1.234,5",  // thousands separator
      "12 MHz",
      "1e4933",
      "1e4999",  // overflow of the scaling
      "1e5000",  // a digit left unread
      "1,5,",
      "\t1",
      beyond + "e-4999",  // the accumulation overflows though the scaled value would not
  };
  for (const std::string& text : rejected) {
    SCOPED_TRACE("text '" + text.substr(0, 16) + "'");
    try {
      StrictToReal(text, kComma);
      ADD_FAILURE() << "no exception";
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), NotAFloatMessage(text));
    }
  }
}

TEST(StrictToRealTest, LeavesNoConditionPending) {
  std::feraiseexcept(FE_INEXACT);
  EXPECT_EQ(BitsText(StrictToReal("0.1", kPoint)), BitsText(0.1L));
  EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
  EXPECT_THROW(StrictToReal("1e4999", kPoint), EConvertError);
  EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
  EXPECT_EQ(std::fegetround(), FE_TONEAREST);
}

TEST(StrictToRealTest, AgreesWithLenientToRealOnTextsBothAccept) {
  const std::string zeros(300, '0');
  const std::string texts[] = {
      "0",
      "-0",
      ".",
      "4609.1234567",
      "0.21126760563380282",
      "1e-4940",
      "1e4932",
      "-7.5e-12",
      "+1E+10",
      "123456789012345678901234567890.5",
      "1" + zeros,
      "0." + zeros + "1e300",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE("text '" + text.substr(0, 16) + "'");
    const LenientResult lenient = LenientToReal(text);
    ASSERT_EQ(lenient.errorPosition, 0);
    EXPECT_EQ(BitsText(StrictToReal(text, kPoint)), BitsText(lenient.value));
  }
}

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
    const int point = static_cast<int>(random() % (digits + 2));
    for (int j = 0; j < digits; ++j) {
      if (j == point) text += '.';
      text += static_cast<char>('0' + random() % 10);
    }
    if (random() % 2 == 0) {
      text += 'e';
      text += std::to_string(static_cast<int>(random() % 81) - 40);
    }
    texts.push_back(text);
  }
  for (const std::string& text : texts) {
    const LenientResult lenient = LenientToReal(text);
    ASSERT_EQ(lenient.errorPosition, 0) << text;
    ASSERT_EQ(BitsText(StrictToReal(text, kPoint)), BitsText(lenient.value)) << text;
  }
}

// --- RealToPaddedText ---------------------------------------------------------

struct PaddedCase {
  Real value;
  const char* text;
};

TEST(RealToPaddedTextTest, WritesFourDecimalsRightAlignedInTenCharacters) {
  const PaddedCase cases[] = {
      {0.0L, "    0.0000"},
      {-0.0L, "   -0.0000"},
      {4609.1234567L, " 4609.1235"},
      {-12.3456L, "  -12.3456"},
      {123.45L, "  123.4500"},
      // Rounded to 18 significant digits first: the value nearest to 2.00005
      // lies below it, yet rounds up.
      {2.00005L, "    2.0001"},
      {9.99995L, "   10.0000"},
      {0.00005L, "    0.0001"},
      {-0.00001L, "   -0.0000"},
      {123456.789L, "123456.7890"},
      {99999.99995L, "100000.0000"},
      {1e20L, "100000000000000000000.0000"},
      // 19 significant digits from the value, then zeros.
      {123456789012345678901.0L, "123456789012345678900.0000"},
      {1.3e36L, "1300000000000000000000000000000000000.0000"},
      // Scientific from 2^120 on.
      {0x1p120L, " 1.3E+0036"},
      {1.33e36L, " 1.3E+0036"},
      {-2e40L, "-2.0E+0040"},
      {1.25e38L, " 1.3E+0038"},
      {9.96e40L, " 1.0E+0041"},
      {std::numeric_limits<Real>::max(), " 1.2E+4932"},
      {-std::numeric_limits<Real>::max(), "-1.2E+4932"},
      // Denormals round to zero and keep their sign.
      {std::numeric_limits<Real>::denorm_min(), "    0.0000"},
      {-std::numeric_limits<Real>::denorm_min(), "   -0.0000"},
      {kInf, "      +Inf"},
      {-kInf, "      -Inf"},
      {kNaN, "       Nan"},
      {-kNaN, "       Nan"},
  };
  for (const PaddedCase& c : cases) {
    SCOPED_TRACE(BitsText(c.value));
    EXPECT_EQ(RealToPaddedText(c.value), c.text);
  }
}

TEST(RealToPaddedTextTest, JustBelowTwoToThe120KeepsTheFixedForm) {
  const std::string text = RealToPaddedText(std::nextafter(0x1p120L, 0.0L));
  EXPECT_EQ(text.size(), 42u);  // 37 integer digits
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

TEST(NumberTextTest, OddEncodingsAreWrittenWithoutFault) {
  const OddEncoding cases[] = {
      // All-ones exponent without the integer bit: no infinity, a NaN.
      {"pseudo-infinity", FromBits(false, 0x7FFF, 0), "       Nan", "NAN"},
      {"pseudo-NaN", FromBits(true, 0x7FFF, 0x4000000000000000), "       Nan", "NAN"},
      // Normal exponent without the integer bit: an invalid operand.
      {"unnormal", FromBits(false, 0x3FFF, 0x4000000000000000), "       Nan", "NAN"},
      {"unnormal zero", FromBits(true, 0x4000, 0), "       Nan", "NAN"},
      // Zero exponent with the integer bit: a tiny number like a denormal.
      {"pseudo-denormal", FromBits(false, 0, 0x8000000000000000), "    0.0000", "0.0000"},
      {"negative pseudo-denormal", FromBits(true, 0, 0xFFFFFFFFFFFFFFFF), "   -0.0000", "0.0000"},
  };
  for (const OddEncoding& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RealToPaddedText(c.value), c.padded);
    EXPECT_EQ(RealToFixedText(c.value, 4, kPoint), c.fixed);
  }
}

// --- RealToFixedText ----------------------------------------------------------

struct FixedCase {
  Real value;
  int decimals;
  std::string text;  // with ',' as the decimal mark
};

const std::vector<FixedCase>& FixedCases() {
  static const std::vector<FixedCase> cases = {
      {4609.1234567L, 4, "4609,1235"},
      {4609.1234567L, 3, "4609,123"},
      {0.21126760563380282L, 4, "0,2113"},
      {-12.3456L, 3, "-12,346"},
      {0.0L, 4, "0,0000"},
      {2.00005L, 4, "2,0001"},
      {9.99995L, 4, "10,0000"},
      {99.99996L, 4, "100,0000"},
      // A number that rounds to zero carries no minus sign.
      {-0.00001L, 4, "0,0000"},
      {-0.0L, 4, "0,0000"},
      {-0.00005L, 4, "-0,0001"},
      {0.00004L, 4, "0,0000"},
      {0.6L, 0, "1"},
      {-0.4L, 0, "0"},
      {9.5L, 0, "10"},
      // The 18 digits are rounded to a whole number ties to even.
      {999999999999999998.5L, 3, "999999999999999998,000"},
      {999999999999999999.5L, 3, "1E18"},
      {999999999999999999.0L, 3, "999999999999999999,000"},
      {1e18L, 3, "1E18"},
      {1.5e20L, 3, "1,5E20"},
      {-2e40L, 3, "-2E40"},
      {123456789012345678901.0L, 4, "1,23456789012345679E20"},
      {1.5L, 25, "1,500000000000000000"},  // more than 18 decimals are 18
      {4609.6L, -3, "4610"},               // fewer than 0 are 0
      {std::numeric_limits<Real>::denorm_min(), 4, "0,0000"},
      {-std::numeric_limits<Real>::denorm_min(), 4, "0,0000"},
      {kInf, 4, "INF"},
      {-kInf, 4, "-INF"},
      {kNaN, 4, "NAN"},
      {-kNaN, 4, "NAN"},
  };
  return cases;
}

TEST(DecimalMarkTest, RealToFixedTextUsesTheRegionalMark) {
  for (const char mark : {',', '.'}) {
    for (const FixedCase& c : FixedCases()) {
      std::string expected = c.text;
      for (char& ch : expected) {
        if (ch == ',') ch = mark;
      }
      SCOPED_TRACE(BitsText(c.value) + " with " + std::to_string(c.decimals) + " decimals");
      EXPECT_EQ(RealToFixedText(c.value, c.decimals, NumberFormat{mark}), expected);
    }
  }
}

TEST(RealToFixedTextTest, LargestFiniteUsesTheExponentForm) {
  const std::string text = RealToFixedText(std::numeric_limits<Real>::max(), 4, kPoint);
  EXPECT_EQ(text.substr(0, 16), "1.18973149535723");
  EXPECT_EQ(text.substr(text.size() - 5), "E4932");
}

// --- Round trips and the decimal mark -----------------------------------------

TEST(DecimalMarkTest, PaddedTextsReadBackLenientlyAndFixedTextsStrictly) {
  const Real value = 4609.1234567L;
  EXPECT_EQ(BitsText(LenientToReal(RealToPaddedText(value)).value), BitsText(4609.1235L));
  EXPECT_EQ(BitsText(StrictToReal(RealToFixedText(value, 3, kComma), kComma)), BitsText(4609.123L));
  // Crossed over, the lenient reader loses the decimals and the strict one rejects.
  EXPECT_EQ(BitsText(LenientToReal(RealToFixedText(value, 3, kComma)).value), BitsText(4609.0L));
  EXPECT_THROW(StrictToReal(RealToPaddedText(value), kComma), EConvertError);
}

TEST(DecimalMarkTest, SeparatorOfOneCharacterOnlyBecomesTheMark) {
  EXPECT_EQ(NumberFormatForSeparator(",").decimalMark, ',');
  EXPECT_EQ(NumberFormatForSeparator("").decimalMark, '.');
  EXPECT_EQ(NumberFormatForSeparator("<>").decimalMark, '.');
}

}  // namespace
}  // namespace vantiro
