// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The pieces every rounded operation of the extended arithmetic shares: the
// finite operand taken apart, the one rounding to nearest (ties to even)
// into the format with its subnormals and its overflow. Internal to
// extended/; the rules for NaN results are extended/nan.h's.

#include <bit>
#include <cstdint>

#include "extended/extended.h"
#include "extended/fault.h"
#include "extended/nan.h"
#include "extended/wide_integer.h"

namespace vantiro::extended_detail {

// A finite non-zero value (-1)^negative * significand * 2^(exponent - 63),
// significand with its top bit set: the value lies in [2^exponent, 2^(exponent+1)).
struct Unpacked {
  bool negative;
  std::int32_t exponent;
  std::uint64_t significand;
};

// x of kind kNormal or kSubnormal (pseudo-denormals included), normalised.
constexpr Unpacked Unpack(Extended x) {
  const unsigned biased = x.BiasedExponent();
  std::uint64_t significand = x.Significand();
  std::int32_t exponent = static_cast<std::int32_t>(biased == 0 ? 1 : biased) - Extended::kBias;
  const int shift = std::countl_zero(significand);
  significand <<= shift;
  exponent -= shift;
  return {x.IsNegative(), exponent, significand};
}

// Rounds (-1)^negative * m * 2^(exponent - 127), m with bit 127 set, plus a
// part below m's last bit that is not zero when `sticky` is set, to the
// nearest extended value, ties to even. A value below the normal range
// rounds into the subnormals (or to a zero of its sign) without a fault; one
// that rounds to 2^16384 or beyond gives an infinity and kOverflow.
constexpr ExtendedResult RoundToExtended(bool negative, std::int64_t exponent, wide::U128 m,
                                         bool sticky) {
  std::int64_t biased = exponent + Extended::kBias;
  std::uint64_t kept;
  bool roundBit;
  bool below;
  if (biased >= 1) {
    kept = m.high;
    roundBit = (m.low >> 63) != 0;
    below = (m.low << 1) != 0 || sticky;
  } else {
    // Subnormal: the last kept bit weighs 2^-16445, `shift` more bits go.
    const std::int64_t shift = 1 - biased;
    if (shift > 64) {
      kept = 0;
      roundBit = false;
      below = true;
    } else {
      const int n = static_cast<int>(shift);
      const wide::U128 keptPart = wide::ShiftRight(m, 64 + n - 1);  // kept bits and round bit
      kept = keptPart.low >> 1;
      roundBit = (keptPart.low & 1) != 0;
      const wide::U128 rest = wide::Subtract(m, wide::ShiftLeft(keptPart, 64 + n - 1));
      below = rest.high != 0 || rest.low != 0 || sticky;
    }
    biased = 0;
  }
  if (roundBit && (below || (kept & 1) != 0)) {
    ++kept;
    if (kept == 0) {  // carried out of 64 bits
      kept = Extended::kIntegerBit;
      ++biased;
    }
  }
  if (biased == 0 && (kept & Extended::kIntegerBit) != 0) biased = 1;  // rounded up to normal
  if (biased >= Extended::kMaxExponent) {
    return {Extended::FromBits(negative, Extended::kMaxExponent, Extended::kIntegerBit),
            ArithmeticFault::kOverflow};
  }
  return {Extended::FromBits(negative, static_cast<unsigned>(biased), kept),
          ArithmeticFault::kNone};
}

// The same for a 64-bit significand with its top bit set: exact unless
// subnormal or beyond the range.
constexpr ExtendedResult RoundToExtended(bool negative, std::int64_t exponent,
                                         std::uint64_t significand) {
  return RoundToExtended(negative, exponent, wide::U128{significand, 0}, false);
}

}  // namespace vantiro::extended_detail
