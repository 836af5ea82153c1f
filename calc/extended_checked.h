// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The checked extended arithmetic: each operation of
// calc/extended_arithmetic.h and calc/extended_elementary.h with its fault
// raised as the calculator's exception, before the result reaches the
// caller, so that nothing stores it:
//
//   ArithmeticFault::kInvalidOp   ->  EInvalidOp   "Ungültige Gleitkommaoperation"
//   ArithmeticFault::kZeroDivide  ->  EZeroDivide  "Gleitkommadivision durch Null"
//   ArithmeticFault::kOverflow    ->  EOverflow    "Gleitkommaüberlauf"
//
// Underflow, subnormal operands, inexact results and NaN operands raise
// nothing. There is no state to reset after a fault.
//
//   Div(1, 0)                 raises EZeroDivide
//   Div(0, 0)                 raises EInvalidOp
//   Mul(2^16000, 2^16000)     raises EOverflow
//   Mul(2^-16000, 2^-16000)   == 0, no fault
//   Exp(-inf)                 raises EInvalidOp
//   Ln(+inf)                  == +inf, no fault

#include "calc/extended.h"
#include "calc/extended_arithmetic.h"
#include "calc/extended_elementary.h"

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
