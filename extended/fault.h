// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a rounded operation of the extended arithmetic gives: its value and
// the condition the x87 would flag for it. The conditions are values, never
// exceptions: a caller that wants an error turns them into one of its own.
//
//   kNone         nothing to report (underflow, subnormal operands, inexact
//                 results and NaN operands are silent)
//   kInvalidOp    the value is the default NaN (extended/nan.h)
//   kZeroDivide   the value is an infinity
//   kOverflow     the value is an infinity
//
// Which operation gives which condition, each operation's header says
// (extended/arithmetic.h, extended/elementary.h).

#include <cstdint>

#include "extended/extended.h"

namespace vantiro {

enum class ArithmeticFault : std::uint8_t { kNone, kInvalidOp, kZeroDivide, kOverflow };

struct ExtendedResult {
  Extended value;
  ArithmeticFault fault = ArithmeticFault::kNone;
};

}  // namespace vantiro
