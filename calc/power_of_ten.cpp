// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/power_of_ten.h"

#include <cstdlib>

namespace vantiro {

// The compiler rounds each literal to the nearest extended value.
const std::array<Real, 32> kTenPowersLow = {
    1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,  1e10L,
    1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L, 1e20L, 1e21L,
    1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L, 1e28L, 1e29L, 1e30L, 1e31L,
};

const std::array<Real, 16> kTenPowersMid = {
    1e0L,   1e32L,  1e64L,  1e96L,  1e128L, 1e160L, 1e192L, 1e224L,
    1e256L, 1e288L, 1e320L, 1e352L, 1e384L, 1e416L, 1e448L, 1e480L,
};

const std::array<Real, 10> kTenPowersHigh = {
    1e0L, 1e512L, 1e1024L, 1e1536L, 1e2048L, 1e2560L, 1e3072L, 1e3584L, 1e4096L, 1e4608L,
};

namespace {

constexpr std::int32_t kBeyondRange = 5120;

template <typename Multiply, typename Divide>
Real Scale(Real x, std::int32_t n, Multiply multiply, Divide divide) {
  if (n == 0) return x;
  if (n >= kBeyondRange) return __builtin_infl();
  if (n <= -kBeyondRange) return 0.0L;
  const std::int32_t a = std::abs(n);
  auto step = [&](Real factor) { x = n > 0 ? multiply(x, factor) : divide(x, factor); };
  step(kTenPowersLow[a % 32]);
  if ((a / 32) % 16 != 0) step(kTenPowersMid[(a / 32) % 16]);
  if (a / 512 != 0) step(kTenPowersHigh[a / 512]);
  return x;
}

}  // namespace

Real ScaleByPowerOfTen(Real x, std::int32_t n) { return Scale(x, n, Mul, Div); }

Real ScaleByPowerOfTenQuiet(Real x, std::int32_t n) {
  return Scale(
      x, n, [](Real a, Real b) { return a * b; }, [](Real a, Real b) { return a / b; });
}

}  // namespace vantiro
