// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A binary floating-point number of N 64-bit words for the elementary
// functions: sign, a 32-bit exponent and an N-word significand. Products and
// sums are cut off (truncated) after N words, so each operation errs by less
// than one unit in the last of them, a relative error below 2^(1 - 64N) for
// a product; the functions' error bounds are built from that. Nothing here
// rounds to nearest or knows infinities: only finite values pass through.
//
// Internal to extended/.

#include <array>
#include <bit>
#include <cstdint>
#include <optional>

#include "extended/arithmetic.h"
#include "extended/extended.h"
#include "extended/rounding.h"
#include "extended/wide_integer.h"
#include "extended/words.h"

namespace vantiro::wide {

// A constant of the tables: 256 bits, value words * 2^(exponent - 255)
// with the top bit of words[0] set; all words 0 for zero.
struct Constant {
  std::uint64_t words[4];
  std::int32_t exponent;
  bool negative;
};

template <int N>
struct Float {
  std::array<std::uint64_t, N> words{};  // words[0] first; its top bit set, or all 0 for zero
  std::int32_t exponent = 0;             // a non-zero value lies in [2^exponent, 2^(exponent+1))
  bool negative = false;

  bool IsZero() const { return words[0] == 0; }

  // The first N words of a table constant: truncated, below 2^(1 - 64N) off.
  static Float From(const Constant& c) {
    Float f;
    for (int i = 0; i < N; ++i) f.words[i] = c.words[i];
    f.exponent = c.exponent;
    f.negative = c.negative;
    return f;
  }

  // (-1)^negative * significand * 2^(exponent - 63), exactly.
  static Float From(bool negative, std::int32_t exponent, std::uint64_t significand) {
    Float f;
    if (significand == 0) return f;
    const int shift = std::countl_zero(significand);
    f.words[0] = significand << shift;
    f.exponent = exponent - shift;
    f.negative = negative;
    return f;
  }

  static Float From(std::int64_t n) {
    const bool negative = n < 0;
    const auto magnitude =
        negative ? std::uint64_t{0} - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
    return From(negative, 63, magnitude);
  }

  // (-1)^negative * m * 2^scale, exactly (N >= 2).
  static Float From(bool negative, U128 m, std::int32_t scale) {
    static_assert(N >= 2);
    Float f;
    if (m == U128{}) return f;
    const int shift = CountLeadingZeros(m);
    const U128 normal = ShiftLeft(m, shift);
    f.words[0] = normal.high;
    f.words[1] = normal.low;
    f.exponent = scale + 127 - shift;
    f.negative = negative;
    return f;
  }

