// SPDX-License-Identifier: GPL-3.0-or-later
#include "extended/extended.h"

#include <gtest/gtest.h>

#include <compare>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string>

#include "tests/extended/extended_test_support.h"

namespace vantiro {
namespace {

using testing::kDenormMin;
using testing::kInf;
using testing::kMax;
using testing::kTop;
using Limits = std::numeric_limits<Extended>;

// Everything here is constexpr: values can be built at compile time.
static_assert(SameBits(Extended(1), FromBits(false, 0x3FFF, kTop)));
// The compiler evaluates these comparisons, so an operator that stops being constexpr breaks the
// build rather than a test.
static_assert(Extended(-2.5) < Extended(0));
static_assert(!(Limits::quiet_NaN() == Limits::quiet_NaN()));

// Both integer extremes fit because the significand has 64 bits: -2^63 has the exponent 0x3FFF +
// 63 = 0x403E, and C03E with the sign. The least double subnormal, 2^-1074, becomes a normal
// number with the exponent 0x3FFF - 1074 = 0x3BCD. In the quieted NaN, the leading E is bit 63,
// the quiet bit 62 and a payload bit kept from the double.
TEST(ExtendedTest, IntegersAndDoublesConvertExactly) {
  const struct {
    const char* name;
    Extended value;
    const char* bits;
  } cases[] = {
      {"0", Extended(0), "0000:0000000000000000"},
      {"1", Extended(1), "3FFF:8000000000000000"},
      {"-3", Extended(-3), "C000:C000000000000000"},
      {"INT64_MIN", Extended(std::numeric_limits<std::int64_t>::min()), "C03E:8000000000000000"},
      {"UINT64_MAX", Extended(~std::uint64_t{0}), "403E:FFFFFFFFFFFFFFFF"},
      {"-0.0", Extended(-0.0), "8000:0000000000000000"},
      {"0.1 (the double)", Extended(0.1), "3FFB:CCCCCCCCCCCCD000"},
      {"least double subnormal", Extended(4.9406564584124654e-324), "3BCD:8000000000000000"},
      {"-inf", Extended(-std::numeric_limits<double>::infinity()), "FFFF:8000000000000000"},
      {"double signaling NaN, quieted", Extended(std::numeric_limits<double>::signaling_NaN()),
       "7FFF:E000000000000000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Comparing bits tells -0 from 0 and lets NaNs match, which == would not.
    EXPECT_EQ(BitsText(c.value), c.bits);
  }
}

// Bit 63 of the significand decides most rows. With exponent 0 it may be set or clear, and any
// nonzero significand is subnormal; with any other exponent it must be set, or the encoding is
// unsupported. At exponent 0x7FFF, bit 62 then separates quiet from signaling NaNs.
TEST(ExtendedTest, KindsFollowTheX87Encodings) {
  const struct {
    const char* name;
    Extended value;
    ExtendedKind kind;
  } cases[] = {
      {"-0", FromBits(true, 0, 0), ExtendedKind::kZero},
      {"denorm_min", FromBits(false, 0, 1), ExtendedKind::kSubnormal},
      {"pseudo-denormal", FromBits(false, 0, kTop | 1), ExtendedKind::kSubnormal},
      {"least normal", FromBits(false, 1, kTop), ExtendedKind::kNormal},
      {"unnormal", FromBits(false, 0x3FFF, kTop >> 1), ExtendedKind::kUnsupported},
      {"infinity", FromBits(false, 0x7FFF, kTop), ExtendedKind::kInfinity},
      {"pseudo-infinity", FromBits(false, 0x7FFF, 0), ExtendedKind::kUnsupported},
      {"pseudo-NaN", FromBits(false, 0x7FFF, 1), ExtendedKind::kUnsupported},
      {"default NaN", FromBits(true, 0x7FFF, 0xC000000000000000), ExtendedKind::kQuietNaN},
      {"signaling NaN", FromBits(false, 0x7FFF, kTop | 1), ExtendedKind::kSignalingNaN},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.value.Kind(), c.kind);
    // Unsupported encodings count as NaNs too, so code that asks IsNaN need not handle them
    // separately.
    const bool nan = c.kind == ExtendedKind::kQuietNaN || c.kind == ExtendedKind::kSignalingNaN ||
                     c.kind == ExtendedKind::kUnsupported;
    EXPECT_EQ(IsNaN(c.value), nan);
  }
}

// Negation must touch the sign bit alone. Subtracting from zero would not do: 0 - 0 is +0, and a
// NaN or an unnormal would not come back with its significand and the opposite sign.
TEST(ExtendedTest, NegationFlipsTheSignOfEveryEncoding) {
  EXPECT_EQ(BitsText(-FromBits(false, 0x3FFF, kTop >> 1)), "BFFF:4000000000000000");
  EXPECT_EQ(BitsText(-Limits::quiet_NaN()), "FFFF:C000000000000000");
  EXPECT_EQ(BitsText(-Extended(0)), "8000:0000000000000000");
}

TEST(ExtendedTest, ComparisonsAreUnorderedForNaNsAndIgnoreTheSignOfZero) {
  const Extended nan = Limits::quiet_NaN();
  const Extended unnormal = FromBits(false, 0x3FFF, kTop >> 1);
  // The unnormal stands beside a real NaN because comparisons must treat both as unordered.
  for (const Extended odd : {nan, unnormal}) {
    SCOPED_TRACE(BitsText(odd));
    EXPECT_EQ(odd <=> odd, std::partial_ordering::unordered);
    EXPECT_FALSE(odd == odd);
    EXPECT_TRUE(odd != odd);
    // Both < and >= are false here, so a condition on extended values cannot be inverted by
    // swapping one for the other.
    EXPECT_FALSE(odd < kInf);
    EXPECT_FALSE(odd >= -kInf);
  }
  EXPECT_TRUE(Extended(-0.0) == Extended(0));
  EXPECT_FALSE(Extended(-0.0) < Extended(0));
  // A pseudo-denormal stands for the normal number with exponent 1.
  EXPECT_TRUE(FromBits(false, 0, kTop | 5) == FromBits(false, 1, kTop | 5));
  // The largest subnormal against the next significand, which already has bit 63 set: the order
  // continues without a gap into the pseudo-denormals.
  EXPECT_TRUE(FromBits(false, 0, kTop - 1) < FromBits(false, 0, kTop));
}

// The list must rise strictly, since the positions serve as the expected order. That is why it
// holds only one zero: -0 beside 0 would compare equivalent and fail.
TEST(ExtendedTest, OrderRunsFromMinusInfinityThroughSubnormalsToInfinity) {
  const Extended ascending[] = {-kInf,
                                -kMax,
                                Extended(-1),
                                -kDenormMin,
                                Extended(0),
                                kDenormMin,
                                FromBits(false, 0, kTop - 1),
                                Limits::min(),
                                Extended(1),
                                kMax,
                                kInf};
  const int count = static_cast<int>(std::size(ascending));
  // Each pair is compared in both directions and each value with itself, 121 comparisons for 11
  // values, so an operator that is wrong only when its operands are swapped is found as well.
  for (int i = 0; i < count; ++i) {
    for (int j = 0; j < count; ++j) {
      SCOPED_TRACE(BitsText(ascending[i]) + " vs " + BitsText(ascending[j]));
      // The strong ordering of the two indices converts to the partial ordering of the values, so
      // less, equal and greater must all agree.
      EXPECT_EQ(ascending[i] <=> ascending[j], i <=> j);
    }
  }
}

TEST(ExtendedTest, LimitsAreThoseOfTheX87Format) {
  EXPECT_EQ(BitsText(Limits::max()), "7FFE:FFFFFFFFFFFFFFFF");
  // lowest() is the negated maximum, while min() is the least positive normal number, not the most
  // negative value.
  EXPECT_EQ(BitsText(Limits::lowest()), "FFFE:FFFFFFFFFFFFFFFF");
  EXPECT_EQ(BitsText(Limits::min()), "0001:8000000000000000");
  EXPECT_EQ(BitsText(Limits::denorm_min()), "0000:0000000000000001");
  // Epsilon is the step from 1 to the next value, 2^-63, hence the exponent 0x3FFF - 63 = 0x3FC0.
  EXPECT_EQ(BitsText(Limits::epsilon()), "3FC0:8000000000000000");
  EXPECT_EQ(BitsText(Limits::infinity()), "7FFF:8000000000000000");
  EXPECT_EQ(BitsText(Limits::quiet_NaN()), "7FFF:C000000000000000");
  // Only the kind is checked, because many payloads make a signaling NaN and none of them is
  // required.
  EXPECT_EQ(Limits::signaling_NaN().Kind(), ExtendedKind::kSignalingNaN);
}

}  // namespace
}  // namespace vantiro
