// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Checked extended arithmetic: the calculator's number type and the
// operations its formulas use.
//
// Every quantity is a Real, the 80-bit extended real of calc/extended.h
// (64-bit significand, 15-bit exponent), and every operation rounds to
// nearest, ties to even, computed in integer operations: the same bits on
// every processor and compiler, and no floating-point unit state to set or
// to reset. Three conditions are faults and raise an exception before the
// result is stored anywhere; underflow, denormal operands and inexact
// results are silent.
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
// A NaN operand gives a NaN without a fault (no formula produces one).
//
// Ln, Log10 and Exp are correctly rounded (calc/extended_elementary.h).
//
// Examples (the _x literals of calc/extended_literal.h):
//   Div(1, 0)                raises EZeroDivide
//   Div(0, 0)                raises EInvalidOp
//   Mul(1e4000_x, 1e4000_x)  raises EOverflow
//   Mul(1e-4000_x, 1e-4000_x) == 0, no fault
//   Exp(11356)               ~ 7.05e4931, no fault;  Exp(11357) raises EOverflow
//   Exp(-20000)              == 0, no fault
//
// The operations themselves are those of calc/extended_checked.h:
//   Real Add(Real, Real), Sub, Mul, Div, Ln(Real), Log10, Exp.

#include "calc/extended.h"
#include "calc/extended_arithmetic.h"
#include "calc/extended_checked.h"
#include "calc/extended_conversions.h"
#include "calc/extended_literal.h"

namespace vantiro {

using Real = Extended;

}  // namespace vantiro
