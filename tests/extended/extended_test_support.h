// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the extended arithmetic's tests share besides extended/bits.h (values
// from bit fields, their bits as text): a few names for the format's
// landmarks, and a result with its condition as one text.

#include <cstdint>
#include <string>

#include "extended/arithmetic.h"
#include "extended/bits.h"
#include "extended/extended.h"

namespace vantiro::testing {

constexpr std::uint64_t kTop = std::uint64_t{1} << 63;

// 2^n for -16445 <= n <= 16383, subnormal below 2^-16382.
constexpr Extended PowerOfTwo(int n) {
  return n >= -16382 ? FromBits(false, static_cast<unsigned>(n + 16383), kTop)
                     : FromBits(false, 0, std::uint64_t{1} << (n + 16445));
}

constexpr Extended kInf = FromBits(false, 0x7FFF, kTop);
constexpr Extended kMax = FromBits(false, 0x7FFE, ~std::uint64_t{0});
constexpr Extended kMinNormal = FromBits(false, 1, kTop);
constexpr Extended kDenormMin = FromBits(false, 0, 1);
constexpr Extended kDefaultNaN = FromBits(true, 0x7FFF, 0xC000000000000000);

inline const char* FaultName(ArithmeticFault fault) {
  switch (fault) {
    case ArithmeticFault::kNone:
      return "none";
    case ArithmeticFault::kInvalidOp:
      return "invalid";
    case ArithmeticFault::kZeroDivide:
      return "zero divide";
    case ArithmeticFault::kOverflow:
      return "overflow";
  }
  return "?";
}

// "<bits> <fault>" of a result, to compare with one EXPECT_EQ.
inline std::string Text(const ExtendedResult& r) {
  return BitsText(r.value) + " " + FaultName(r.fault);
}
inline std::string Text(Extended value, ArithmeticFault fault = ArithmeticFault::kNone) {
  return Text(ExtendedResult{value, fault});
}

}  // namespace vantiro::testing
