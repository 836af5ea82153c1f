// SPDX-License-Identifier: GPL-3.0-or-later
#include "extended/elementary.h"

#include "extended/elementary_detail.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <type_traits>

#include "extended/elementary_tables.h"
#include "extended/rounding.h"
#include "extended/wide_float.h"
#include "extended/wide_integer.h"

namespace vantiro {
namespace elementary_detail {
namespace {

namespace tables = elementary_tables;
using extended_detail::Unpack;
using extended_detail::Unpacked;
using wide::Float;
using wide::U128;

// The degrees of the polynomials that reach the error bounds kErrorBits of
// the working precisions (N words), as the error budgets below work out.
template <int N>
struct Precision;
template <>
struct Precision<2> {
  static constexpr int kLog1pDegree = 9;  // |t|^9 / 10 < 2^-137 for |t| < 2^-14.98
  static constexpr int kExpDegree = 6;    // |r|^7 / 7! < 2^-135 for |r| < 2^-17.5
};
template <>
struct Precision<4> {
  static constexpr int kLog1pDegree = 17;  // |t|^17 / 18 < 2^-258
  static constexpr int kExpDegree = 12;    // |r|^13 / 13! < 2^-260
};

}  // namespace

// ln(x) for finite x > 0, x != 1 (or log10(x) when `common`), in N words.
//
// x = 2^e m with m in [0.75, 1.5); m r1 r2 = 1 + t2 exactly in integers,
// with short table reciprocals r1 and r2 (extended/elementary_tables.h);
// then ln x = e ln 2 - ln r1 - ln r2 + ln(1 + t2), the last by its series.
//
// Error budget, in units of u = 2^(1 - 64N): a table constant cut to N
// words errs by less than u of itself, a Float product or sum by u of its
// result, a fixed-point product by 2u (absolute), a fixed-point coefficient
// by u. The series' sum lies near 1, so its d - 1 steps err by 3(d - 1) u,
// with t exact; times t, below 3d u of itself; its truncation adds less
// than 2^-137 resp. 2^-258. e ln 2 errs by 2u of itself, each of the three
// sums by u of its result. Where the result is much smaller than a term,
// that term's error grows relative to it: worst when e = 0, r1 = 1 and
// r2 != 1, where |ln r2| <= 2^-7 and |ln m| >= 2^-15.01, a factor of 2^8.01.
// In all below 2^9 u; log10's product with log10(e) adds 2u: below 2^-117.9
// for N = 2 and 2^-245.9 for N = 4, held here as 2^-110 and 2^-238.
LogReduction ReduceForLogarithm(Extended x) {
  const Unpacked u = Unpack(x);
  std::int32_t e = u.exponent;
  // F = m * 2^64, m in [0.75, 1.5).
  U128 f;
  if (u.significand >= 0xC000000000000000) {
    ++e;
    f = U128{0, u.significand};
  } else {
    f = U128{u.significand >> 63, u.significand << 1};
  }
  const int i = static_cast<int>((f.high << 7) | (f.low >> 57));
  const tables::LogStep& first = tables::kLogFirst[i - 96];
  // P1 = m r1 * 2^74, below 2^76.
  const U128 lowProduct = wide::Multiply(f.low, first.reciprocal);
  const U128 p1{lowProduct.high + f.high * first.reciprocal, lowProduct.low};
  // j = round(2^14 t1) = round((P1 - 2^74) / 2^60), in [-128, 128].
  const std::int64_t j =
      static_cast<std::int64_t>(
          wide::ShiftRight(wide::Add(p1, U128{0, std::uint64_t{1} << 59}), 60).low) -
      (std::int64_t{1} << 14);
  const tables::LogStep& second = tables::kLogSecond[j + 128];
  // P2 = (1 + t1) r2 * 2^98, below 2^101; t2 * 2^98 = P2 - 2^98.
  const U128 p2low = wide::Multiply(p1.low, second.reciprocal);
  const U128 p2{p2low.high + p1.high * second.reciprocal, p2low.low};
  const U128 one98{std::uint64_t{1} << 34, 0};
  const bool tNegative = wide::Less(p2, one98);
  const U128 tMagnitude = tNegative ? wide::Subtract(one98, p2) : wide::Subtract(p2, one98);

  return {e, &first, &second, tNegative, tMagnitude};
}

template <int N>
Float<N> Logarithm(Extended x, bool common) {
  const LogReduction reduced = ReduceForLogarithm(x);
  const bool tNegative = reduced.tNegative;
  const U128 tMagnitude = reduced.tMagnitude;

  // ln(1 + t) = t * (1 - t/2 + t^2/3 - ...), the sum in fixed point (it lies
  // within 2^-15.9 of 1) by Horner's rule.
  constexpr int kDegree = Precision<N>::kLog1pDegree;
  const wide::Fixed<N> t = wide::FixedFrom<N>(tNegative, tMagnitude, -98);
  wide::Fixed<N> sum = wide::FixedFrom<N>(tables::kLog1pCoefficients[kDegree - 1]);
  for (int k = kDegree - 2; k >= 0; --k) {
    sum = wide::Add(wide::Multiply(sum, t), wide::FixedFrom<N>(tables::kLog1pCoefficients[k]));
  }
  const Float<N> series =
      wide::Multiply(Float<N>::From(tNegative, tMagnitude, -98), wide::ToFloat(sum));

  Float<N> result =
      wide::Multiply(Float<N>::From(std::int64_t{reduced.e}), Float<N>::From(tables::kLn2));
  result = wide::Add(result, Float<N>::From(reduced.first->minusLn));
  result = wide::Add(result, Float<N>::From(reduced.second->minusLn));
  result = wide::Add(result, series);
  if (common) result = wide::Multiply(result, Float<N>::From(tables::kLog10OfE));
  return result;
}

// e^x for finite x with 2^-67 <= |x| < 11400, in N words.
//
// k = round(x * 2^16 / ln 2), x = k ln2 / 2^16 + r with |r| < 2^-17.5, and
// e^x = 2^(k >> 16) * 2^(((k >> 8) & 255) / 256) * 2^((k & 255) / 65536) * e^r.
//
// Error budget, in the units u above: k ln 2 / 2^16 errs by 2u of itself,
// at most 11400 * 2u < 2^14.5 u, which r carries over as an absolute error
// and e^r as a relative one; r cut to fixed point 2u; the series' d steps
// 3d u, its truncation below 2^-135 resp. 2^-260; the two table values and
// the two products 4u. In all below 2^14.51 u: 2^-112.49 for N = 2 and
// 2^-240.49 for N = 4, held as 2^-110 and 2^-238.
std::int64_t ExponentialMultiple(Extended x) {
  const Unpacked u = Unpack(x);
  // k from x * 2^16 / ln 2 = significand * kScaledInverseLn2 * 2^(e - 109).
  const U128 product = wide::Multiply(u.significand, tables::kScaledInverseLn2);
  const int shift = 109 - u.exponent;  // 96 or more, as |x| < 2^14
  std::int64_t k = 0;                  // from a shift of 128 on, x * 2^16 / ln 2 is below 1/2
  if (shift < 128) {
    const U128 rounded = wide::Add(product, wide::ShiftLeft(U128{0, 1}, shift - 1));
    k = static_cast<std::int64_t>(wide::ShiftRight(rounded, shift).low);
  }
  return u.negative ? -k : k;
}

template <int N>
Float<N> Exponential(Extended x) {
  const Unpacked u = Unpack(x);
  const std::int64_t k = ExponentialMultiple(x);

  Float<N> ln2Part = Float<N>::From(tables::kLn2);
  ln2Part.exponent -= 16;
  const Float<N> r = wide::Subtract(Float<N>::From(u.negative, u.exponent, u.significand),
                                    wide::Multiply(Float<N>::From(k), ln2Part));

  // e^r = 1 + r + r^2/2 + ..., in fixed point (it lies within 2^-17.4 of 1)
  // by Horner's rule.
  constexpr int kDegree = Precision<N>::kExpDegree;
  const wide::Fixed<N> fixedR = wide::FixedFrom(r);
  wide::Fixed<N> sum = wide::FixedFrom<N>(tables::kExpCoefficients[kDegree]);
  for (int d = kDegree - 1; d >= 0; --d) {
    sum = wide::Add(wide::Multiply(sum, fixedR), wide::FixedFrom<N>(tables::kExpCoefficients[d]));
  }
  const Float<N> series = wide::ToFloat(sum);
  const Float<N> power = wide::Multiply(Float<N>::From(tables::kTwoToJOver256[(k >> 8) & 255]),
                                        Float<N>::From(tables::kTwoToJOver65536[k & 255]));
  Float<N> result = wide::Multiply(power, series);
  result.exponent += static_cast<std::int32_t>(k >> 16);  // floor: an arithmetic shift
  return result;
}

template wide::Float<2> Logarithm<2>(Extended, bool);
template wide::Float<4> Logarithm<4>(Extended, bool);
template wide::Float<2> Exponential<2>(Extended);
template wide::Float<4> Exponential<4>(Extended);

}  // namespace elementary_detail

namespace {

using elementary_detail::kErrorBits;
using extended_detail::DefaultNaN;
using extended_detail::Unpack;
using wide::Float;
using wide::U128;

// The result rounded from the fast pass where it decides, else from 128
// bits, or from 256 bits where 128 cannot decide; at 256 bits the rounding
// is taken as it comes.
template <typename Approximate>
ExtendedResult Rounded(const elementary_detail::Approximation& first, Approximate approximate) {
  if (first.errorBits > 66) {
    if (const std::optional<ExtendedResult> r = wide::RoundIfSafe(first.value, first.errorBits)) {
      return *r;
    }
  }
  const Float<2> fast = approximate(std::integral_constant<int, 2>{});
  if (const std::optional<ExtendedResult> r = wide::RoundIfSafe(fast, kErrorBits<2>)) {
    return *r;
  }
  const Float<4> slow = approximate(std::integral_constant<int, 4>{});
  if (const std::optional<ExtendedResult> r = wide::RoundIfSafe(slow, kErrorBits<4>)) {
    return *r;
  }
  return extended_detail::RoundToExtended(slow.negative, slow.exponent,
                                          U128{slow.words[0], slow.words[1]},
                                          slow.words[2] != 0 || slow.words[3] != 0);
}

ExtendedResult LogarithmOf(Extended x, bool common) {
  switch (x.Kind()) {
    case ExtendedKind::kUnsupported:
    case ExtendedKind::kQuietNaN:
    case ExtendedKind::kSignalingNaN:
      return {x};
    case ExtendedKind::kZero:
      return {-std::numeric_limits<Extended>::infinity(), ArithmeticFault::kZeroDivide};
    case ExtendedKind::kInfinity:
    case ExtendedKind::kSubnormal:
    case ExtendedKind::kNormal:
      break;
  }
  if (x.IsNegative()) return {DefaultNaN(), ArithmeticFault::kInvalidOp};
  if (x.Kind() == ExtendedKind::kInfinity) return {x};
  if (x == 1) return {Extended()};
  return Rounded(elementary_detail::FastLogarithm(x, common), [&](auto words) {
    return elementary_detail::Logarithm<decltype(words)::value>(x, common);
  });
}

}  // namespace

ExtendedResult NaturalLogarithm(Extended x) { return LogarithmOf(x, false); }

ExtendedResult CommonLogarithm(Extended x) { return LogarithmOf(x, true); }

ExtendedResult Exponential(Extended x) {
  switch (x.Kind()) {
    case ExtendedKind::kUnsupported:
    case ExtendedKind::kQuietNaN:
    case ExtendedKind::kSignalingNaN:
      return {x};
    case ExtendedKind::kInfinity:
      return {DefaultNaN(), ArithmeticFault::kInvalidOp};
    case ExtendedKind::kZero:
      return {Extended(1)};
    case ExtendedKind::kSubnormal:
    case ExtendedKind::kNormal:
      break;
  }
  // Below 2^-66 in magnitude e^x lies within a quarter ulp of 1.
  if (Unpack(x).exponent < -66) return {Extended(1)};
  if (x >= 11357) return {std::numeric_limits<Extended>::infinity(), ArithmeticFault::kOverflow};
  if (x <= -11400) return {Extended()};
  return Rounded(elementary_detail::FastExponential(x), [&](auto words) {
    return elementary_detail::Exponential<decltype(words)::value>(x);
  });
}

}  // namespace vantiro
