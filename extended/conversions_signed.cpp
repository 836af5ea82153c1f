// SPDX-License-Identifier: GPL-3.0-or-later
// The conversions to signed integers and RoundToIntegral: the tests, the
// benchmarks and the fuzzers call them, the program does not (its own
// conversions are in conversions.cpp, so it does not link these).
#include <limits>
#include <optional>

#include "extended/conversions.h"
#include "extended/whole_magnitude.h"

namespace vantiro {
namespace {

using extended_detail::DefaultNaN;
using extended_detail::Quieted;
using extended_detail::Rounding;
using extended_detail::Unpack;
using extended_detail::WholeMagnitude;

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

}  // namespace

std::int64_t RoundToInt64(Extended x) { return ToSigned<std::int64_t>(x, Rounding::kNearest); }
std::int32_t RoundToInt32(Extended x) { return ToSigned<std::int32_t>(x, Rounding::kNearest); }
std::int64_t TruncateToInt64(Extended x) {
  return ToSigned<std::int64_t>(x, Rounding::kTowardZero);
}
std::int32_t TruncateToInt32(Extended x) {
  return ToSigned<std::int32_t>(x, Rounding::kTowardZero);
}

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

}  // namespace vantiro
