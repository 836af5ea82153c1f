// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/extended_checked.h"

#include "calc/exceptions.h"

namespace vantiro {

// Turns a fault code into its exception. The throw after the switch serves kOverflow and keeps
// even kNone from returning, as [[noreturn]] demands.
void RaiseFault(ArithmeticFault fault) {
  switch (fault) {
    case ArithmeticFault::kInvalidOp:
      throw EInvalidOp();
    case ArithmeticFault::kZeroDivide:
      throw EZeroDivide();
    case ArithmeticFault::kOverflow:
    case ArithmeticFault::kNone:
      break;
  }
  throw EOverflow();
}

}  // namespace vantiro
