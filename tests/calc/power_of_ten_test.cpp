// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/power_of_ten.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include "calc/exceptions.h"
#include "calc/real_bits.h"

namespace vantiro {
namespace {

constexpr Real kInf = std::numeric_limits<Real>::infinity();
constexpr Real kNaN = std::numeric_limits<Real>::quiet_NaN();

// The extended value nearest to 10^exponent, as the C library reads it.
Real NearestPowerOfTen(int exponent) {
  const std::string text = "1e" + std::to_string(exponent);
  return std::strtold(text.c_str(), nullptr);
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
  for (int m = 1; m < 10; ++m) {
    SCOPED_TRACE("10^" + std::to_string(512 * m));
    EXPECT_EQ(BitsText(kTenPowersHigh[m]), BitsText(NearestPowerOfTen(512 * m)));
  }
}

TEST(ScaleByPowerOfTenTest, SteppedLowThenMidThenHighEachRounded) {
  // 10^27 is not exact in extended, so the steps' order and roundings show.
  volatile Real three = 3;
  const Real lowMidHigh = ((three * kTenPowersLow[27]) * kTenPowersMid[5]) * kTenPowersHigh[2];
  EXPECT_EQ(BitsText(ScaleByPowerOfTen(3, 27 + 160 + 1024)), BitsText(lowMidHigh));
  const Real divided = ((three / kTenPowersLow[27]) / kTenPowersMid[5]) / kTenPowersHigh[2];
  EXPECT_EQ(BitsText(ScaleByPowerOfTen(3, -(27 + 160 + 1024))), BitsText(divided));
  // Division by 10^n, not multiplication by 10^-n: 1 / 10 is correctly rounded.
  EXPECT_EQ(BitsText(ScaleByPowerOfTen(1, -1)), BitsText(0.1L));
  EXPECT_EQ(BitsText(ScaleByPowerOfTen(46091234567.0L, -7)), BitsText(4609.1234567L));
}

TEST(ScaleByPowerOfTenTest, ZeroExponentReturnsTheArgumentUnchanged) {
  EXPECT_EQ(BitsText(ScaleByPowerOfTen(-0.0L, 0)), BitsText(-0.0L));
  EXPECT_EQ(BitsText(ScaleByPowerOfTen(-kInf, 0)), BitsText(-kInf));
  EXPECT_TRUE(std::isnan(ScaleByPowerOfTen(kNaN, 0)));
}

TEST(ScaleByPowerOfTenTest, ExponentsFrom5120OnSaturateWhateverTheArgument) {
  for (const Real x : {0.0L, -1.0L, 1e-4000L, -kInf, kNaN}) {
    SCOPED_TRACE(BitsText(x));
    for (const std::int32_t n : {5120, 5121, std::numeric_limits<std::int32_t>::max()}) {
      EXPECT_EQ(BitsText(ScaleByPowerOfTen(x, n)), BitsText(kInf));
      EXPECT_EQ(BitsText(ScaleByPowerOfTenQuiet(x, n)), BitsText(kInf));
      EXPECT_EQ(BitsText(ScaleByPowerOfTen(x, -n)), BitsText(0.0L));
      EXPECT_EQ(BitsText(ScaleByPowerOfTenQuiet(x, -n)), BitsText(0.0L));
    }
    EXPECT_EQ(BitsText(ScaleByPowerOfTen(x, std::numeric_limits<std::int32_t>::min())),
              BitsText(0.0L));
  }
}

TEST(ScaleByPowerOfTenTest, LeavingTheRangeRaisesEOverflowUnlessQuiet) {
  for (const Real x : {1.0L, -1.0L, 1e-100L}) {
    SCOPED_TRACE(BitsText(x));
    const std::int32_t n = x == 1e-100L ? 5033 : 4933;
    try {
      ScaleByPowerOfTen(x, n);
      ADD_FAILURE() << "no exception";
    } catch (const EOverflow& e) {
      EXPECT_EQ(e.Message(),
                "Gleitkomma\xFC"
                "berlauf");
    }
    EXPECT_EQ(BitsText(ScaleByPowerOfTenQuiet(x, n)), BitsText(std::copysign(kInf, x)));
  }
  // The largest exponent below 5120 stays in range for a small enough argument.
  EXPECT_TRUE(std::isfinite(ScaleByPowerOfTen(1e-1000L, 5119)));
  EXPECT_TRUE(std::isfinite(ScaleByPowerOfTen(1, 4932)));
  // Infinity scaled by a finite power stays infinite without fault.
  EXPECT_EQ(BitsText(ScaleByPowerOfTen(kInf, 10)), BitsText(kInf));
}

TEST(ScaleByPowerOfTenTest, UnderflowIsSilent) {
  EXPECT_EQ(BitsText(ScaleByPowerOfTen(1, -4960)), BitsText(0.0L));
  EXPECT_EQ(BitsText(ScaleByPowerOfTen(-1, -4960)), BitsText(-0.0L));
  EXPECT_EQ(std::fpclassify(ScaleByPowerOfTen(1, -4940)), FP_SUBNORMAL);
  EXPECT_EQ(std::fpclassify(ScaleByPowerOfTen(1e-1000L, -4000)), FP_ZERO);
}

}  // namespace
}  // namespace vantiro
