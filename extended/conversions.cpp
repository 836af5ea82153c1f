// SPDX-License-Identifier: GPL-3.0-or-later
#include "extended/conversions.h"

#include <bit>
#include <limits>
#include <optional>

#include "extended/rounding.h"

namespace vantiro {
namespace {

using extended_detail::DefaultNaN;
using extended_detail::Quieted;
using extended_detail::Unpack;
using extended_detail::Unpacked;

enum class Rounding { kNearest, kTowardZero };

// The magnitude of a finite x rounded to a whole number, or nothing when it
// is 2^64 or more. Below 2^63 a rounded magnitude fits in 64 bits; from
// 2^63 on there is nothing to round.
std::optional<std::uint64_t> WholeMagnitude(Extended x, Rounding rounding) {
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

// The signed whole number x rounded into [-2^63, limit], or `indefinite`.
template <typename Int>
Int ToSigned(Extended x, Rounding rounding) {
  constexpr Int kIndefinite = std::numeric_limits<Int>::min();
  if (!IsFinite(x)) return kIndefinite;
  const std::optional<std::uint64_t> magnitude = WholeMagnitude(x, rounding);
  if (!magnitude) return kIndefinite;
  constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<Int>::max());
  if (x.IsNegative()) {
    if (*magnitude > kMax + 1) return kIndefinite;
    return static_cast<Int>(std::uint64_t{0} - *magnitude);  // two's complement
  }
  if (*magnitude > kMax) return kIndefinite;
  return static_cast<Int>(*magnitude);
}

std::uint64_t ToUnsigned(Extended x, Rounding rounding) {
  constexpr std::uint64_t kIndefinite = std::uint64_t{1} << 63;
  if (!IsFinite(x)) return kIndefinite;
  const std::optional<std::uint64_t> magnitude = WholeMagnitude(x, rounding);
  if (!magnitude || (x.IsNegative() && *magnitude != 0)) return kIndefinite;
  return *magnitude;
}

}  // namespace

std::int64_t RoundToInt64(Extended x) { return ToSigned<std::int64_t>(x, Rounding::kNearest); }
std::int32_t RoundToInt32(Extended x) { return ToSigned<std::int32_t>(x, Rounding::kNearest); }
std::uint64_t RoundToUint64(Extended x) { return ToUnsigned(x, Rounding::kNearest); }
std::int64_t TruncateToInt64(Extended x) {
  return ToSigned<std::int64_t>(x, Rounding::kTowardZero);
}
std::int32_t TruncateToInt32(Extended x) {
  return ToSigned<std::int32_t>(x, Rounding::kTowardZero);
}
std::uint64_t TruncateToUint64(Extended x) { return ToUnsigned(x, Rounding::kTowardZero); }

Extended RoundToIntegral(Extended x) {
  switch (x.Kind()) {
    case ExtendedKind::kUnsupported:
      return DefaultNaN();
    case ExtendedKind::kQuietNaN:
    case ExtendedKind::kSignalingNaN:
      return Quieted(x);
    case ExtendedKind::kZero:
    case ExtendedKind::kInfinity:
      return x;
    case ExtendedKind::kSubnormal:
    case ExtendedKind::kNormal:
      break;
  }
  if (Unpack(x).exponent >= 63) return x;  // a normal number with no fraction bits
  const Extended whole(*WholeMagnitude(x, Rounding::kNearest));
  return x.IsNegative() ? -whole : whole;
}

double ToDouble(Extended x) {
  constexpr std::uint64_t kSign = std::uint64_t{1} << 63;
  const std::uint64_t sign = x.IsNegative() ? kSign : 0;
  switch (x.Kind()) {
    case ExtendedKind::kUnsupported:
      return std::bit_cast<double>(std::uint64_t{0xFFF8000000000000});
    case ExtendedKind::kQuietNaN:
    case ExtendedKind::kSignalingNaN:
      return std::bit_cast<double>(sign | 0x7FF8000000000000 |
                                   ((x.Significand() >> 11) & ((std::uint64_t{1} << 51) - 1)));
    case ExtendedKind::kInfinity:
      return std::bit_cast<double>(sign | 0x7FF0000000000000);
    case ExtendedKind::kZero:
      return std::bit_cast<double>(sign);
    case ExtendedKind::kSubnormal:
    case ExtendedKind::kNormal:
      break;
  }
  const Unpacked u = Unpack(x);
  if (u.exponent >= 1024) return std::bit_cast<double>(sign | 0x7FF0000000000000);
  // The weight of the double's last kept bit, and how many of the 64 go.
  std::int32_t last = u.exponent - 52;
  if (last < -1074) last = -1074;
  const std::int32_t dropped = last - (u.exponent - 63);  // 11 or more
  if (dropped > 64) return std::bit_cast<double>(sign);   // below half of the least double
  std::uint64_t kept = dropped == 64 ? 0 : u.significand >> dropped;
  const std::uint64_t rest = dropped == 64 ? u.significand : u.significand << (64 - dropped);
  if ((rest >> 63) != 0 && ((rest << 1) != 0 || (kept & 1) != 0)) ++kept;
  if (kept == (std::uint64_t{1} << 53)) {
    kept >>= 1;
    ++last;
  }
  if (kept < (std::uint64_t{1} << 52)) return std::bit_cast<double>(sign | kept);  // subnormal
  const auto biased = static_cast<std::uint64_t>(last + 52 + 1023);
  if (biased >= 0x7FF) return std::bit_cast<double>(sign | 0x7FF0000000000000);
  return std::bit_cast<double>(sign | (biased << 52) | (kept - (std::uint64_t{1} << 52)));
}

}  // namespace vantiro
