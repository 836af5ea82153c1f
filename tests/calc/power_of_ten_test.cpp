// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/power_of_ten.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "calc/exceptions.h"
#include "extended/bits.h"

namespace vantiro {
namespace {

using namespace vantiro::literals;

// Pins the scaling of an extended value by a power of ten down to the bit: first the tables it
// steps through, then the order of the steps, then the edges of the range. Table entries are
// checked against a parse of the same power written as text, so the stepping test can build its
// expected values from the tables themselves. Most values are compared as BitsText, which tells -0
// from +0 and shows the bits when a comparison fails.
constexpr Real kInf = std::numeric_limits<Real>::infinity();
constexpr Real kNaN = std::numeric_limits<Real>::quiet_NaN();

// The extended value nearest to 10^exponent, worked out exactly in big
// integers (the reading of the _x literals, here at run time).
Real NearestPowerOfTen(int exponent) {
  const std::string text = "1e" + std::to_string(exponent);
  return literal_detail::Parse(text.c_str());
}

TEST(PowerOfTenTablesTest, EntriesAreTheNearestExtendedValues) {
  for (int i = 0; i < 32; ++i) {
    SCOPED_TRACE("10^" + std::to_string(i));
    EXPECT_EQ(BitsText(kTenPowersLow[i]), BitsText(NearestPowerOfTen(i)));
  }
  for (int k = 1; k < 16; ++k) {
    SCOPED_TRACE("10^" + std::to_string(32 * k));
    EXPECT_EQ(BitsText(kTenPowersMid[k]), BitsText(NearestPowerOfTen(32 * k)));
  }
  // Together the tables reach 9 * 512 + 15 * 32 + 31 = 5119, the last exponent before saturation.
  for (int m = 1; m < 10; ++m) {
    SCOPED_TRACE("10^" + std::to_string(512 * m));
    EXPECT_EQ(BitsText(kTenPowersHigh[m]), BitsText(NearestPowerOfTen(512 * m)));
  }
}

TEST(ScaleByPowerOfTenTest, SteppedLowThenMidThenHighEachRounded) {
  // 10^27 is not exact in extended, so the steps' order and roundings show.
  const Real three = 3;
  // The exponent 1211 = 2 * 512 + 5 * 32 + 27 gives the three indices. Each product is rounded
  // before the next step, so another order could change the last bit.
  const Real lowMidHigh = ((three * kTenPowersLow[27]) * kTenPowersMid[5]) * kTenPowersHigh[2];
  EXPECT_EQ(BitsText(ScaleByPowerOfTen(3, 27 + 160 + 1024)), BitsText(lowMidHigh));
  const Real divided = ((three / kTenPowersLow[27]) / kTenPowersMid[5]) / kTenPowersHigh[2];
  EXPECT_EQ(BitsText(ScaleByPowerOfTen(3, -(27 + 160 + 1024))), BitsText(divided));
  // Division by 10^n, not multiplication by 10^-n: 1 / 10 is correctly rounded.
  EXPECT_EQ(BitsText(ScaleByPowerOfTen(1, -1)), BitsText(0.1_x));
  // The argument and 10^7 are both exact, so the one division rounds once and must give the value
  // nearest to 4609.1234567.
  EXPECT_EQ(BitsText(ScaleByPowerOfTen(46091234567.0_x, -7)), BitsText(4609.1234567_x));
}

TEST(ScaleByPowerOfTenTest, ZeroExponentReturnsTheArgumentUnchanged) {
  EXPECT_EQ(BitsText(ScaleByPowerOfTen(-0.0_x, 0)), BitsText(-0.0_x));
  EXPECT_EQ(BitsText(ScaleByPowerOfTen(-kInf, 0)), BitsText(-kInf));
  EXPECT_TRUE(IsNaN(ScaleByPowerOfTen(kNaN, 0)));
}

TEST(ScaleByPowerOfTenTest, ExponentsFrom5120OnSaturateWhateverTheArgument) {
  for (const Real x : {0.0_x, -1.0_x, 1e-4000_x, -kInf, kNaN}) {
    SCOPED_TRACE(BitsText(x));
    // The exponent alone decides here: 0, -1 and NaN also give +infinity, and even the variant
    // that can raise EOverflow returns normally.
    for (const std::int32_t n : {5120, 5121, std::numeric_limits<std::int32_t>::max()}) {
      EXPECT_EQ(BitsText(ScaleByPowerOfTen(x, n)), BitsText(kInf));
      EXPECT_EQ(BitsText(ScaleByPowerOfTenQuiet(x, n)), BitsText(kInf));
      EXPECT_EQ(BitsText(ScaleByPowerOfTen(x, -n)), BitsText(0.0_x));
      EXPECT_EQ(BitsText(ScaleByPowerOfTenQuiet(x, -n)), BitsText(0.0_x));
    }
    // Tested apart from the loop because the smallest int32 has no positive counterpart whose
    // negation could produce it.
    EXPECT_EQ(BitsText(ScaleByPowerOfTen(x, std::numeric_limits<std::int32_t>::min())),
              BitsText(0.0_x));
  }
}

TEST(ScaleByPowerOfTenTest, LeavingTheRangeRaisesEOverflowUnlessQuiet) {
  for (const Real x : {1.0_x, -1.0_x, 1e-100_x}) {
    SCOPED_TRACE(BitsText(x));
    // Both choices lead to a magnitude of 10^4933, just above the largest extended value of about
    // 1.19 * 10^4932.
    const std::int32_t n = x == 1e-100_x ? 5033 : 4933;
    try {
      ScaleByPowerOfTen(x, n);
      ADD_FAILURE() << "no exception";
    } catch (const EOverflow& e) {
      // The literal is split because a hex escape takes in all hex digits that follow, so the b
      // and e would become part of it.
      EXPECT_EQ(e.Message(),
                "Gleitkomma\xFC"
                "berlauf");
    }
    EXPECT_EQ(BitsText(ScaleByPowerOfTenQuiet(x, n)), BitsText(x.IsNegative() ? -kInf : kInf));
  }
  // The largest exponent below 5120 stays in range for a small enough argument.
  EXPECT_TRUE(IsFinite(ScaleByPowerOfTen(1e-1000_x, 5119)));
  EXPECT_TRUE(IsFinite(ScaleByPowerOfTen(1, 4932)));
  // Infinity scaled by a finite power stays infinite without fault.
  EXPECT_EQ(BitsText(ScaleByPowerOfTen(kInf, 10)), BitsText(kInf));
}

TEST(ScaleByPowerOfTenTest, UnderflowIsSilent) {
  // 10^-4960 is below half the smallest subnormal, about 3.6 * 10^-4951, so it rounds to a zero
  // with the argument's sign; 10^-4940 is still a subnormal.
  EXPECT_EQ(BitsText(ScaleByPowerOfTen(1, -4960)), BitsText(0.0_x));
  EXPECT_EQ(BitsText(ScaleByPowerOfTen(-1, -4960)), BitsText(-0.0_x));
  EXPECT_EQ(ScaleByPowerOfTen(1, -4940).Kind(), ExtendedKind::kSubnormal);
  EXPECT_EQ(ScaleByPowerOfTen(1e-1000_x, -4000).Kind(), ExtendedKind::kZero);
}

}  // namespace
}  // namespace vantiro
