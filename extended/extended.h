// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Extended: the 80-bit double-extended binary real as a value type of its
// own, the same on every processor and compiler.
//
// Layout: one sign bit, a 15-bit exponent with bias 16383 and a 64-bit
// significand whose top bit (the integer bit) is stored explicitly. The
// value of a finite encoding is
//
//   (-1)^sign * significand * 2^(max(exponent, 1) - 16383 - 63)
//
// so exponent 0 holds zero and the subnormal numbers, which reach down to
// 2^-16445 (about 3.6452e-4951); the largest finite value is
// (2^64 - 1) * 2^(16383 - 63) (about 1.18973149535723e4932).
//
// Encodings, as the x87 floating-point unit reads them:
//
//   exponent      integer bit  rest of significand  kind
//   0             0            0                    kZero (either sign)
//   0             0            not 0                kSubnormal
//   0             1            any                  kSubnormal (a "pseudo-denormal":
//                                                   read with exponent 1, so its
//                                                   value lies in the normal range)
//   1 to 0x7FFE   1            any                  kNormal
//   1 to 0x7FFE   0            any                  kUnsupported ("unnormal")
//   0x7FFF        1            0                    kInfinity
//   0x7FFF        1            bit 62 set           kQuietNaN
//   0x7FFF        1            bit 62 clear, not 0  kSignalingNaN
//   0x7FFF        0            any                  kUnsupported (pseudo-infinity,
//                                                   pseudo-NaN)
//
// The arithmetic never makes a pseudo-denormal or an unsupported encoding;
// FromBits builds them for tests. Every operation treats an unsupported
// operand as the x87 does: as an invalid operand whose result is the default
// NaN (extended/nan.h); comparisons and IsNaN count it as a
// NaN.
//
// Everything here is constexpr and touches no global state. The operations
// with rounding live in extended/arithmetic.h (+ - * /),
// extended/conversions.h (integers, doubles) and
// extended/elementary.h (ln, log10, exp).

#include <bit>
#include <compare>
#include <concepts>
#include <cstdint>
#include <limits>

#include "extended/std_gaps.h"

namespace vantiro {

enum class ExtendedKind {
  kZero,
  kSubnormal,
  kNormal,
  kInfinity,
  kQuietNaN,
  kSignalingNaN,
  kUnsupported,
};

class Extended {
 public:
  static constexpr int kBias = 16383;
  static constexpr unsigned kMaxExponent = 0x7FFF;  // infinities and NaNs
  static constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
  static constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;

  // +0.
  constexpr Extended() = default;

  // Every integer of up to 64 bits, exactly. 0 gives +0.
  //   Extended(1)            == FromBits(false, 0x3FFF, 0x8000000000000000)
  //   Extended(INT64_MIN)    == FromBits(true, 0x403E, 0x8000000000000000)
  template <std::integral T>
  constexpr Extended(T value) {  // NOLINT: converts implicitly, as long double does
    if (value == 0) return;
    const bool negative = value < 0;
    const auto magnitude = negative ? std::uint64_t{0} - static_cast<std::uint64_t>(value)
                                    : static_cast<std::uint64_t>(value);
    const int shift = std::countl_zero(magnitude);
    significand_ = magnitude << shift;
    signAndExponent_ = Pack(negative, static_cast<unsigned>(kBias + 63 - shift));
  }

  // Every double, exactly, as the x87 loads it: a signaling NaN becomes
  // quiet, its payload moves to the top of the fraction.
  //   Extended(0.1) is the double nearest to 0.1, not the extended one
  constexpr Extended(double value) {  // NOLINT: converts implicitly, as long double does
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const bool negative = (bits >> 63) != 0;
    const auto exponent = static_cast<unsigned>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (exponent == 0x7FF) {
      significand_ = kIntegerBit | (fraction != 0 ? kQuietBit | (fraction << 11) : 0);
      signAndExponent_ = Pack(negative, kMaxExponent);
    } else if (exponent == 0) {
      signAndExponent_ = Pack(negative, 0);
      if (fraction == 0) return;
      const int shift = std::countl_zero(fraction);
      significand_ = fraction << shift;
      signAndExponent_ = Pack(negative, static_cast<unsigned>(kBias - 1074 + 63 - shift));
    } else {
      significand_ = kIntegerBit | (fraction << 11);
      signAndExponent_ = Pack(negative, exponent - 1023 + kBias);
    }
  }

