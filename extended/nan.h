// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The x87's rules for NaN results, which every rounded operation of the
// extended arithmetic follows:
//
//   - an invalid operation gives the default NaN ("real indefinite"):
//     negative, quiet, no payload, 0xFFFF:C000000000000000;
//   - an unsupported encoding among the operands (unnormal,
//     pseudo-infinity, pseudo-NaN; extended/extended.h) gives the default
//     NaN too, without a fault;
//   - otherwise a NaN operand gives itself made quiet (bit 62 set); of two
//     NaNs the one with the larger significand, of equal significands the
//     positive one. NaN operands make no fault.
//
//   PropagateNaN(sNaN 0x8000000000000001, 1)   -> 0xC000000000000001 (quieted)
//   PropagateNaN(-qNaN p, +qNaN p)              -> +qNaN p
//   PropagateNaN(qNaN 0xC000000000000001, sNaN 0xA000000000000000)
//                                               -> the quiet one (larger significand)

#include "extended/extended.h"

namespace vantiro::extended_detail {

// The default NaN (the x87's "real indefinite") that an invalid operation or
// an unsupported operand gives: negative, quiet, no payload.
constexpr Extended DefaultNaN() {
  return Extended::FromBits(true, Extended::kMaxExponent,
                            Extended::kIntegerBit | Extended::kQuietBit);
}

constexpr Extended Quieted(Extended nan) {
  return Extended::FromBits(nan.IsNegative(), nan.BiasedExponent(),
                            nan.Significand() | Extended::kQuietBit);
}

constexpr bool IsUnsupported(Extended x) { return x.Kind() == ExtendedKind::kUnsupported; }
constexpr bool IsTrueNaN(Extended x) {
  const ExtendedKind kind = x.Kind();
  return kind == ExtendedKind::kQuietNaN || kind == ExtendedKind::kSignalingNaN;
}

// The NaN result of an operation with at least one NaN operand and no
// unsupported one, as the x87 makes it: of two NaNs the one with the larger
// significand (so a quiet one before a signaling one), of equal significands
// the positive one; quieted.
constexpr Extended PropagateNaN(Extended a, Extended b) {
  if (!IsTrueNaN(a)) return Quieted(b);
  if (!IsTrueNaN(b)) return Quieted(a);
  if (a.Significand() != b.Significand()) {
    // Larger significand as stored; the quiet bit is part of it.
    return a.Significand() > b.Significand() ? Quieted(a) : Quieted(b);
  }
  return a.IsNegative() ? Quieted(b) : Quieted(a);
}

}  // namespace vantiro::extended_detail
