// SPDX-License-Identifier: GPL-3.0-or-later
#include "extended/arithmetic.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "tests/extended/extended_test_support.h"

namespace vantiro {
namespace {

using testing::kDefaultNaN;
using testing::kDenormMin;
using testing::kInf;
using testing::kMax;
using testing::kMinNormal;
using testing::kTop;
using testing::PowerOfTwo;
using testing::Text;

// Pins the value and the fault of the extended sum, difference, product, quotient and scaling by a
// power of two, bit for bit. Each table test computes its results while the case list is built;
// ExpectAll then compares them as text with the expected value and fault. An expected Text()
// without a fault argument means that the operation must be silent, so those cases check the
// absence of a fault too. The last test covers the operators, which return the bare value.
constexpr ArithmeticFault kInvalid = ArithmeticFault::kInvalidOp;
constexpr ArithmeticFault kZeroDivide = ArithmeticFault::kZeroDivide;
constexpr ArithmeticFault kOverflow = ArithmeticFault::kOverflow;

// One row of a table. The result is already computed when the row exists, and the expected side is
// kept as text so that NaNs and signed zeros can be compared by their bits, which == on the values
// could not do.
struct Case {
  const char* name;
  ExtendedResult result;
  std::string expected;  // Text() of the expected value and fault
};

// The trace names the failing row, since the assertion's own position is the same for all of them.
// EXPECT_EQ lets the loop go on, so one run reports each wrong row.
void ExpectAll(std::initializer_list<Case> cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Text(c.result), c.expected);
  }
}

TEST(ExtendedArithmeticTest, FaultsAreInvalidZeroDivideAndOverflowOnly) {
  // A zero divisor gives kZeroDivide only for a finite nonzero dividend, with the sign of the
  // quotient: -5 / -0 is +infinity. 0 / 0 is invalid instead. For the last row, max is 2^16384 -
  // 2^16320, so its ulp is 2^16320 and half of it 2^16319.
  ExpectAll({
      {"0 / 0", Quotient(0, 0), Text(kDefaultNaN, kInvalid)},
      {"-0 / 0", Quotient(-Extended(0), 0), Text(kDefaultNaN, kInvalid)},
      {"inf / -inf", Quotient(kInf, -kInf), Text(kDefaultNaN, kInvalid)},
      {"inf - inf", Difference(kInf, kInf), Text(kDefaultNaN, kInvalid)},
      {"inf + -inf", Sum(kInf, -kInf), Text(kDefaultNaN, kInvalid)},
      {"0 * inf", Product(0, kInf), Text(kDefaultNaN, kInvalid)},
      {"-inf * -0", Product(-kInf, -Extended(0)), Text(kDefaultNaN, kInvalid)},
      {"1 / 0", Quotient(1, 0), Text(kInf, kZeroDivide)},
      {"-5 / -0", Quotient(-5, -Extended(0)), Text(kInf, kZeroDivide)},
      {"denorm_min / -0", Quotient(kDenormMin, -Extended(0)), Text(-kInf, kZeroDivide)},
      {"2^16000 * 2^16000", Product(PowerOfTwo(16000), PowerOfTwo(16000)), Text(kInf, kOverflow)},
      {"-max - max", Difference(-kMax, kMax), Text(-kInf, kOverflow)},
      {"2^16000 / 2^-1000", Quotient(PowerOfTwo(16000), PowerOfTwo(-1000)), Text(kInf, kOverflow)},
      // Exactly half an ulp above max: the tie goes to the even neighbour 2^16384.
      {"max + half ulp", Sum(kMax, PowerOfTwo(16319)), Text(kInf, kOverflow)},
  });
}

TEST(ExtendedArithmeticTest, UnlistedInfinityOperationsAreSilent) {
  // An infinite operand gives an exact infinity or zero here, so there is no overflow to report.
  // inf / -0 is no division by zero either, as the dividend is already infinite; only the signs
  // combine.
  ExpectAll({
      {"inf * -denorm_min", Product(kInf, -kDenormMin), Text(-kInf)},
      {"inf + inf", Sum(kInf, kInf), Text(kInf)},
      {"1 - inf", Difference(1, kInf), Text(-kInf)},
      {"inf / -0", Quotient(kInf, -Extended(0)), Text(-kInf)},
      {"-1 / inf", Quotient(-1, kInf), Text(-Extended(0))},
      {"0 / -inf", Quotient(0, -kInf), Text(-Extended(0))},
  });
}

