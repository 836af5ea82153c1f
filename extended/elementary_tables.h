// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The constants of ln, log10 and exp, each the 256-bit number nearest to
// its exact value. extended/elementary_tables.cpp is written by
// tests/extended/make_elementary_tables.cpp (with GNU MPFR), which the tests
// also run to check that file. Internal to extended/.

#include <cstdint>

#include "extended/wide_float.h"

namespace vantiro::elementary_tables {

// ln 2 and log10(e) = 1 / ln 10.
extern const wide::Constant kLn2;
extern const wide::Constant kLog10OfE;

// 2^16 / ln 2 * 2^46, rounded to a whole number: k = x * 2^16 / ln 2 in
// fixed point, for the reduction of exp.
extern const std::uint64_t kScaledInverseLn2;

// The steps of ln's reduction. m in [0.75, 1.5) is multiplied by the
// reciprocal of the first table at i = floor(128 m) - 96, giving 1 + t1 with
// |t1| < 2^-7, then by the reciprocal of the second table at
// j = round(2^14 t1) + 128, giving 1 + t2 with |t2| < 2^-14.98. The first
// reciprocals are r1 = reciprocal / 2^10 (1 for i + 96 = 127 and 128), the
// second r2 = reciprocal / 2^24; minusLn is -ln(r).
struct LogStep {
  std::uint32_t reciprocal;
  wide::Constant minusLn;
};
extern const LogStep kLogFirst[96];
extern const LogStep kLogSecond[257];

// 2^(j / 256) and 2^(j / 65536), j = 0 to 255.
extern const wide::Constant kTwoToJOver256[256];
extern const wide::Constant kTwoToJOver65536[256];

// The series' coefficients in fixed point: ln(1 + t) = t * sum of
// (-1)^k t^k / (k + 1), k = 0 to 16, and e^r = sum of r^k / k!, k = 0 to 12.
extern const wide::FixedConstant kLog1pCoefficients[17];
extern const wide::FixedConstant kExpCoefficients[13];

}  // namespace vantiro::elementary_tables
