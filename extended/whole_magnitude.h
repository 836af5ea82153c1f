// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The rounding of a finite Extended to a whole number that the conversions
// (extended/conversions.h) share; they sit in three objects so that the
// program links only the one it calls. Internal to extended/.

#include <cstdint>
#include <optional>

#include "extended/extended.h"
#include "extended/rounding.h"

namespace vantiro::extended_detail {

enum class Rounding { kNearest, kTowardZero };

// The magnitude of a finite x rounded to a whole number, or nothing when it
// is 2^64 or more. Below 2^63 a rounded magnitude fits in 64 bits; from
// 2^63 on there is nothing to round.
//   2.5, kNearest -> 2 (ties to even)     2.5, kTowardZero -> 2
//   3.5, kNearest -> 4                    0.4, kNearest    -> 0
//   2^64 - 0.5, kNearest -> nothing (rounds to 2^64)
inline std::optional<std::uint64_t> WholeMagnitude(Extended x, Rounding rounding) {
  if (x.Kind() == ExtendedKind::kZero) return 0;
  const Unpacked u = Unpack(x);
  if (u.exponent >= 64) return std::nullopt;
  if (u.exponent < -1) return 0;  // below one half
  std::uint64_t whole = 0;
  std::uint64_t fraction = u.significand;  // its top bit weighs one half
  if (u.exponent >= 0) {
    const int fractionBits = 63 - u.exponent;
    whole = fractionBits == 0 ? u.significand : u.significand >> fractionBits;
    fraction = fractionBits == 0 ? 0 : u.significand << (64 - fractionBits);
  }
  if (rounding == Rounding::kNearest && (fraction >> 63) != 0 &&
      ((fraction << 1) != 0 || (whole & 1) != 0)) {
    ++whole;
  }
  return whole;
}

}  // namespace vantiro::extended_detail
