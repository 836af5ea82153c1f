// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Conversions between Extended and integers or doubles, as the x87 makes
// them under rounding to nearest, on every processor. The program uses
// RoundToUint64 (the digits of the number texts); the others serve the
// tests, which compare each with its x87 instruction, the benchmarks and
// the fuzzers. From integers and
// doubles there is nothing to round: Extended's constructors do it exactly.
//
// The Round forms round to nearest, ties to even, as FISTP and FRNDINT do
// under the control word 0x037F; the Truncate forms cut towards zero, as a
// C++ cast (FISTTP) does. A NaN, an infinity, an unsupported encoding, or a
// value whose rounded magnitude does not fit gives the x87's "integer
// indefinite", the lowest value of the signed type (for uint64_t: 2^63);
// none of them is a fault.
//
//   RoundToInt64(2.5)              ==  2         RoundToInt64(-2.5)  == -2
//   RoundToInt64(3.5)              ==  4         TruncateToInt64(-3.9) == -3
//   RoundToInt64(2^63 - 0.5)       ==  INT64_MIN (rounds to 2^63, which does not fit)
//   RoundToInt64(-2^63 - 0.5)      ==  INT64_MIN (rounds to -2^63, which fits)
//   RoundToInt32(2147483647.5)     ==  INT32_MIN (indefinite)
//   RoundToUint64(2^64 - 0.5)      ==  2^63      (indefinite: rounds to 2^64)
//   RoundToUint64(-0.5)            ==  0         (rounds to -0)
//   RoundToUint64(-0.75)           ==  2^63      (indefinite: rounds to -1)

#include <cstdint>

#include "extended/extended.h"

namespace vantiro {

std::int64_t RoundToInt64(Extended x);
std::int32_t RoundToInt32(Extended x);
std::uint64_t RoundToUint64(Extended x);
std::int64_t TruncateToInt64(Extended x);
std::int32_t TruncateToInt32(Extended x);
std::uint64_t TruncateToUint64(Extended x);

// x rounded to a whole number, nearest, ties to even, as FRNDINT: the sign
// stays, infinities stay, a NaN is made quiet, an unsupported encoding gives
// the default NaN, never a fault.
//   RoundToIntegral(-0.4)   -> -0
//   RoundToIntegral(0.5)    -> +0       RoundToIntegral(1.5) -> 2
//   RoundToIntegral(2^63 + 2) -> itself (every value from 2^63 on is whole)
Extended RoundToIntegral(Extended x);

// x rounded to the nearest double, ties to even (FST to a 64-bit memory
// operand): beyond the double range an infinity, below it a double
// subnormal or a zero of x's sign. A NaN keeps its sign and the top 51 bits
// of its payload and becomes quiet; an unsupported encoding gives the
// negative quiet NaN 0xFFF8000000000000. No faults.
//   ToDouble(Extended(1) + 2^-53 * 3) -> 1 + 2^-51 (rounded up)
//   ToDouble(max)                     -> +inf
//   ToDouble(2^-1075)                 -> +0 (a tie, to even)
double ToDouble(Extended x);

}  // namespace vantiro
