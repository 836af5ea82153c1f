// SPDX-License-Identifier: GPL-3.0-or-later
#include "extended/elementary.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/extended/extended_test_support.h"

namespace vantiro {
namespace {

using testing::kDefaultNaN;
using testing::kDenormMin;
using testing::kInf;
using testing::kTop;
using testing::PowerOfTwo;
using testing::Text;

// Checks the two logarithms and the exponential against results fixed in advance: special
// arguments with their faults, exact powers of ten, results beside a midpoint, and both ends of
// the range. Most tests fill a table by calling the functions, then compare each row as text. Text
// is used because == would call -0 equal to 0 and a NaN unequal to itself. The tests share no
// state, so they can run in any order.
constexpr ArithmeticFault kInvalid = ArithmeticFault::kInvalidOp;
constexpr ArithmeticFault kZeroDivide = ArithmeticFault::kZeroDivide;
constexpr ArithmeticFault kOverflow = ArithmeticFault::kOverflow;

TEST(ExtendedElementaryTest, SpecialArgumentsAndFaults) {
  // Exponent all ones, bit 63 set and bit 62 clear make this NaN signaling. The payload 7 shows
  // that it passes through untouched: quieting would set bit 62, and a default NaN would lose the
  // 7.
  const Extended signaling = FromBits(true, 0x7FFF, kTop | 7);
  // A nonzero exponent without bit 63 of the significand is an unsupported encoding, which must
  // come back bit for bit.
  const Extended unnormal = FromBits(false, 0x3FFF, 1);
  // Negating an Extended flips the sign bit, whereas the integer -0 is plain 0.
  const Extended minusZero = -Extended(0);
  // The two rows at -11399.5 and -11399.49 enclose -16446 ln 2 = -11399.4985..., where e^x is half
  // of the least subnormal, 2^-16445. Infinite arguments of exp count as invalid, unlike finite
  // ones that are too large, which overflow.
  const struct {
    const char* name;
    ExtendedResult result;
    std::string expected;
  } cases[] = {
      {"ln(0)", NaturalLogarithm(0), Text(-kInf, kZeroDivide)},
      {"ln(-0)", NaturalLogarithm(minusZero), Text(-kInf, kZeroDivide)},
      {"log10(-0)", CommonLogarithm(minusZero), Text(-kInf, kZeroDivide)},
      {"ln(-1)", NaturalLogarithm(-1), Text(kDefaultNaN, kInvalid)},
      {"ln(-inf)", NaturalLogarithm(-kInf), Text(kDefaultNaN, kInvalid)},
      {"log10(-denorm_min)", CommonLogarithm(-kDenormMin), Text(kDefaultNaN, kInvalid)},
      {"ln(inf)", NaturalLogarithm(kInf), Text(kInf)},
      {"log10(inf)", CommonLogarithm(kInf), Text(kInf)},
      {"ln(1)", NaturalLogarithm(1), Text(Extended(0))},
      {"log10(1)", CommonLogarithm(1), Text(Extended(0))},
      {"exp(inf)", Exponential(kInf), Text(kDefaultNaN, kInvalid)},
      {"exp(-inf)", Exponential(-kInf), Text(kDefaultNaN, kInvalid)},
      {"exp(-0)", Exponential(minusZero), Text(Extended(1))},
      {"exp(11357)", Exponential(11357), Text(kInf, kOverflow)},
      {"exp(2^16383)", Exponential(PowerOfTwo(16383)), Text(kInf, kOverflow)},
      {"exp(-20000)", Exponential(-20000), Text(Extended(0))},
      {"exp(-11399.5): below half of denorm_min", Exponential(-11399.5), Text(Extended(0))},
      {"exp(-11399.49): above it", Exponential(-11399.49), Text(kDenormMin)},
      {"ln(signaling NaN), as it is", NaturalLogarithm(signaling), Text(signaling)},
      {"exp(unnormal), as it is", Exponential(unnormal), Text(unnormal)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Text(c.result), c.expected);
  }
}

// The powers must be exact for the expected logarithm to be a whole number: 5^27 needs 63 bits and
// fits the 64-bit significand, while 5^28 needs 66.
TEST(ExtendedElementaryTest, ExactPowersOfTenHaveExactCommonLogarithms) {
  Extended power = 1;
  for (int k = 0; k <= 27; ++k) {  // 10^27 = 5^27 * 2^27 is the last exact one
    SCOPED_TRACE(k);
    EXPECT_EQ(Text(CommonLogarithm(power)), Text(Extended(k)));
    // Each product used is exact, so no error builds up. The last pass also computes 10^28, which
    // is never tested.
    power = power * 10;
  }
}

// Near these arguments the result lies within 2^-128 of a midpoint between
// two extended values, so 128-bit arithmetic cannot decide the rounding and
// the 256-bit path must.
TEST(ExtendedElementaryTest, ResultsNextToMidpointsRoundTheRightWay) {
  // Extended values are 2^-63 apart just above 1 and 2^-64 apart just below it. So exp(2^-64) = 1
  // + 2^-64 + 2^-129 lies barely above a midpoint and goes up, where a tie to even would give 1.
  // Likewise exp(-3 * 2^-65) must give 1 - 2^-64, not the even neighbour 1 - 2^-63.
  const Extended one = 1;
  const struct {
    const char* name;
    Extended result;
    Extended expected;
  } cases[] = {
      // e^x = 1 + x + x^2/2: x = k 2^-64 is k/2 ulps above 1, a midpoint for odd k.
      {"exp(2^-64)", Exponential(PowerOfTwo(-64)).value, one + PowerOfTwo(-63)},
      {"exp(3 * 2^-64)", Exponential(PowerOfTwo(-64) * 3).value, one + PowerOfTwo(-62)},
      {"exp(-2^-65)", Exponential(-PowerOfTwo(-65)).value, one},
      {"exp(-3 * 2^-65)", Exponential(-PowerOfTwo(-65) * 3).value, one - PowerOfTwo(-64)},
      // ln(1 + 2^-63) = 2^-63 - 2^-127 + 2^-190/3: just above 2^-63 - 2^-127.
      {"ln(1 + 2^-63)", NaturalLogarithm(one + PowerOfTwo(-63)).value,
       FromBits(false, 0x3FFF - 64, ~std::uint64_t{0})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BitsText(c.result), BitsText(c.expected));
  }
}

TEST(ExtendedElementaryTest, ResultsReachIntoTheSubnormalsAndUpToTheLargestValue) {
  // -11390 lies between -16446 ln 2 and -16382 ln 2 = -11355.13..., so the result is subnormal but
  // not zero, and no fault is expected for it.
  const ExtendedResult tiny = Exponential(-11390);
  EXPECT_EQ(tiny.value.Kind(), ExtendedKind::kSubnormal);
  EXPECT_EQ(tiny.fault, ArithmeticFault::kNone);
  // ln of the least subnormal and back.
  const Extended lnDenormMin = NaturalLogarithm(kDenormMin).value;
  EXPECT_EQ(BitsText(lnDenormMin),
            BitsText(FromBits(true, 0x400C, 0xB21B38B6AA03736C)));  // -16445 ln 2
  // The logarithm is rounded by at most 2^-51, which changes e^x by about that fraction, far too
  // little to leave the least subnormal.
  EXPECT_EQ(BitsText(Exponential(lnDenormMin).value), BitsText(kDenormMin));
  // 16384 ln 2 = 11356.5234062941439494919..., where e^x reaches 2^16384.
  const Extended border = FromBits(false, 0x400C, 0xB17217F7D1CF79AB);  // just below it
  // The argument's last place is 2^-50, so e^x falls short of 2^16384 by a fraction near 2^-50.
  // That is far more than the 2^-64 below which it would round to infinity.
  const ExtendedResult large = Exponential(border);
  EXPECT_EQ(large.fault, ArithmeticFault::kNone);
  EXPECT_EQ(large.value.BiasedExponent(), 0x7FFEu);
  // One unit higher the argument has passed 16384 ln 2, so these two neighbours pin the overflow
  // border exactly.
  EXPECT_EQ(Exponential(FromBits(false, 0x400C, 0xB17217F7D1CF79AC)).fault, kOverflow);
}

}  // namespace
}  // namespace vantiro
