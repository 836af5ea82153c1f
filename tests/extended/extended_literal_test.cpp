// SPDX-License-Identifier: GPL-3.0-or-later
#include "extended/literal.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "extended/x87.h"
#include "tests/extended/extended_test_support.h"

namespace vantiro {
namespace {

using namespace vantiro::literals;
using testing::kDenormMin;
using testing::kMax;
using testing::kMinNormal;
using testing::kTop;

// Checks that decimal literals with the suffix _x give the nearest extended value, with ties going
// to the even significand. A table of named cases drives one parameterised test, which compares
// the bits of each literal with the expected ones. Where long double is the x87 format, random
// decimals also go through the parser behind the literals and are compared with strtold.
struct LiteralCase {
  const char* name;
  Extended literal;
  Extended expected;
};

// GoogleTest finds this overload through the namespace of LiteralCase and prints the name instead
// of the raw bytes of the struct.
void PrintTo(const LiteralCase& c, std::ostream* out) { *out << c.name; }

// The last places matter here: half of the smallest subnormal is about 1.8226e-4951, so 1.83e-4951
// rounds up to it and 1.82e-4951 down to zero.
const LiteralCase kLiteralCases[] = {
    {"OneAndAHalfIsExact", 1.5_x, FromBits(false, 0x3FFF, 0xC000000000000000)},
    {"TenthRoundsUp", 0.1_x, FromBits(false, 0x3FFB, 0xCCCCCCCCCCCCCCCD)},
    {"DigitSeparatorsAreSkipped", 1'000'000_x, 1000000},
    {"ExponentWithoutPoint", 25e-1_x, 2.5},
    {"LeadingZerosAreNotSignificant", 0.000'000'000'000'000'000'000'000'000'000'000'000'001_x,
     1e-39_x},
    // 2^64 + 1 lies halfway between 2^64 and 2^64 + 2: the even significand.
    {"TieGoesToEvenBelow", 18446744073709551617_x, FromBits(false, 0x403F, kTop)},
    // 2^64 + 3 lies halfway between 2^64 + 2 (odd significand) and 2^64 + 4.
    {"TieGoesToEvenAbove", 18446744073709551619_x, FromBits(false, 0x403F, kTop + 2)},
    // Just above the tie 2^64 + 1: up.
    {"AboveTheTieRoundsUp", 18446744073709551617.000000000000000000001_x,
     FromBits(false, 0x403F, kTop + 1)},
    {"LargestFinite", 1.18973149535723176502e4932_x, kMax},
    {"SmallestNormal", 3.36210314311209350626e-4932_x, kMinNormal},
    {"SmallestSubnormal", 3.6451995318824746025e-4951_x, kDenormMin},
    {"AboveHalfTheSmallestSubnormal", 1.83e-4951_x, kDenormMin},
    {"BelowHalfTheSmallestSubnormalIsZero", 1.82e-4951_x, Extended()},
    {"FarBelowIsZero", 1e-6000_x, Extended()},
    {"Zero", 0.0_x, Extended()},
    {"PiToThirtySixDigits", 3.14159265358979323846264338327950288_x,
     FromBits(false, 0x4000, 0xC90FDAA22168C235)},
};

class Literal : public ::testing::TestWithParam<LiteralCase> {};

TEST_P(Literal, IsTheNearestExtendedValue) {
  EXPECT_EQ(BitsText(GetParam().literal), BitsText(GetParam().expected));
}

// The name becomes part of the test's name, so it must be unique in the table and hold only
// letters and digits.
std::string NameOf(const ::testing::TestParamInfo<LiteralCase>& param) { return param.param.name; }

INSTANTIATE_TEST_SUITE_P(ExtendedLiteralTest, Literal, ::testing::ValuesIn(kLiteralCases), NameOf);

// A literal has no sign of its own: the minus is applied to the finished zero and sets its sign
// bit, which == could not show.
TEST(ExtendedLiteralTest, MinusZeroIsTheNegatedLiteral) {
  EXPECT_EQ(BitsText(-0.0_x), "8000:0000000000000000");
}

#if VANTIRO_X87_LONG_DOUBLE
// The C library's strtold reads decimals correctly rounded into the x87's
// long double: the literal reading, run at run time, agrees on random
// decimals of every length and exponent, ties and subnormals included.
TEST(ExtendedLiteralTest, AgreesWithStrtoldOnRandomDecimals) {
  // The fixed seed gives the same decimals on each run, so a failure can be repeated.
  std::mt19937_64 random(20240701);
  for (int i = 0; i < 20000; ++i) {
    // One to 40 digits, many more than a 64-bit significand can hold, so that long tails have to
    // be rounded.
    const int digits = 1 + static_cast<int>(random() % 40);
    std::string text;
    for (int d = 0; d < digits; ++d) text += static_cast<char>('0' + random() % 10);
    // The point goes before some digit, possibly the first, but never after the last.
    if (random() % 2 == 0)
      text.insert(text.begin() + static_cast<long>(random() % text.size()), '.');
    // Half of the exponents run from -40 to 39, the others from -4990 to 4909, which reaches the
    // subnormals and zero below and, with enough digits, overflow above.
    const int exponent = random() % 2 == 0 ? static_cast<int>(random() % 80) - 40
                                           : static_cast<int>(random() % 9900) - 4990;
    text += "e" + std::to_string(exponent);
    const long double reference = std::strtold(text.c_str(), nullptr);
    // The constant reads as the largest finite value, so only an infinite reference is skipped.
    if (reference > 1.18973149535723176502e4932L) continue;  // beyond the range: no literal
    SCOPED_TRACE(text);
    EXPECT_EQ(BitsText(literal_detail::Parse(text.c_str())), BitsText(FromLongDouble(reference)));
  }
}
#endif

}  // namespace
}  // namespace vantiro
