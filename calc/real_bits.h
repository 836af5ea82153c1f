// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The bit fields of an extended Real: reading them, building a value from
// them, telling the kinds of encodings apart and showing them as text. The
// one view of these bits for the number texts, their tests and fuzzers,
// over the accessors of calc/extended.h. Nothing here raises.

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <string>

#include "calc/arithmetic.h"

namespace vantiro {

inline constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
inline constexpr unsigned kExponentMask = 0x7FFF;
inline constexpr int kExponentBias = 16383;

struct RealBits {
  std::uint64_t significand;  // integer bit included
  unsigned exponent;          // biased, 0 to 0x7FFF
  bool negative;
};

//   BitsOf(1)    -> {0x8000000000000000, 0x3FFF, false}
//   BitsOf(-0.0) -> {0, 0, true}
inline RealBits BitsOf(Real x) { return {x.Significand(), x.BiasedExponent(), x.IsNegative()}; }

// The extended value with the given sign, biased exponent (only its low 15
// bits count) and 64-bit significand (integer bit included). Any pattern is
// built as it is, also those the x87 rejects as operands.
//
//   FromBits(false, 0x3FFF, 0x8000000000000000)  -> 1.0
//   FromBits(true, 0, 0)                          -> -0.0
//   FromBits(false, 0x7FFF, 0x8000000000000000)  -> +infinity
//   FromBits(false, 0x7FFF, 0)                    -> pseudo-infinity (read as NaN)
//   FromBits(false, 0x3FFF, 0x4000000000000000)  -> unnormal (integer bit clear)
constexpr Real FromBits(bool negative, unsigned exponent, std::uint64_t significand) {
  return Extended::FromBits(negative, exponent, significand);
}

enum class RealKind { kFinite, kInfinity, kNaN };

// Infinity is the all-ones exponent with exactly the integer bit set; every
// other all-ones pattern is a NaN. An unnormal (exponent neither 0 nor all
// ones, integer bit clear) is no valid operand of the x87, which turns any
// arithmetic on it into a NaN: it counts as a NaN too. Pseudo-denormals
// (exponent 0, integer bit set) are ordinary tiny numbers.
//
//   KindOf(BitsOf(1))                                          -> kFinite
//   KindOf(BitsOf(FromBits(false, 0x3FFF, 0x4000000000000000))) -> kNaN (unnormal)
//   KindOf(BitsOf(FromBits(false, 0, 0x8000000000000000)))      -> kFinite (pseudo-denormal)
inline RealKind KindOf(const RealBits& bits) {
  if (bits.exponent == kExponentMask) {
    return bits.significand == kIntegerBit ? RealKind::kInfinity : RealKind::kNaN;
  }
  if (bits.exponent != 0 && (bits.significand & kIntegerBit) == 0) return RealKind::kNaN;
  return RealKind::kFinite;
}

// The ten bytes as "SSSS:MMMMMMMMMMMMMMMM" upper-case hex: sign and
// exponent, then the significand. Equal values give equal texts; comparing the texts shows the bits
// of a failed comparison, tells -0 from +0 and a NaN's payload from another's.
//
//   BitsText(1)      -> "3FFF:8000000000000000"
//   BitsText(-0.0)   -> "8000:0000000000000000"
//   BitsText(+inf)   -> "7FFF:8000000000000000"
inline std::string BitsText(Real x) {
  char text[48];
  std::snprintf(text, sizeof text, "%04X:%016" PRIX64, unsigned{x.SignAndExponent()},
                x.Significand());
  return text;
}

}  // namespace vantiro
