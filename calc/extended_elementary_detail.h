// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The unrounded approximations behind calc/extended_elementary.h, in N = 2
// (128-bit) or N = 4 (256-bit) words, with the bounds of their relative
// errors that the rounding relies on. Internal to calc/; the tests measure
// the errors against GNU MPFR.

#include "calc/extended.h"
#include "calc/wide_float.h"

namespace vantiro::elementary_detail {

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
