// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/extended_checked.h"

#include "calc/exceptions.h"

namespace vantiro {
namespace {

[[noreturn]] void Raise(ArithmeticFault fault) {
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

}  // namespace

Extended ValueOrRaise(const ExtendedResult& r) {
  if (r.fault != ArithmeticFault::kNone) Raise(r.fault);
  return r.value;
}

}  // namespace vantiro