  // A long double is the 80-bit format only on x86: convert through
  // extended/x87.h there, never implicitly.
  Extended(long double) = delete;

  // The value with the given sign, biased exponent (its low 15 bits) and
  // significand (integer bit included), whatever the pattern.
  //   FromBits(false, 0x3FFF, 0x8000000000000000)  ==  1
  //   FromBits(true, 0, 0)                          ==  -0
  //   FromBits(false, 0x7FFF, 0x8000000000000000)  ==  +infinity
  //   FromBits(false, 0x3FFF, 0x4000000000000000)  ->  kUnsupported
  static constexpr Extended FromBits(bool negative, unsigned biasedExponent,
                                     std::uint64_t significand) {
    Extended x;
    x.significand_ = significand;
    x.signAndExponent_ = Pack(negative, biasedExponent & kMaxExponent);
    return x;
  }

  constexpr std::uint64_t Significand() const { return significand_; }
  constexpr unsigned BiasedExponent() const { return signAndExponent_ & kMaxExponent; }
  constexpr bool IsNegative() const { return (signAndExponent_ >> 15) != 0; }
  // Sign and exponent as the x87 stores them in bytes 8 and 9.
  constexpr std::uint16_t SignAndExponent() const { return signAndExponent_; }

  constexpr ExtendedKind Kind() const {
    const unsigned exponent = BiasedExponent();
    const bool integerBit = (significand_ & kIntegerBit) != 0;
    if (exponent == kMaxExponent) {
      if (!integerBit) return ExtendedKind::kUnsupported;
      if (significand_ == kIntegerBit) return ExtendedKind::kInfinity;
      return (significand_ & kQuietBit) != 0 ? ExtendedKind::kQuietNaN
                                             : ExtendedKind::kSignalingNaN;
    }
    if (exponent == 0) return significand_ == 0 ? ExtendedKind::kZero : ExtendedKind::kSubnormal;
    return integerBit ? ExtendedKind::kNormal : ExtendedKind::kUnsupported;
  }

  // The sign flipped, whatever the encoding (NaNs and unsupported ones too),
  // as the x87's FCHS does. Exact, never a fault.
  constexpr Extended operator-() const {
    Extended x = *this;
    x.signAndExponent_ ^= 0x8000;
    return x;
  }
  constexpr Extended operator+() const { return *this; }

  // The same ten bytes: tells -0 from +0 and one NaN from another.
  friend constexpr bool SameBits(Extended a, Extended b) {
    return a.significand_ == b.significand_ && a.signAndExponent_ == b.signAndExponent_;
  }

 private:
  static constexpr std::uint16_t Pack(bool negative, unsigned biasedExponent) {
    return static_cast<std::uint16_t>((negative ? 0x8000u : 0u) | biasedExponent);
  }

