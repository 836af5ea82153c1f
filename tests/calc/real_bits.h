// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The bit fields of an 80-bit extended Real, for tests that pin exact bits:
// building a value from its fields and showing a value's fields as text.
// Layout (x86, little endian): bytes 0-7 hold the 64-bit significand with the
// explicit integer bit at bit 63, bytes 8-9 the sign (bit 15) and the biased
// exponent (bits 0-14). Any further bytes of sizeof(Real) are padding.

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "calc/arithmetic.h"

namespace vantiro::test {

// The extended value with the given sign, biased exponent (only its low 15
// bits count) and 64-bit significand (integer bit included). Any pattern is
// built as it is, also those the x87 rejects as operands. Raises nothing.
//
//   FromBits(false, 0x3FFF, 0x8000000000000000)  -> 1.0
//   FromBits(true, 0, 0)                          -> -0.0
//   FromBits(false, 0x7FFF, 0x8000000000000000)  -> +infinity
//   FromBits(false, 0x7FFF, 0)                    -> pseudo-infinity (read as NaN)
//   FromBits(false, 0x3FFF, 0x4000000000000000)  -> unnormal (integer bit clear)
inline Real FromBits(bool negative, unsigned exponent, std::uint64_t significand) {
  unsigned char bytes[sizeof(Real)] = {};
  std::memcpy(bytes, &significand, 8);
  const unsigned top = (negative ? 0x8000u : 0u) | (exponent & 0x7FFFu);
  bytes[8] = static_cast<unsigned char>(top & 0xFF);
  bytes[9] = static_cast<unsigned char>(top >> 8);
  Real x;
  std::memcpy(&x, bytes, sizeof(Real));
  return x;
}

// The ten significant bytes as "SSSS:MMMMMMMMMMMMMMMM" upper-case hex: sign
// and exponent, then the significand. Padding is left out, so equal values
// give equal texts; comparing the texts shows the bits of a failed
// comparison, tells -0 from +0 and a NaN's payload from another's. Raises
// nothing.
//
//   BitsText(1.0L)   -> "3FFF:8000000000000000"
//   BitsText(-0.0L)  -> "8000:0000000000000000"
//   BitsText(+inf)   -> "7FFF:8000000000000000"
inline std::string BitsText(Real x) {
  unsigned char bytes[sizeof(Real)];
  std::memcpy(bytes, &x, sizeof(Real));
  std::uint64_t significand;
  std::memcpy(&significand, bytes, 8);
  char text[48];
  std::snprintf(text, sizeof text, "%04X:%016" PRIX64, bytes[8] | (bytes[9] << 8), significand);
  return text;
}

}  // namespace vantiro::test
