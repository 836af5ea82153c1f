// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// ln, log10 and exp on Extended, correctly rounded: each result is the
// extended value nearest to the exact one (ties cannot occur), subnormal
// results included, computed in integer arithmetic only, so every
// processor and compiler gives the same bits.
//
// Method: the argument is reduced with tables (ln: two steps of short
// reciprocals, to |t| < 2^-14.98; exp: x = k * ln2 / 2^16 + r, |r| <
// 2^-17.5, with tables of 2^(j/256) and 2^(j/65536)), then a polynomial is
// summed, first in a fast pass of 128-bit fixed point with 112 bits after
// the point, whose error of a few units of 2^-112 settles the rounding of
// nearly every argument (Ziv's test; not for ln near 1, where the result
// comes near 0). Where it cannot, the result is computed again in 128-bit
// floating point with an error bound of 2^-110 and, if that could still
// round two ways (rare for arguments spread over the range, frequent only
// for ln next to 1 and for exp of tiny arguments such as 2^-64), in 256
// bits with a bound of 2^-238.
// The fast pass is there for one measured figure: the heaviest action of
// the calculator (a double click on the table with the rise given) makes
// nine of these calls and must stay within 2 us (bench/actions_bench.cpp,
// BM_DoubleClickRiseGiven).
// That is far below how near a midpoint between two extended values these
// functions can be expected to come (about 2^-130 of the value); were it
// ever not enough, the 256-bit result is rounded as it is.
//
// The faults, as extended/arithmetic.h reports them:
//
//   NaturalLogarithm, CommonLogarithm:
//     +0 or -0                        -> -inf, kZeroDivide
//     below zero (-inf, -subnormals)  -> default NaN, kInvalidOp
//     +inf                            -> +inf
//     1                               -> +0 exactly
//   Exponential:
//     +inf or -inf                    -> default NaN, kInvalidOp
//     above ln(max) = 11356.5234062941439...  -> +inf, kOverflow
//     below about -11355.1             -> a subnormal, correctly rounded;
//     below -11399.4985314888606...   -> +0 (less than half the least
//                                        subnormal), no fault
//     +0 or -0                        -> 1 exactly
//
// A NaN argument, or an unsupported encoding, is returned as it is (not
// quieted), without a fault.
//
// Examples:
//   CommonLogarithm(1000)          == 3 exactly (as for every exact power of ten)
//   NaturalLogarithm(denorm_min)   ~= -11398.8053843083006 (-16445 ln 2)
//   Exponential(11356)             ~= 7.0491e4931, no fault
//   Exponential(11357)             -> +inf, kOverflow
//   Exponential(2^-64)             == 1 + 2^-63 (e^x lies just above the midpoint
//                                     1 + 2^-64: one of the cases for 256 bits)
//   Exponential(-2^-65)            == 1 (just above the midpoint 1 - 2^-65)

#include "extended/arithmetic.h"
#include "extended/extended.h"

namespace vantiro {

ExtendedResult NaturalLogarithm(Extended x);
ExtendedResult CommonLogarithm(Extended x);
ExtendedResult Exponential(Extended x);

}  // namespace vantiro
