// SPDX-License-Identifier: GPL-3.0-or-later
// The conversions to unsigned integers, the ones the program calls; the
// signed ones and RoundToIntegral are in conversions_signed.cpp, ToDouble in
// to_double.cpp, which only the tests, benchmarks and fuzzers link.
#include <optional>

#include "extended/conversions.h"
#include "extended/whole_magnitude.h"

namespace vantiro {
namespace {

using extended_detail::Rounding;
using extended_detail::WholeMagnitude;

std::uint64_t ToUnsigned(Extended x, Rounding rounding) {
  constexpr std::uint64_t kIndefinite = std::uint64_t{1} << 63;
  if (!IsFinite(x)) return kIndefinite;
  const std::optional<std::uint64_t> magnitude = WholeMagnitude(x, rounding);
  if (!magnitude || (x.IsNegative() && *magnitude != 0)) return kIndefinite;
  return *magnitude;
}

}  // namespace

std::uint64_t RoundToUint64(Extended x) { return ToUnsigned(x, Rounding::kNearest); }
std::uint64_t TruncateToUint64(Extended x) { return ToUnsigned(x, Rounding::kTowardZero); }

}  // namespace vantiro
