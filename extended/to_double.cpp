// SPDX-License-Identifier: GPL-3.0-or-later
// ToDouble (extended/conversions.h): the tests, the benchmarks and the
// fuzzers call it, the program does not, so it has an object of its own.
#include <bit>
#include <cstdint>

#include "extended/conversions.h"
#include "extended/rounding.h"

namespace vantiro {

using extended_detail::Unpack;
using extended_detail::Unpacked;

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
