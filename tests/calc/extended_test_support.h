// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the extended arithmetic's tests share: values from bit fields, their
// bits as text for comparisons that tell -0 from +0 and one NaN from
// another, and a few names for the format's landmarks.

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <string>

#include "calc/extended.h"
#include "calc/extended_arithmetic.h"

namespace vantiro::testing {

constexpr std::uint64_t kTop = std::uint64_t{1} << 63;

constexpr Extended Bits(bool negative, unsigned exponent, std::uint64_t significand) {
  return Extended::FromBits(negative, exponent, significand);
}

// 2^n for -16445 <= n <= 16383, subnormal below 2^-16382.
constexpr Extended PowerOfTwo(int n) {
  return n >= -16382 ? Bits(false, static_cast<unsigned>(n + 16383), kTop)
                     : Bits(false, 0, std::uint64_t{1} << (n + 16445));
}

constexpr Extended kInf = Bits(false, 0x7FFF, kTop);
constexpr Extended kMax = Bits(false, 0x7FFE, ~std::uint64_t{0});
constexpr Extended kMinNormal = Bits(false, 1, kTop);
constexpr Extended kDenormMin = Bits(false, 0, 1);
constexpr Extended kDefaultNaN = Bits(true, 0x7FFF, 0xC000000000000000);

// "SSSS:MMMMMMMMMMMMMMMM": sign and exponent, then the significand, in hex.
inline std::string Hex(Extended x) {
  char text[32];
  std::snprintf(text, sizeof text, "%04X:%016" PRIX64, x.SignAndExponent(), x.Significand());
  return text;
}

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
inline std::string Text(const ExtendedResult& r) { return Hex(r.value) + " " + FaultName(r.fault); }
inline std::string Text(Extended value, ArithmeticFault fault = ArithmeticFault::kNone) {
  return Text(ExtendedResult{value, fault});
}

}  // namespace vantiro::testing
