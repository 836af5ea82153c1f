// SPDX-License-Identifier: GPL-3.0-or-later
#include "extended/arithmetic.h"

#include <utility>

#include "extended/rounding.h"
#include "extended/wide_integer.h"

namespace vantiro {
namespace {

using extended_detail::DefaultNaN;
using extended_detail::IsTrueNaN;
using extended_detail::IsUnsupported;
using extended_detail::PropagateNaN;
using extended_detail::Quieted;
using extended_detail::RoundToExtended;
using extended_detail::Unpack;
using extended_detail::Unpacked;

constexpr Extended Infinity(bool negative) {
  return Extended::FromBits(negative, Extended::kMaxExponent, Extended::kIntegerBit);
}

constexpr Extended Zero(bool negative) { return Extended::FromBits(negative, 0, 0); }

constexpr ExtendedResult kInvalid{DefaultNaN(), ArithmeticFault::kInvalidOp};

// The result of an operation with a NaN or unsupported operand, which no
// arithmetic rule looks at further: true and `result` set, or false.
bool NaNOperand(Extended a, Extended b, ExtendedResult& result) {
  if (IsUnsupported(a) || IsUnsupported(b)) {
    result = {DefaultNaN()};
    return true;
  }
  if (IsTrueNaN(a) || IsTrueNaN(b)) {
    result = {PropagateNaN(a, b)};
    return true;
  }
  return false;
}

// A finite non-zero operand as the arithmetic stores it: pseudo-denormals
// become the normal numbers they stand for.
ExtendedResult Canonical(Extended x) {
  const Unpacked u = Unpack(x);
  return RoundToExtended(u.negative, u.exponent, u.significand);
}

// a + b for finite non-zero operands. The smaller one is shifted into a
// 128-bit window below the larger one's 64 bits; whatever falls out of the
// window only counts as a sticky bit, which for a subtraction is taken off
// as one unit of the window's last place ("jamming"). The result keeps at
// least 62 exact bits below its 64 kept ones, so it rounds as the exact sum.
ExtendedResult AddFinite(Unpacked a, Unpacked b) {
  if (a.exponent < b.exponent || (a.exponent == b.exponent && a.significand < b.significand)) {
    std::swap(a, b);
  }
  const std::int64_t gap = std::int64_t{a.exponent} - b.exponent;
  const wide::U128 large{a.significand, 0};
  wide::U128 small{b.significand, 0};
  bool sticky = false;
  if (gap >= 128) {
    small = {};
    sticky = true;
  } else if (gap > 0) {
    const wide::U128 shifted = wide::ShiftRight(small, static_cast<int>(gap));
    sticky = wide::ShiftLeft(shifted, static_cast<int>(gap)) != small;
    small = shifted;
  }
  if (a.negative == b.negative) {
    wide::U128 sum = wide::Add(large, small);
    std::int64_t exponent = a.exponent;
    if (wide::Less(sum, large)) {  // carry out of bit 127
      sticky = sticky || (sum.low & 1) != 0;
      sum = wide::ShiftRight(sum, 1);
      sum.high |= Extended::kIntegerBit;
      ++exponent;
    }
    return RoundToExtended(a.negative, exponent, sum, sticky);
  }
  wide::U128 difference = wide::Subtract(large, small);
  if (sticky) difference = wide::Subtract(difference, wide::U128{0, 1});
  if (difference == wide::U128{}) return {Zero(false)};  // x - x is +0
  const int shift = wide::CountLeadingZeros(difference);
  return RoundToExtended(a.negative, std::int64_t{a.exponent} - shift,
                         wide::ShiftLeft(difference, shift), sticky);
}

ExtendedResult MultiplyFinite(Unpacked a, Unpacked b) {
  wide::U128 product = wide::Multiply(a.significand, b.significand);
  std::int64_t exponent = std::int64_t{a.exponent} + b.exponent;
  if ((product.high & Extended::kIntegerBit) != 0) {
    ++exponent;
  } else {
    product = wide::ShiftLeft(product, 1);
  }
  return RoundToExtended(a.negative != b.negative, exponent, product, false);
}

// Long division of the significands: 64 or 65 quotient bits, then one more
// bit and a sticky bit from the remainder.
ExtendedResult DivideFinite(Unpacked a, Unpacked b) {
  const bool negative = a.negative != b.negative;
  const std::int64_t exponent = std::int64_t{a.exponent} - b.exponent;
  const std::uint64_t divisor = b.significand;
  if (a.significand >= divisor) {
    // Quotient 1.q: 65 bits, the last of them the round bit.
    const wide::Division d = wide::Divide(a.significand - divisor, 0, divisor);
    const wide::U128 m{Extended::kIntegerBit | (d.quotient >> 1), d.quotient << 63};
    return RoundToExtended(negative, exponent, m, d.remainder != 0);
  }
  const wide::Division d = wide::Divide(a.significand, 0, divisor);
  // The next bit is 1 when twice the remainder reaches the divisor.
  const std::uint64_t complement = divisor - d.remainder;
  const bool roundBit = d.remainder >= complement;
  const bool rest = d.remainder != 0 && d.remainder != complement;
  const wide::U128 m{d.quotient, (roundBit ? Extended::kIntegerBit : 0) | (rest ? 1u : 0u)};
  return RoundToExtended(negative, exponent - 1, m, false);
}

}  // namespace

ExtendedResult Sum(Extended a, Extended b) {
  ExtendedResult result;
  if (NaNOperand(a, b, result)) return result;
  const ExtendedKind ka = a.Kind();
  const ExtendedKind kb = b.Kind();
  if (ka == ExtendedKind::kInfinity || kb == ExtendedKind::kInfinity) {
    if (ka == kb && a.IsNegative() != b.IsNegative()) return kInvalid;
    return {ka == ExtendedKind::kInfinity ? a : b};
  }
  if (ka == ExtendedKind::kZero && kb == ExtendedKind::kZero) {
    return {Zero(a.IsNegative() && b.IsNegative())};
  }
  if (ka == ExtendedKind::kZero) return Canonical(b);
  if (kb == ExtendedKind::kZero) return Canonical(a);
  return AddFinite(Unpack(a), Unpack(b));
}

ExtendedResult Difference(Extended a, Extended b) {
  ExtendedResult result;
  if (NaNOperand(a, b, result)) return result;
  return Sum(a, -b);
}

ExtendedResult Product(Extended a, Extended b) {
  ExtendedResult result;
  if (NaNOperand(a, b, result)) return result;
  const ExtendedKind ka = a.Kind();
  const ExtendedKind kb = b.Kind();
  const bool negative = a.IsNegative() != b.IsNegative();
  if (ka == ExtendedKind::kInfinity || kb == ExtendedKind::kInfinity) {
    if (ka == ExtendedKind::kZero || kb == ExtendedKind::kZero) return kInvalid;
    return {Infinity(negative)};
  }
  if (ka == ExtendedKind::kZero || kb == ExtendedKind::kZero) return {Zero(negative)};
  return MultiplyFinite(Unpack(a), Unpack(b));
}

ExtendedResult Quotient(Extended a, Extended b) {
  ExtendedResult result;
  if (NaNOperand(a, b, result)) return result;
  const ExtendedKind ka = a.Kind();
  const ExtendedKind kb = b.Kind();
  const bool negative = a.IsNegative() != b.IsNegative();
  if (ka == ExtendedKind::kInfinity) {
    if (kb == ExtendedKind::kInfinity) return kInvalid;
    return {Infinity(negative)};
  }
  if (kb == ExtendedKind::kInfinity) return {Zero(negative)};
  if (kb == ExtendedKind::kZero) {
    if (ka == ExtendedKind::kZero) return kInvalid;
    return {Infinity(negative), ArithmeticFault::kZeroDivide};
  }
  if (ka == ExtendedKind::kZero) return {Zero(negative)};
  return DivideFinite(Unpack(a), Unpack(b));
}

ExtendedResult TimesPowerOfTwo(Extended x, std::int32_t n) {
  switch (x.Kind()) {
    case ExtendedKind::kUnsupported:
      return {DefaultNaN()};
    case ExtendedKind::kQuietNaN:
    case ExtendedKind::kSignalingNaN:
      return {Quieted(x)};
    case ExtendedKind::kZero:
    case ExtendedKind::kInfinity:
      return {x};
    case ExtendedKind::kSubnormal:
    case ExtendedKind::kNormal:
      break;
  }
  const Unpacked u = Unpack(x);
  return RoundToExtended(u.negative, std::int64_t{u.exponent} + n, u.significand);
}

}  // namespace vantiro
