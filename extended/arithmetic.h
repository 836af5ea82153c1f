// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The four basic operations and the scaling by a power of two on Extended,
// in integer arithmetic: bit for bit what the x87 unit stores under control
// word 0x037F (64-bit precision, rounding to nearest, every exception
// masked), on every processor.
//
// Each operation gives an ExtendedResult (extended/fault.h): the value the
// x87 would store and the condition its exception flags report, which a
// caller may turn into an error of its own (the operators below drop it, as
// long double does):
//
//   kInvalidOp    inf - inf, inf + (-inf), 0 * inf, 0 / 0, inf / inf;
//                 the value is the default NaN (negative, quiet, no payload)
//   kZeroDivide   a finite non-zero number divided by +0 or -0; the value is
//                 the infinity of the quotient's sign
//   kOverflow     a finite operation whose result, rounded, exceeds the
//                 largest finite value; the value is an infinity
//   kNone         everything else: rounding to nearest, ties to even, at
//                 64 bits; underflow into the subnormals (or to a zero of
//                 the result's sign) is silent, and so are subnormal
//                 operands and inexact results
//
// NaN operands make no fault: the rules for NaN results and unsupported
// encodings are those of extended/nan.h. Pseudo-denormal operands are read
// as the numbers they stand for.
//
// Odd cases:
//   Sum(1, -1)                  -> +0
//   Sum(-0, -0)                 -> -0,  Sum(-0, +0) -> +0
//   Sum(max, 2^16319)           -> +inf, kOverflow   (exactly half an ulp: ties to even
//                                                     rounds up, max's significand is odd)
//   Sum(max, 2^16318)           -> max
//   Product(2^-16382, 0.5)      -> 2^-16383 as the subnormal 0x0000:4000000000000000
//   Product(denorm_min, 0.5)    -> +0 (a tie, to even)
//   Product(-denorm_min, 0.75)  -> -denorm_min
//   Quotient(inf, -0)           -> -inf, no fault
//   Quotient(-5, -0)            -> +inf, kZeroDivide
//   Quotient(NaN, 0)            -> NaN quieted, no fault
//   Product(0, unnormal)        -> default NaN, no fault

#include <cstdint>

#include "extended/extended.h"
#include "extended/fault.h"

namespace vantiro {

ExtendedResult Sum(Extended a, Extended b);
// a + (-b), except that a NaN b keeps its sign.
ExtendedResult Difference(Extended a, Extended b);
ExtendedResult Product(Extended a, Extended b);
ExtendedResult Quotient(Extended a, Extended b);

// x * 2^n, rounded once, as the x87's FSCALE with n in ST(1): into the
// subnormals (correctly rounded) or to zero silently, kOverflow beyond the
// range. Zeros, infinities and NaNs as for a product with a positive
// number; never kInvalidOp. The tests make their reference values with it;
// the program does not call it.
//   TimesPowerOfTwo(1, -16445)         -> denorm_min
//   TimesPowerOfTwo(1.5, -16446)       -> denorm_min (0.75 of it rounds up)
//   TimesPowerOfTwo(3, -16446)         -> 2 * denorm_min (the tie 1.5 goes to even)
//   TimesPowerOfTwo(1, 16384)          -> +inf, kOverflow
//   TimesPowerOfTwo(-0, 100000)        -> -0
ExtendedResult TimesPowerOfTwo(Extended x, std::int32_t n);

// The values of the results above, the faults dropped: what `a + b` on an
// x87 long double gives with every exception masked.
inline Extended operator+(Extended a, Extended b) { return Sum(a, b).value; }
inline Extended operator-(Extended a, Extended b) { return Difference(a, b).value; }
inline Extended operator*(Extended a, Extended b) { return Product(a, b).value; }
inline Extended operator/(Extended a, Extended b) { return Quotient(a, b).value; }
inline Extended& operator+=(Extended& a, Extended b) { return a = a + b; }
inline Extended& operator-=(Extended& a, Extended b) { return a = a - b; }
inline Extended& operator*=(Extended& a, Extended b) { return a = a * b; }
inline Extended& operator/=(Extended& a, Extended b) { return a = a / b; }

}  // namespace vantiro