TEST(ExtendedArithmeticTest, ZeroResultsCarryTheSignsOfRoundingToNearest) {
  // An exact cancellation gives +0 even for two negative operands, while -0 survives a sum only
  // when both addends are -0. -0 - 0 counts as -0 + -0 and so stays negative. The last product,
  // -2^-32000, is far below the subnormals and keeps only its sign.
  ExpectAll({
      {"1 + -1", Sum(1, -1), Text(Extended(0))},
      {"-3 - -3", Difference(-3, -3), Text(Extended(0))},
      {"-0 + -0", Sum(-Extended(0), -Extended(0)), Text(-Extended(0))},
      {"-0 + 0", Sum(-Extended(0), 0), Text(Extended(0))},
      {"-0 - 0", Difference(-Extended(0), 0), Text(-Extended(0))},
      {"-2 * 0", Product(-2, 0), Text(-Extended(0))},
      {"-2^-16000 * 2^-16000", Product(-PowerOfTwo(-16000), PowerOfTwo(-16000)),
       Text(-Extended(0))},
  });
}

TEST(ExtendedArithmeticTest, RoundingIsToNearestTiesToEven) {
  const Extended one = 1;
  // The biased exponent 0x3FFE stands for 2^-1, and a significand of all ones is the last step
  // before the next power of two.
  const Extended belowOne = FromBits(false, 0x3FFE, ~std::uint64_t{0});  // 1 - 2^-64
  // Ties are tried with an even and an odd lower neighbour, since rounding ties always down or
  // always up would pass one of them. In the last quotient, 2 - 3 / (2^63 + 1) lies just under
  // three steps of 2^-63 below 2, so the significand ends in FD, that is 2^64 - 3. For 1 / 3 the
  // bits cut off are more than half a step, which turns the final A into B.
  ExpectAll({
      // 1 + 2^-64 is the midpoint to 1 + 2^-63: to even, 1.
      {"1 + 2^-64", Sum(one, PowerOfTwo(-64)), Text(one)},
      {"(1 + 2^-63) + 2^-64", Sum(FromBits(false, 0x3FFF, kTop | 1), PowerOfTwo(-64)),
       Text(FromBits(false, 0x3FFF, kTop | 2))},
      {"max + quarter ulp", Sum(kMax, PowerOfTwo(16318)), Text(kMax)},
      // 1 - 2^-65 is the midpoint to 1 - 2^-64: to even, 1. A little more,
      // 2^-65 (1 + 2^-63), lies partly beyond the 128-bit window of the
      // sum, and only its sticky bit tells that the result is below the
      // midpoint.
      {"1 - 2^-65", Difference(one, PowerOfTwo(-65)), Text(one)},
      {"1 - 2^-65 (1 + 2^-63)", Difference(one, FromBits(false, 0x3FFF - 65, kTop | 1)),
       Text(belowOne)},
      {"1 - 2^-200", Difference(one, PowerOfTwo(-200)), Text(one)},
      {"(1 + 2^-63) - 2^-200", Difference(FromBits(false, 0x3FFF, kTop | 1), PowerOfTwo(-200)),
       Text(FromBits(false, 0x3FFF, kTop | 1))},
      {"2^-16445 - 2^16383", Sum(kDenormMin, -PowerOfTwo(16383)), Text(-PowerOfTwo(16383))},
      // (2^32 + 1)^2 = 2^64 + 2^33 + 1 needs 65 bits: the last one is a tie.
      {"(2^32 + 1)^2", Product(Extended(0x100000001), Extended(0x100000001)),
       Text(FromBits(false, 0x3FFF + 64, kTop | (std::uint64_t{1} << 32)))},
      {"1 / 3", Quotient(1, 3), Text(FromBits(false, 0x3FFD, 0xAAAAAAAAAAAAAAAB))},
      {"2 / 3", Quotient(2, 3), Text(FromBits(false, 0x3FFE, 0xAAAAAAAAAAAAAAAB))},
      {"-1 / 10", Quotient(-1, 10), Text(FromBits(true, 0x3FFB, 0xCCCCCCCCCCCCCCCD))},
      {"(2^64 - 1) / (2^63 + 1)", Quotient(Extended(~std::uint64_t{0}), Extended(kTop | 1)),
       Text(FromBits(false, 0x3FFF, 0xFFFFFFFFFFFFFFFD))},
  });
}

