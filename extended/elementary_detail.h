// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The unrounded approximations behind extended/elementary.h, in N = 2
// (128-bit) or N = 4 (256-bit) words, with the bounds of their relative
// errors that the rounding relies on. Internal to extended/; the tests measure
// the errors against GNU MPFR.

#include <cstdint>

#include "extended/elementary_tables.h"
#include "extended/extended.h"
#include "extended/wide_float.h"
#include "extended/wide_integer.h"

namespace vantiro::elementary_detail {

// ln's reduction of a finite x > 0: x = 2^e m, m in [0.75, 1.5), and
// m r1 r2 = 1 + t exactly, with r1 and r2 the reciprocals of the two table
// steps (extended/elementary_tables.h); |t| < 2^-14.98.
struct LogReduction {
  std::int32_t e;
  const elementary_tables::LogStep* first;
  const elementary_tables::LogStep* second;
  bool tNegative;
  wide::U128 tMagnitude;  // |t| * 2^98, below 2^84
};
LogReduction ReduceForLogarithm(Extended x);

// exp's reduction of a finite x with |x| < 2^14: k = round(x * 2^16 / ln 2),
// so that x = k ln 2 / 2^16 + r with |r| < 2^-17.5.
std::int64_t ExponentialMultiple(Extended x);

// An approximation and the bound of its relative error:
// |value - exact| < |value| * 2^-errorBits.
struct Approximation {
  wide::Float<2> value;
  int errorBits;
};

// The first, fast pass: ln(x) (log10(x) when `common`) for finite x > 0
// other than 1, and e^x for finite x with 2^-67 <= |x| < 11400, summed in
// 128-bit fixed point with 112 bits after the point. The error is a few
// units of 2^-112 absolute, so errorBits is 109 plus the result's binary
// exponent for the logarithms (less than 66, too few to decide, for results
// below 2^-43), and 109 for exp. extended/elementary_fast.cpp works
// the bounds out.
Approximation FastLogarithm(Extended x, bool common);
Approximation FastExponential(Extended x);

// |approximation - exact| < |exact| * 2^-ErrorBits<N>.
template <int N>
inline constexpr int kErrorBits = N == 2 ? 110 : 238;

// ln(x), or log10(x) when `common`, for finite x > 0 other than 1.
template <int N>
wide::Float<N> Logarithm(Extended x, bool common);

// e^x for finite x with 2^-67 <= |x| < 11400.
template <int N>
wide::Float<N> Exponential(Extended x);

}  // namespace vantiro::elementary_detail