  std::uint64_t significand_ = 0;
  std::uint16_t signAndExponent_ = 0;
};

constexpr bool IsNaN(Extended x) {
  const ExtendedKind kind = x.Kind();
  return kind == ExtendedKind::kQuietNaN || kind == ExtendedKind::kSignalingNaN ||
         kind == ExtendedKind::kUnsupported;
}
constexpr bool IsInfinity(Extended x) { return x.Kind() == ExtendedKind::kInfinity; }
constexpr bool IsFinite(Extended x) {
  const ExtendedKind kind = x.Kind();
  return kind == ExtendedKind::kZero || kind == ExtendedKind::kSubnormal ||
         kind == ExtendedKind::kNormal;
}
constexpr Extended Abs(Extended x) { return x.IsNegative() ? -x : x; }

// Comparisons as the x87's FUCOMI makes them: a NaN (an unsupported encoding
// too) is unordered with everything, itself included; -0 equals +0; a
// pseudo-denormal equals the normal number of the same value.
//   Extended(-0.0) == Extended(0)                          true
//   NaN == NaN                                             false
//   (NaN <=> 1) == std::partial_ordering::unordered        true
//   FromBits(false, 0, 0x8000000000000000) == FromBits(false, 1, 0x8000000000000000)  true
namespace extended_detail {
// Finite values in the order of their magnitudes: the exponent (0 read as 1)
// above the significand.
struct MagnitudeKey {
  unsigned exponent;
  std::uint64_t significand;
  friend constexpr auto operator<=>(MagnitudeKey, MagnitudeKey) = default;
};
constexpr MagnitudeKey KeyOf(Extended x) {
  const unsigned exponent = x.BiasedExponent();
  return {exponent == 0 ? 1u : exponent, x.Significand()};
}
}  // namespace extended_detail

constexpr std::partial_ordering operator<=>(Extended a, Extended b) {
  if (IsNaN(a) || IsNaN(b)) return std::partial_ordering::unordered;
  const bool aZero = a.Kind() == ExtendedKind::kZero;
  const bool bZero = b.Kind() == ExtendedKind::kZero;
  if (aZero && bZero) return std::partial_ordering::equivalent;
  // Signs first (a zero counts as neither), then magnitudes.
  const int aSign = aZero ? 0 : (a.IsNegative() ? -1 : 1);
  const int bSign = bZero ? 0 : (b.IsNegative() ? -1 : 1);
  if (aSign != bSign) {
    return aSign < bSign ? std::partial_ordering::less : std::partial_ordering::greater;
  }
  const auto order = extended_detail::KeyOf(a) <=> extended_detail::KeyOf(b);
  if (order == 0) return std::partial_ordering::equivalent;
  return (order < 0) == (aSign > 0) ? std::partial_ordering::less : std::partial_ordering::greater;
}

constexpr bool operator==(Extended a, Extended b) { return (a <=> b) == 0; }

}  // namespace vantiro

// The format's figures, as std::numeric_limits<long double> gives them on x86.
template <>
class std::numeric_limits<vantiro::Extended> {
 public:
  using Extended = vantiro::Extended;
  static constexpr bool is_specialized = true;
  static constexpr bool is_signed = true;
  static constexpr bool is_integer = false;
  static constexpr bool is_exact = false;
  static constexpr bool has_infinity = true;
  static constexpr bool has_quiet_NaN = true;
  static constexpr bool has_signaling_NaN = true;
  static constexpr std::float_denorm_style has_denorm = std::denorm_present;
  static constexpr bool is_iec559 = true;
  static constexpr bool is_bounded = true;
  static constexpr std::float_round_style round_style = std::round_to_nearest;
  static constexpr int radix = 2;
  static constexpr int digits = 64;
  static constexpr int digits10 = 18;
  static constexpr int max_digits10 = 21;
  static constexpr int min_exponent = -16381;
  static constexpr int min_exponent10 = -4931;
  static constexpr int max_exponent = 16384;
  static constexpr int max_exponent10 = 4932;

  static constexpr Extended min() { return Extended::FromBits(false, 1, Extended::kIntegerBit); }
  static constexpr Extended max() { return Extended::FromBits(false, 0x7FFE, ~std::uint64_t{0}); }
  static constexpr Extended lowest() { return -max(); }
  static constexpr Extended epsilon() {
    return Extended::FromBits(false, 0x3FFF - 63, Extended::kIntegerBit);
  }
  static constexpr Extended round_error() {
    return Extended::FromBits(false, 0x3FFE, Extended::kIntegerBit);
  }
  static constexpr Extended infinity() {
    return Extended::FromBits(false, 0x7FFF, Extended::kIntegerBit);
  }
  static constexpr Extended quiet_NaN() {
    return Extended::FromBits(false, 0x7FFF, Extended::kIntegerBit | Extended::kQuietBit);
  }
  static constexpr Extended signaling_NaN() {
    return Extended::FromBits(false, 0x7FFF, Extended::kIntegerBit | (Extended::kQuietBit >> 1));
  }
  static constexpr Extended denorm_min() { return Extended::FromBits(false, 0, 1); }
};