TEST(ExtendedArithmeticTest, TinyResultsRoundIntoTheSubnormalsSilently) {
  // With exponent field 0 the significand counts units of 2^-16445, the value of denorm_min. So 3
  // / 2 = 1.5 units and 5 / 2 = 2.5 units both round to 2, and 2^-16445.5 is about 0.71 units and
  // rounds to 1. A carry out of the subnormals must arrive at 2^-16382: (1 + 2^-63) * (2^63 - 1)
  // units is 2^63 - 2^-63, which rounds to 2^63 units. Losing bits raises no fault.
  ExpectAll({
      {"2^-16382 * 0.5", Product(kMinNormal, 0.5), Text(FromBits(false, 0, kTop >> 1))},
      {"denorm_min * 0.5: a tie, to even", Product(kDenormMin, 0.5), Text(Extended(0))},
      {"-denorm_min * 0.75", Product(-kDenormMin, 0.75), Text(-kDenormMin)},
      {"3 units / 2: a tie, to even", Quotient(FromBits(false, 0, 3), 2),
       Text(FromBits(false, 0, 2))},
      {"5 units / 2: a tie, to even", Quotient(FromBits(false, 0, 5), 2),
       Text(FromBits(false, 0, 2))},
      {"subnormal + subnormal reaching 2^-16382",
       Sum(FromBits(false, 0, kTop >> 1), FromBits(false, 0, kTop >> 1)), Text(kMinNormal)},
      {"(1 + 2^-63) * (2^-16382 - 1 unit) rounds up to 2^-16382",
       Product(FromBits(false, 0x3FFF, kTop | 1), FromBits(false, 0, kTop - 1)), Text(kMinNormal)},
      {"2^-16000 * 2^-445.5: above half of denorm_min",
       Product(PowerOfTwo(-16000), FromBits(false, 0x3FFF - 446, 0xB504F333F9DE6484)),
       Text(kDenormMin)},
      {"2^-16000 * 2^-447", Product(PowerOfTwo(-16000), PowerOfTwo(-447)), Text(Extended(0))},
      {"2^-16000 / 2^446", Quotient(PowerOfTwo(-16000), PowerOfTwo(446)), Text(Extended(0))},
  });
}

TEST(ExtendedArithmeticTest, NaNResultsFollowTheX87) {
  // Bit 62 tells the two kinds of NaN apart: set in the quiet ones (0xC...), clear in the
  // signaling ones (0x8...). The sign differs from the small to the large NaN, so the text also
  // shows which operand was taken.
  const Extended quietSmall = FromBits(false, 0x7FFF, 0xC000000000000005);
  const Extended quietLarge = FromBits(true, 0x7FFF, 0xC000000000000009);
  const Extended quietSmallNegative = FromBits(true, 0x7FFF, 0xC000000000000005);
  // Quieted, this significand would be 0xCFFFFFFFFFFFFFFF and beat quietSmall. The expected
  // quietSmall therefore shows that the choice is made before the quiet bit is set.
  const Extended signalingLarge = FromBits(true, 0x7FFF, 0x8FFFFFFFFFFFFFFF);
  const Extended signalingSmall = FromBits(false, 0x7FFF, 0x8000000000000001);
  // The exponent field is not 0 but the integer bit is clear, a pattern the x87 does not accept as
  // an operand.
  const Extended unnormal = FromBits(false, 0x4000, 0x4000000000000000);
  // Unsupported patterns are dealt with before NaNs, and NaNs before the checks for zero divisors
  // and 0 * inf. A difference must not be formed by negating the second operand first, or the sign
  // of a NaN there would flip.
  ExpectAll({
      {"larger significand wins", Sum(quietSmall, quietLarge), Text(quietLarge)},
      {"in either order", Quotient(quietLarge, quietSmall), Text(quietLarge)},
      {"equal significands: the positive one", Product(quietSmallNegative, quietSmall),
       Text(quietSmall)},
      {"a quiet NaN before a signaling one", Sum(signalingLarge, quietSmall), Text(quietSmall)},
      {"two signaling NaNs: the larger, quieted", Difference(signalingSmall, signalingLarge),
       Text(FromBits(true, 0x7FFF, 0xCFFFFFFFFFFFFFFF))},
      {"a number and a signaling NaN", Product(2, signalingSmall),
       Text(FromBits(false, 0x7FFF, 0xC000000000000001))},
      {"the subtrahend NaN keeps its sign", Difference(1, quietLarge), Text(quietLarge)},
      {"NaN / 0 is no division by zero", Quotient(quietSmall, 0), Text(quietSmall)},
      {"NaN * inf is no invalid operation", Product(kInf, quietSmall), Text(quietSmall)},
      {"an unnormal gives the default NaN", Sum(unnormal, 1), Text(kDefaultNaN)},
      {"even beside a NaN", Sum(quietLarge, unnormal), Text(kDefaultNaN)},
      {"0 * unnormal", Product(0, unnormal), Text(kDefaultNaN)},
      {"pseudo-infinity", Product(FromBits(false, 0x7FFF, 0), 1), Text(kDefaultNaN)},
  });
}

