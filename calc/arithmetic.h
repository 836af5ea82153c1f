// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Checked extended arithmetic: the calculator's number type and the
// operations its formulas use.
//
// Every quantity is a Real, the 80-bit extended real of extended/extended.h
// (64-bit significand, 15-bit exponent), and every operation rounds to
// nearest, ties to even, computed in integer operations: the same bits on
// every processor and compiler, and no floating-point unit state to set or
// to reset. Three conditions are faults and raise an exception before the
// result is stored anywhere (the table of them, with the operations that
// meet them, is calc/extended_checked.h's); underflow, denormal operands and
// inexact results are silent.
//
// Ln, Log10 and Exp are correctly rounded (extended/elementary.h).
//
// Examples (the _x literals of extended/literal.h):
//   Div(1, 0)                raises EZeroDivide
//   Div(0, 0)                raises EInvalidOp
//   Mul(1e4000_x, 1e4000_x)  raises EOverflow
//   Mul(1e-4000_x, 1e-4000_x) == 0, no fault
//   Exp(11356)               ~ 7.05e4931, no fault;  Exp(11357) raises EOverflow
//   Exp(-20000)              == 0, no fault
//
// The operations themselves are those of calc/extended_checked.h:
//   Real Add(Real, Real), Sub, Mul, Div, Ln(Real), Log10, Exp.

#include "calc/extended_checked.h"
#include "extended/arithmetic.h"
#include "extended/conversions.h"
#include "extended/extended.h"
#include "extended/literal.h"

namespace vantiro {

using Real = Extended;

}  // namespace vantiro
