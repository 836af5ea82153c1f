// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Checked extended arithmetic.
//
// Every quantity is an 80-bit x87 extended real (64-bit significand, 15-bit
// exponent), every operation rounds to nearest, ties to even. Three
// conditions are faults and raise an exception before the result is stored
// anywhere; underflow, denormal operands and inexact results are silent.
//
//   invalid operation (EInvalidOp):  0/0, inf/inf, inf-inf, inf+(-inf), 0*inf,
//                                    Ln or Log10 of a negative number (-inf too),
//                                    Exp of +inf or -inf
//   division by zero (EZeroDivide):  finite non-zero / +0 or -0,
//                                    Ln or Log10 of +0 or -0
//   overflow (EOverflow):            a finite computation whose rounded result
//                                    exceeds the largest finite extended
//
// Operations on infinities that are not listed stay silent:
//   Mul(inf, 2) == inf,  Add(inf, 1) == inf,  Div(1, inf) == 0,  Ln(inf) == inf.
// A quiet NaN operand gives a NaN without a fault (no formula produces one).
//
// The check looks at operands and result, not at the FPU's sticky flags, so
// it gives the same answer at every optimisation level.
//
// Examples:
//   Div(1, 0)            raises EZeroDivide
//   Div(0, 0)            raises EInvalidOp
//   Mul(1e4000L, 1e4000L) raises EOverflow
//   Mul(1e-4000L, 1e-4000L) == 0, no fault
//   Exp(11356)           ~ 7.05e4931, no fault;  Exp(11357) raises EOverflow
//   Exp(-20000)          == 0, no fault

#include <cfloat>

static_assert(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384 && LDBL_MIN_EXP == -16381,
              "Vantiro computes in the 80-bit x87 extended format: long double must have a "
              "64-bit significand and a 15-bit exponent. Build with GCC or Clang for x86 or "
              "x86-64 (not MSVC, not ARM, not with -mlong-double-64/128).");

namespace vantiro {

using Real = long double;

// Puts the floating-point unit into the program's one state: 64-bit
// precision, rounding to nearest, no pending conditions. Runs at start-up
// and again before any fault is raised, so that nothing of a failed action
// survives into the next.
void ResetArithmeticEnvironment();

Real Add(Real a, Real b);
Real Sub(Real a, Real b);
Real Mul(Real a, Real b);
Real Div(Real a, Real b);

// Natural logarithm: ln 2 * log2(x), one x87 operation.
Real Ln(Real x);
// Common logarithm: log10(2) * log2(x), one x87 operation.
Real Log10(Real x);
// e to the power x: t = x * log2(e); n = round(t); (2^(t-n) - 1) + 1, scaled by 2^n.
Real Exp(Real x);

}  // namespace vantiro