TEST(ExtendedArithmeticTest, PseudoDenormalsCountAsTheirValues) {
  // Exponent field 0 with the integer bit set has the same value as field 1 with the same
  // significand, and results come out in that normal form. Halving gives 2^62 + 1/2 units, a tie
  // that goes to the even 2^62.
  const Extended pseudo = FromBits(false, 0, kTop | 1);  // 2^-16382 (1 + 2^-63)
  ExpectAll({
      {"pseudo + 0", Sum(pseudo, 0), Text(FromBits(false, 1, kTop | 1))},
      {"pseudo + pseudo", Sum(pseudo, pseudo), Text(FromBits(false, 2, kTop | 1))},
      {"pseudo * 1", Product(pseudo, 1), Text(FromBits(false, 1, kTop | 1))},
      {"pseudo / 2", Quotient(pseudo, 2), Text(FromBits(false, 0, (kTop | 1) >> 1))},
  });
}

TEST(ExtendedArithmeticTest, TimesPowerOfTwoRoundsOnceIntoTheSubnormals) {
  // Scaling in several steps could round more than once on the way down, so the exact product is
  // rounded a single time. 2^32828 is itself too large for an extended value, yet denorm_min times
  // it is 2^16383 and in range. Zeros and infinities ignore the exponent, and the int32 limits
  // must not overflow when added to the exponent of the argument.
  ExpectAll({
      {"1 * 2^-16445", TimesPowerOfTwo(1, -16445), Text(kDenormMin)},
      {"1.5 * 2^-16446", TimesPowerOfTwo(1.5, -16446), Text(kDenormMin)},
      {"3 * 2^-16446: a tie, to even", TimesPowerOfTwo(3, -16446), Text(FromBits(false, 0, 2))},
      {"1 * 2^-16446: a tie, to zero", TimesPowerOfTwo(1, -16446), Text(Extended(0))},
      {"max * 2^-32767 = (2^62 - 1/4) units", TimesPowerOfTwo(kMax, -32767),
       Text(FromBits(false, 0, kTop >> 1))},
      {"1 * 2^16384", TimesPowerOfTwo(1, 16384), Text(kInf, kOverflow)},
      {"denorm_min * 2^32828", TimesPowerOfTwo(kDenormMin, 32828),
       Text(FromBits(false, 0x7FFE, kTop))},
      {"-0 * 2^100000", TimesPowerOfTwo(-Extended(0), 100000), Text(-Extended(0))},
      {"-inf * 2^-100000", TimesPowerOfTwo(-kInf, -100000), Text(-kInf)},
      {"1 * 2^INT32_MIN", TimesPowerOfTwo(1, INT32_MIN), Text(Extended(0))},
      {"-1 * 2^INT32_MAX", TimesPowerOfTwo(-1, INT32_MAX), Text(-kInf, kOverflow)},
  });
}

TEST(ExtendedArithmeticTest, OperatorsGiveTheValuesAndDropTheFaults) {
  // Runs 7, 8, 4, 3, 1: each step is exact, so the final bits depend on the operators and not on
  // rounding.
  Extended x = 7;
  x += 1;
  x *= 0.5;
  x -= 1;
  x /= 3;
  EXPECT_EQ(BitsText(x), BitsText(Extended(1)));
  // Both operations have a fault in their function form, zero divide and overflow; the operator
  // leaves only the infinity to see.
  EXPECT_EQ(BitsText(Extended(1) / 0), BitsText(kInf));
  EXPECT_EQ(BitsText(kMax * 2), BitsText(kInf));
}

}  // namespace
}  // namespace vantiro
