// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Scaling by powers of ten, shared by the four number-text conversions.
//
// ScaleByPowerOfTen(x, n) is x * 10^n, computed with at most three rounded
// extended operations taken from three tables of the extended values nearest
// to their powers of ten:
//
//   kTenPowersLow[i]  = 10^i        i = 0..31
//   kTenPowersMid[k]  = 10^(32k)    k = 1..15   (index 0 unused)
//   kTenPowersHigh[m] = 10^(512m)   m = 1..9    (index 0 unused)
//
// With a = |n|, x is multiplied (n > 0) or divided (n < 0) by
// kTenPowersLow[a % 32], then by kTenPowersMid[(a / 32) % 16] if that index is
// not 0, then by kTenPowersHigh[a / 512] if that index is not 0, each step
// rounded on its own, in this order.
//
// Odd cases:
//   ScaleByPowerOfTen(x, 0)     == x
//   ScaleByPowerOfTen(x, 5120)  == +inf for every x, no fault
//   ScaleByPowerOfTen(x, -5120) == +0 for every x
//   ScaleByPowerOfTen(1, 4933)  raises EOverflow (a step leaves the range)
//   ScaleByPowerOfTen(1, -4960) == 0, no fault (underflow is silent)

#include <array>
#include <cstdint>

#include "calc/arithmetic.h"

namespace vantiro {

extern const std::array<Real, 32> kTenPowersLow;
extern const std::array<Real, 16> kTenPowersMid;
extern const std::array<Real, 10> kTenPowersHigh;

// Raises EOverflow when a step leaves the extended range.
Real ScaleByPowerOfTen(Real x, std::int32_t n);

// The same steps with every fault suppressed: an overflowing step gives an
// infinity, which the caller must look for. StrictToReal uses this.
Real ScaleByPowerOfTenQuiet(Real x, std::int32_t n);

}  // namespace vantiro
