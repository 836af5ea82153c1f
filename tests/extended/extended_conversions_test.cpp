// SPDX-License-Identifier: GPL-3.0-or-later
#include "extended/conversions.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>

#include "tests/extended/extended_test_support.h"

namespace vantiro {
namespace {

using testing::kDefaultNaN;
using testing::kDenormMin;
using testing::kInf;
using testing::kMax;
using testing::kTop;
using testing::PowerOfTwo;

// Pins the conversions from extended values to 32-bit and 64-bit integers, to whole extended
// values and to double. The integer tests pair rounding to nearest even with cutting off, and
// check that a result outside the target type becomes the integer indefinite value. Since the
// signed indefinite value is also the smallest integer, a result equal to it does not by itself
// tell whether the value fitted. Whole extended values and doubles are compared by their bits,
// except in the final round trip.
constexpr std::int64_t kInt64Indefinite = std::numeric_limits<std::int64_t>::min();
constexpr std::int32_t kInt32Indefinite = std::numeric_limits<std::int32_t>::min();
// 2^63, the same bit pattern as the signed one, but here in the middle of the range: it is also
// the proper result for 2^63 - 1/2 rounded.
constexpr std::uint64_t kUint64Indefinite = kTop;

// x + 1/2 for whole numbers x of up to 63 bits.
Extended PlusHalf(std::int64_t x) { return Extended(x) + 0.5; }

TEST(ExtendedConversionsTest, RoundingToIntegersTakesTiesToEven) {
  const struct {
    const char* name;
    Extended x;
    std::int64_t rounded;
    std::int64_t truncated;
  } cases[] = {
      {.name = "2.5", .x = 2.5, .rounded = 2, .truncated = 2},
      {.name = "3.5", .x = 3.5, .rounded = 4, .truncated = 3},
      {.name = "-2.5", .x = -2.5, .rounded = -2, .truncated = -2},
      {.name = "-3.9", .x = -3.9, .rounded = -4, .truncated = -3},
      {.name = "0.5", .x = 0.5, .rounded = 0, .truncated = 0},
      {.name = "0.500001", .x = 0.500001, .rounded = 1, .truncated = 0},
      {.name = "-0.4", .x = -0.4, .rounded = 0, .truncated = 0},
      {.name = "denorm_min", .x = kDenormMin, .rounded = 0, .truncated = 0},
      {.name = "2^62 + 1/2",
       .x = PlusHalf(std::int64_t{1} << 62),
       .rounded = std::int64_t{1} << 62,
       .truncated = std::int64_t{1} << 62},
      {.name = "-2^63: its cut-off value is the indefinite one as well",
       .x = -Extended(kTop),
       .rounded = kInt64Indefinite,
       .truncated = kInt64Indefinite},
  };
  // Each value goes through both conversions, so a mix-up of the two shows up in rows such as 3.5,
  // which rounds to 4 but is cut to 3.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RoundToInt64(c.x), c.rounded);
    EXPECT_EQ(TruncateToInt64(c.x), c.truncated);
  }
}

TEST(ExtendedConversionsTest, ValuesThatDoNotFitGiveTheIntegerIndefinite) {
  const Extended twoTo63MinusHalf = FromBits(false, 0x403D, ~std::uint64_t{0});  // 2^63 - 1/2
  // The tie lies between the odd 2^63 - 1 and the even 2^63, and the even one is too large.
  // Cutting off stops at 2^63 - 1, which fits.
  EXPECT_EQ(RoundToInt64(twoTo63MinusHalf), kInt64Indefinite);                   // rounds to 2^63
  EXPECT_EQ(TruncateToInt64(twoTo63MinusHalf), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(RoundToInt64(-Extended(kTop) - 0.5), kInt64Indefinite);  // -2^63: fits
  EXPECT_EQ(RoundToInt64(PowerOfTwo(64)), kInt64Indefinite);
  // 2147483647.5 goes to the even 2^31, one too many for int32, while 2147483646.5 goes down to
  // its even neighbour and fits.
  EXPECT_EQ(RoundToInt32(2147483647.5), kInt32Indefinite);
  EXPECT_EQ(RoundToInt32(2147483646.5), 2147483646);
  EXPECT_EQ(RoundToInt32(-2147483648.5), -2147483647 - 1);  // rounds to -2^31, which fits
  // Cut off, this is -2^31 and fits; the next value, -2147483649, does not. Both read the same, as
  // -2^31 is also the indefinite value.
  EXPECT_EQ(TruncateToInt32(-2147483648.9), kInt32Indefinite);
  EXPECT_EQ(TruncateToInt32(-2147483649.0), kInt32Indefinite);
  // The last value has its integer bit clear, so it counts as unsupported and not as a tiny
  // number.
  for (const Extended odd : {kInf, -kInf, kDefaultNaN, FromBits(false, 0x3FFF, 1)}) {
    SCOPED_TRACE(BitsText(odd));
    EXPECT_EQ(RoundToInt64(odd), kInt64Indefinite);
    EXPECT_EQ(TruncateToInt32(odd), kInt32Indefinite);
    EXPECT_EQ(RoundToUint64(odd), kUint64Indefinite);
  }
}

TEST(ExtendedConversionsTest, UnsignedConversionsCoverAll64Bits) {
  // 2^64 - 1 fills all 64 bits of the significand, so adding 0.5 gives a tie, which goes to the
  // even 2^64.
  const Extended twoTo64MinusHalf = FromBits(false, 0x403E, ~std::uint64_t{0}) + 0.5;
  EXPECT_EQ(BitsText(twoTo64MinusHalf), BitsText(PowerOfTwo(64)));  // not representable: rounds up
  EXPECT_EQ(RoundToUint64(FromBits(false, 0x403E, ~std::uint64_t{0})), ~std::uint64_t{0});
  EXPECT_EQ(RoundToUint64(FromBits(false, 0x403D, ~std::uint64_t{0})), kTop);  // 2^63 - 1/2
  EXPECT_EQ(TruncateToUint64(FromBits(false, 0x403D, ~std::uint64_t{0})), kTop - 1);
  EXPECT_EQ(RoundToUint64(PowerOfTwo(64)), kUint64Indefinite);
  EXPECT_EQ(RoundToUint64(-0.5), 0u);  // rounds to -0
  // The range is judged after rounding: -0.75 becomes -1 and does not fit, while cut off it
  // becomes 0 and does.
  EXPECT_EQ(RoundToUint64(-0.75), kUint64Indefinite);
  EXPECT_EQ(TruncateToUint64(-0.75), 0u);
}

TEST(ExtendedConversionsTest, RoundToIntegralKeepsSignsAndLargeValues) {
  const struct {
    const char* name;
    Extended x;
    Extended expected;
  } cases[] = {
      {.name = "-0.4", .x = -0.4, .expected = -Extended(0)},
      {.name = "0.5", .x = 0.5, .expected = 0},
      {.name = "1.5", .x = 1.5, .expected = 2},
      {.name = "-2.5", .x = -2.5, .expected = -2},
      {.name = "-denorm_min", .x = -kDenormMin, .expected = -Extended(0)},
      {.name = "pseudo-denormal", .x = FromBits(false, 0, kTop | 1), .expected = 0},
      {.name = "2^63 + 2", .x = Extended(kTop) + 2, .expected = Extended(kTop) + 2},
      {.name = "max", .x = kMax, .expected = kMax},
      {.name = "-inf", .x = -kInf, .expected = -kInf},
      {.name = "signaling NaN, quieted",
       .x = FromBits(false, 0x7FFF, kTop | 1),
       .expected = FromBits(false, 0x7FFF, 0xC000000000000001)},
      {.name = "unnormal", .x = FromBits(false, 0x3FFF, 1), .expected = kDefaultNaN},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Comparing bits is needed here: -0.4 must give -0, which == would take for +0, and the NaN
    // rows would never be equal to themselves.
    EXPECT_EQ(BitsText(RoundToIntegral(c.x)), BitsText(c.expected));
  }
}

// Gives the raw bits of the double, so that signed zeros and NaN payloads can be checked.
std::uint64_t DoubleBits(Extended x) { return std::bit_cast<std::uint64_t>(ToDouble(x)); }

TEST(ExtendedConversionsTest, ToDoubleRoundsOnceToNearestEven) {
  const Extended one = 1;
  EXPECT_EQ(DoubleBits(one + PowerOfTwo(-53)), 0x3FF0000000000000u);      // tie, to even
  EXPECT_EQ(DoubleBits(one + PowerOfTwo(-53) * 3), 0x3FF0000000000002u);  // tie, to even
  // 2^-63 more than the tie at 1 + 2^-53 must tip the result upwards to the next double.
  EXPECT_EQ(DoubleBits(one + PowerOfTwo(-53) + PowerOfTwo(-63)), 0x3FF0000000000001u);
  EXPECT_EQ(DoubleBits(kMax), 0x7FF0000000000000u);
  // The magnitude 2^1024 - 2^970 is midway between the largest double, 2^1024 - 2^971, and 2^1024;
  // the tie goes to even and so to infinity. The next line is the largest double itself.
  EXPECT_EQ(DoubleBits(-PowerOfTwo(1024) + PowerOfTwo(1024 - 54)), 0xFFF0000000000000u);
  EXPECT_EQ(DoubleBits(-PowerOfTwo(1024) + PowerOfTwo(1024 - 53)), 0xFFEFFFFFFFFFFFFFu);
  EXPECT_EQ(DoubleBits(PowerOfTwo(-1074)), 1u);
  EXPECT_EQ(DoubleBits(PowerOfTwo(-1075)), 0u);                        // tie, to even
  EXPECT_EQ(DoubleBits(-PowerOfTwo(-1075) * 3), 0x8000000000000002u);  // tie, to even
  // A quarter of the subnormal step below 2^-1022 rounds back up, so the carry has to reach the
  // exponent field.
  EXPECT_EQ(DoubleBits(PowerOfTwo(-1022) - PowerOfTwo(-1076)), 0x0010000000000000u);
  EXPECT_EQ(DoubleBits(kDenormMin), 0u);
  EXPECT_EQ(DoubleBits(-kInf), 0xFFF0000000000000u);
  // The double keeps bits 62 to 11 of the significand, so bit 11 becomes the lowest payload bit;
  // the quiet bit is set as well.
  EXPECT_EQ(DoubleBits(FromBits(true, 0x7FFF, 0x8000000000000800)), 0xFFF8000000000001u);
  EXPECT_EQ(DoubleBits(FromBits(false, 0x3FFF, 1)), 0xFFF8000000000000u);
  // Every double comes back unchanged.
  for (const double d : {0.1, -1e300, 4.9406564584124654e-324, 2.2250738585072014e-308}) {
    // The last two values are the smallest subnormal and the smallest normal double; both are
    // normal numbers in the wider exponent range of extended.
    EXPECT_EQ(ToDouble(Extended(d)), d);
  }
}

}  // namespace
}  // namespace vantiro
