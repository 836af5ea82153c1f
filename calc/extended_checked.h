// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The checked extended arithmetic: each operation of extended/arithmetic.h
// and extended/elementary.h with its condition raised as the calculator's
// exception (calc/exceptions.h), before the result reaches the caller, so
// that nothing stores it. The calculator's one table of its faults:
//
//   EInvalidOp   "Ungültige Gleitkommaoperation"   (ArithmeticFault::kInvalidOp)
//                0/0, inf/inf, inf-inf, inf+(-inf), 0*inf,
//                Ln or Log10 of a negative number (-inf too), Exp of +inf or -inf
//   EZeroDivide  "Gleitkommadivision durch Null"   (ArithmeticFault::kZeroDivide)
//                finite non-zero / +0 or -0, Ln or Log10 of +0 or -0
//   EOverflow    "Gleitkommaüberlauf"              (ArithmeticFault::kOverflow)
//                a finite computation whose rounded result exceeds the largest
//                finite extended
//
// Underflow, subnormal operands, inexact results and NaN operands raise
// nothing, nor do operations on infinities that are not listed:
// Mul(inf, 2) == inf, Add(inf, 1) == inf, Div(1, inf) == 0, Ln(inf) == inf.
// There is no state to reset after a fault.
//
//   Div(1, 0)                 raises EZeroDivide
//   Div(0, 0)                 raises EInvalidOp
//   Mul(2^16000, 2^16000)     raises EOverflow
//   Mul(2^-16000, 2^-16000)   == 0, no fault
//   Exp(-inf)                 raises EInvalidOp
//   Ln(+inf)                  == +inf, no fault

#include "extended/arithmetic.h"
#include "extended/elementary.h"
#include "extended/extended.h"
#include "extended/fault.h"

namespace vantiro {

// Raises the exception of a fault other than kNone.
[[noreturn]] void RaiseFault(ArithmeticFault fault);

// r.value, or the exception of r.fault.
inline Extended ValueOrRaise(const ExtendedResult& r) {
  if (r.fault != ArithmeticFault::kNone) [[unlikely]]
    RaiseFault(r.fault);
  return r.value;
}

inline Extended Add(Extended a, Extended b) { return ValueOrRaise(Sum(a, b)); }
inline Extended Sub(Extended a, Extended b) { return ValueOrRaise(Difference(a, b)); }
inline Extended Mul(Extended a, Extended b) { return ValueOrRaise(Product(a, b)); }
inline Extended Div(Extended a, Extended b) { return ValueOrRaise(Quotient(a, b)); }
inline Extended Ln(Extended x) { return ValueOrRaise(NaturalLogarithm(x)); }
inline Extended Log10(Extended x) { return ValueOrRaise(CommonLogarithm(x)); }
inline Extended Exp(Extended x) { return ValueOrRaise(Exponential(x)); }

}  // namespace vantiro