  Float operator-() const {
    Float f = *this;
    f.negative = !f.negative;
    return f;
  }
};

namespace float_detail {

template <int N>
bool MagnitudeLess(const Float<N>& a, const Float<N>& b) {
  if (a.exponent != b.exponent) return a.exponent < b.exponent;
  for (int i = 0; i < N; ++i) {
    if (a.words[i] != b.words[i]) return a.words[i] < b.words[i];
  }
  return false;
}

}  // namespace float_detail

// a * b, cut off after N words.
template <int N>
Float<N> Multiply(const Float<N>& a, const Float<N>& b) {
  if (a.IsZero() || b.IsZero()) return {};
  const std::array<std::uint64_t, 2 * N> product = MultiplyWords<N>(a.words, b.words);
  auto word = [&](int k) { return LowFirstWord(product.data(), 2 * N, k); };
  Float<N> result;
  result.negative = a.negative != b.negative;
  result.exponent = a.exponent + b.exponent + 1;
  int shift = 0;
  if ((product[2 * N - 1] >> 63) == 0) {  // below 2: one bit to the left
    shift = 1;
    --result.exponent;
  }
  for (int i = 0; i < N; ++i) result.words[i] = BitsAt(word, 64 * (2 * N - 1 - i) - shift);
  return result;
}

// a + b: the smaller operand is aligned into N + 1 words, the sum cut off
// after N words.
template <int N>
Float<N> Add(const Float<N>& a, const Float<N>& b) {
  if (b.IsZero()) return a;
  if (a.IsZero()) return b;
  const bool swap = float_detail::MagnitudeLess(a, b);
  const Float<N>& large = swap ? b : a;
  const Float<N>& small = swap ? a : b;
  std::array<std::uint64_t, N + 1> x{};
  for (int i = 0; i < N; ++i) x[i] = large.words[i];
  std::array<std::uint64_t, N + 1> y{};
  const std::int64_t gap = std::int64_t{large.exponent} - small.exponent;
  if (gap < 64 * (N + 1)) ShiftRightInto<N, N + 1>(small.words, static_cast<int>(gap), y);

  Float<N> result;
  result.negative = large.negative;
  result.exponent = large.exponent;
  if (large.negative == small.negative) {
    if (AddWords<N + 1>(x, y) != 0) {  // the carry becomes the new top bit
      std::array<std::uint64_t, N + 1> shifted{};
      ShiftRightInto<N + 1, N + 1>(x, 1, shifted);
      x = shifted;
      x[0] |= std::uint64_t{1} << 63;
      ++result.exponent;
    }
  } else {
    SubtractWords<N + 1>(x, y);  // no borrow: x is the larger magnitude
    int shift = 0;
    int first = 0;
    while (first <= N && x[first] == 0) ++first;
    if (first > N) return {};
    shift = 64 * first + std::countl_zero(x[first]);
    std::array<std::uint64_t, N + 1> shifted{};
    ShiftLeftInto<N + 1, N + 1>(x, shift, shifted);
    x = shifted;
    result.exponent -= shift;
  }
  for (int i = 0; i < N; ++i) result.words[i] = x[i];
  return result;
}

template <int N>
Float<N> Subtract(const Float<N>& a, const Float<N>& b) {
  return Add(a, -b);
}

// A fixed-point number for the polynomials: sign and an N-word magnitude
// with 64N - 2 bits after the point, so below 4 in magnitude. Products are
// cut off after those bits, erring by less than 2^(2 - 64N) each; sums are
// exact.
template <int N>
struct Fixed {
  std::array<std::uint64_t, N> words{};  // words[0] first
  bool negative = false;
};

// A table constant of the same form with 4 words (254 bits after the
// point); its first N words are the constant cut off at 64N - 2 bits.
struct FixedConstant {
  std::uint64_t words[4];
  bool negative;
};

template <int N>
Fixed<N> FixedFrom(const FixedConstant& c) {
  Fixed<N> f;
  for (int i = 0; i < N; ++i) f.words[i] = c.words[i];
  f.negative = c.negative;
  return f;
}

// (-1)^negative * m * 2^scale, exactly: scale >= 2 - 64N, and m * 2^scale
// below 4 (N >= 2).
template <int N>
Fixed<N> FixedFrom(bool negative, U128 m, int scale) {
  static_assert(N >= 2);
  Fixed<N> f;
  f.negative = negative;
  const int shift = 64 * N - 2 + scale;  // the position of m's last bit
  std::array<std::uint64_t, N> low{};    // m in the last two words
  low[N - 2] = m.high;
  low[N - 1] = m.low;
  ShiftLeftInto<N, N>(low, shift, f.words);
  return f;
}

// A Float below 4 in magnitude as Fixed, cut off after 64N - 2 bits.
template <int N>
Fixed<N> FixedFrom(const Float<N>& x) {
  Fixed<N> f;
  f.negative = x.negative;
  if (x.IsZero()) return f;
  // x = M 2^(e - 64N + 1), so the fixed magnitude is M 2^(e - 1) = M >> (1 - e).
  const int shift = 1 - x.exponent;
  if (shift >= 64 * N) return f;
  ShiftRightInto<N, N>(x.words, shift, f.words);
  return f;
}

template <int N>
Float<N> ToFloat(const Fixed<N>& f) {
  Float<N> x;
  int first = 0;
  while (first < N && f.words[first] == 0) ++first;
  if (first == N) return x;
  const int shift = 64 * first + std::countl_zero(f.words[first]);
  ShiftLeftInto<N, N>(f.words, shift, x.words);
  x.exponent = 1 - shift;
  x.negative = f.negative;
  return x;
}

// a * b, cut off after 64N - 2 bits; |a * b| must stay below 4.
template <int N>
Fixed<N> Multiply(const Fixed<N>& a, const Fixed<N>& b) {
  const std::array<std::uint64_t, 2 * N> product =
      MultiplyWords<N>(a.words, b.words);  // least significant first
  auto word = [&](int k) { return LowFirstWord(product.data(), 2 * N, k); };
  // The product has 128N - 4 bits after the point: drop 64N - 2 of them.
  Fixed<N> result;
  result.negative = a.negative != b.negative;
  for (int i = 0; i < N; ++i) result.words[i] = BitsAt(word, 64 * (2 * N - 1 - i) - 2);
  return result;
}

// a + b, exactly.
template <int N>
Fixed<N> Add(const Fixed<N>& a, const Fixed<N>& b) {
  if (a.negative == b.negative) {
    Fixed<N> result = a;
    AddWords<N>(result.words, b.words);  // no carry: the sum stays below 4
    return result;
  }
  const bool aLarger = a.words >= b.words;  // lexicographic: the larger magnitude
  Fixed<N> result = aLarger ? a : b;
  SubtractWords<N>(result.words, (aLarger ? b : a).words);
  return result;
}

// y rounded to the nearest extended value if that is sure to be the
// rounding of every number within |y| * 2^-errorBits of y, nothing
// otherwise (Ziv's test). y may lie in the subnormal range or beyond the
// largest finite value (kOverflow). y must not be zero; 66 < errorBits < 64N.
template <int N>
std::optional<ExtendedResult> RoundIfSafe(const Float<N>& y, int errorBits) {
  static_assert(N >= 2);
  const std::int64_t biased = std::int64_t{y.exponent} + Extended::kBias;
  // Number of the significand's bits that the result keeps: 64 for a normal
  // result, fewer for a subnormal one.
  const std::int64_t kept = biased >= 1 ? 64 : 63 + biased;
  if (kept < -1) return ExtendedResult{Extended::FromBits(y.negative, 0, 0)};
  if (biased < Extended::kMaxExponent) {
    // The 64 bits from the round bit on (bit offset `kept` from the top).
    const int offset = static_cast<int>(kept);
    auto word = [&](int i) { return HighFirstWord(y.words.data(), N, i); };
    const std::uint64_t window = BitsAt(word, 64 * (N - 1) - offset);
    // The error in units of the window's last bit, plus what lies below it.
    const int errorShift = offset + 64 - errorBits;
    const std::uint64_t margin = (errorShift >= 0 ? std::uint64_t{1} << errorShift : 0) + 2;
    constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
    const std::uint64_t distance = window >= kHalf ? window - kHalf : kHalf - window;
    if (distance <= margin) return std::nullopt;
  }
  bool sticky = false;
  for (int i = 2; i < N; ++i) sticky = sticky || y.words[i] != 0;
  return extended_detail::RoundToExtended(y.negative, y.exponent, U128{y.words[0], y.words[1]},
                                          sticky);
}

}  // namespace vantiro::wide
