// SPDX-License-Identifier: GPL-3.0-or-later
#include "extended/wide_integer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

namespace vantiro::wide {
namespace {

// Checks the portable 64-bit product and 128-by-64-bit division, first against results worked out
// by hand. Where a native 128-bit type exists, one shared check then compares both forms on the
// edge operands and on random ones. Each division here has a divisor with its top bit set and a
// high word below it, so the quotient fits in 64 bits.
constexpr std::uint64_t kAll = ~std::uint64_t{0};
constexpr std::uint64_t kTop = std::uint64_t{1} << 63;

// Operands where carries and corrections run furthest: all ones, single
// bits, halves.
constexpr std::uint64_t kEdges[] = {0,
                                    1,
                                    2,
                                    0xFFFFFFFFu,
                                    0x100000000u,
                                    kTop,
                                    kTop | 1,
                                    kAll,
                                    kAll - 1,
                                    kAll >> 1,
                                    0x8000000080000000u,
                                    0xFFFFFFFF00000000u,
                                    0x7FFFFFFF80000000u};

TEST(WideIntegerTest, PortableProductHasAll128Bits) {
  EXPECT_EQ(MultiplyPortable(kAll, kAll), (U128{kAll - 1, 1}));
  EXPECT_EQ(MultiplyPortable(kTop, 2), (U128{1, 0}));
  EXPECT_EQ(MultiplyPortable(0x100000001u, 0x100000001u), (U128{1, 0x200000001u}));
}

TEST(WideIntegerTest, PortableDivisionCorrectsItsDigitEstimates) {
  // (2^127 - 1) / (2^64 - 1) = 2^63 + (2^63 - 1) / (2^64 - 1)
  const Division d = DividePortable(kAll >> 1, kAll, kAll);
  EXPECT_EQ(d.quotient, kTop);
  EXPECT_EQ(d.remainder, kTop - 1);
  // A divisor whose low half makes the first digit's estimate too large.
  const Division e = DividePortable(0x7FFFFFFF00000000u, 0, 0x8000000000000001u);
  // The divisor's high half alone gives 0x7FFFFFFF00000000 / 0x80000000 = 0xFFFFFFFE with nothing
  // left over to cover the low half's share, so the first digit must drop to 0xFFFFFFFD.
  EXPECT_EQ(e.quotient, 0xFFFFFFFDFFFFFFFEu);
  EXPECT_EQ(e.remainder, 0x200000002u);
}

#ifdef VANTIRO_HAS_INT128
// Where the compiler has a 128-bit integer, the portable forms must give its
// bits: on the edge operands and on random ones.
TEST(WideIntegerTest, PortableFormsAgreeWithTheNativeOnes) {
  std::mt19937_64 random(19);
  auto check = [](std::uint64_t a, std::uint64_t b, std::uint64_t c) {
    EXPECT_EQ(MultiplyPortable(a, b), MultiplyNative(a, b)) << a << " * " << b;
    // Setting the top bit also rules out a zero divisor: c = 0 divides by 2^63.
    const std::uint64_t divisor = c | kTop;
    // Reducing a keeps the quotient within 64 bits: a = kAll with divisor kTop gives high = kTop -
    // 1.
    const std::uint64_t high = a % divisor;
    const Division portable = DividePortable(high, b, divisor);
    const Division native = DivideNative(high, b, divisor);
    EXPECT_EQ(portable.quotient, native.quotient) << high << ":" << b << " / " << divisor;
    EXPECT_EQ(portable.remainder, native.remainder) << high << ":" << b << " / " << divisor;
  };
  for (const std::uint64_t a : kEdges) {
    for (const std::uint64_t b : kEdges) {
      for (const std::uint64_t c : kEdges) check(a, b, c);
    }
  }
  for (int i = 0; i < 1000000; ++i) {
    const std::uint64_t a = random();
    const std::uint64_t b = random();
    // The varying shift makes c anything from 64 bits wide to a single bit, so some divisors lie
    // just above 2^63.
    const std::uint64_t c = random() >> (random() % 64);
    check(a, b, c);
    // Also true after a failure in the edge loops, so the random run then ends after one round.
    if (::testing::Test::HasFailure()) break;
  }
}
#endif

}  // namespace
}  // namespace vantiro::wide
