// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How an extended value is read, built and shown as text: the one view of
// its ten bytes for the program, its tests, benchmarks and fuzzers.
//
//   read    x.IsNegative(), x.BiasedExponent(), x.Significand() (integer
//           bit included), x.SignAndExponent() (bytes 8 and 9), x.Kind(),
//           IsNaN, IsInfinity, IsFinite (extended/extended.h)
//   build   FromBits(negative, biased exponent, significand), any pattern
//   show    BitsText(x): "SSSS:MMMMMMMMMMMMMMMM"; `out << x` adds the value
//           rounded to a double, for the messages of tests
//
// Nothing here raises.

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <iosfwd>
#include <string>

#include "extended/extended.h"

namespace vantiro {

// The extended value with the given sign, biased exponent (only its low 15
// bits count) and 64-bit significand (integer bit included). Any pattern is
// built as it is, also those the x87 rejects as operands.
//
//   FromBits(false, 0x3FFF, 0x8000000000000000)  -> 1.0
//   FromBits(true, 0, 0)                          -> -0.0
//   FromBits(false, 0x7FFF, 0x8000000000000000)  -> +infinity
//   FromBits(false, 0x7FFF, 0)                    -> pseudo-infinity (a NaN to IsNaN)
//   FromBits(false, 0x3FFF, 0x4000000000000000)  -> unnormal (integer bit clear; a NaN too)
//   FromBits(false, 0, 0x8000000000000000)        -> pseudo-denormal, the finite 2^-16382
constexpr Extended FromBits(bool negative, unsigned biasedExponent, std::uint64_t significand) {
  return Extended::FromBits(negative, biasedExponent, significand);
}

// The ten bytes as "SSSS:MMMMMMMMMMMMMMMM" upper-case hex: sign and
// exponent, then the significand. Equal bits give equal texts: comparing
// the texts shows the bits of a failed comparison, tells -0 from +0 and one
// NaN's payload from another's.
//
//   BitsText(1)      -> "3FFF:8000000000000000"
//   BitsText(-0.0)   -> "8000:0000000000000000"
//   BitsText(+inf)   -> "7FFF:8000000000000000"
inline std::string BitsText(Extended x) {
  char text[24];
  std::snprintf(text, sizeof text, "%04X:%016" PRIX64, unsigned{x.SignAndExponent()},
                x.Significand());
  return text;
}

// For the messages of tests and logs: BitsText(x) and, in parentheses, the
// value rounded to a double with 17 digits. Only tests and tools call it:
// it sits in a file of its own (bits.cpp), so a program that does not
// links none of the streams' machinery.
//   1          -> "3FFF:8000000000000000 (1)"
//   0.1_x      -> "3FFB:CCCCCCCCCCCCCCCD (0.10000000000000001)"
std::ostream& operator<<(std::ostream& out, Extended x);

}  // namespace vantiro
