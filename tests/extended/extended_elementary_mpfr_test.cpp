// SPDX-License-Identifier: GPL-3.0-or-later
// ln, log10 and exp against GNU MPFR: each result must be MPFR's correctly
// rounded one (precision 64, the extended exponent range, subnormalised),
// and each approximation, of the fast pass (112-bit fixed point) and of
// 128 and 256 bits, must stay within the error bound its rounding relies on.
//
// The arguments come from generators over classes (the whole range, typical
// values, near 1, subnormals, near the overflow and underflow borders,
// powers of ten, the reduction tables' borders, the cases next to
// midpoints), weighted and drawn from a fixed seed. The environment sets
// how many per function and the seed for longer runs:
//
//   VANTIRO_MPFR_ARGUMENTS=100000000 VANTIRO_MPFR_SEED=7 extended_elementary_mpfr_test
//
// Each function reports its count, differences, largest error in ulps (of
// the result's own exponent), the largest relative errors of its
// approximations (the fast pass's as the margin left below its own bound,
// which differs from argument to argument) and how many the fast pass
// decided.

// Before mpfr.h, which then declares its intmax_t functions.
#include <cstdint>

#include <gmp.h>
#include <gtest/gtest.h>
#include <mpfr.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "extended/arithmetic.h"
#include "extended/elementary.h"
#include "extended/elementary_detail.h"
#include "extended/extended.h"
#include "extended/wide_float.h"
#include "tests/extended/extended_test_support.h"

namespace vantiro {
namespace {

using testing::kTop;

std::uint64_t EnvironmentNumber(const char* name, std::uint64_t fallback) {
  const char* text = std::getenv(name);
  return text != nullptr && *text != '\0' ? std::strtoull(text, nullptr, 10) : fallback;
}

const std::uint64_t kArguments = EnvironmentNumber("VANTIRO_MPFR_ARGUMENTS", 1000000);
const std::uint64_t kSeed = EnvironmentNumber("VANTIRO_MPFR_SEED", 20240617);

// An MPFR number of its own precision, freed at the end of its scope.
class Number {
 public:
  explicit Number(mpfr_prec_t precision) { mpfr_init2(value_, precision); }
  ~Number() { mpfr_clear(value_); }
  Number(const Number&) = delete;
  Number& operator=(const Number&) = delete;
  mpfr_ptr get() { return value_; }

 private:
  mpfr_t value_;
};

// x exactly, for finite x.
void SetExtended(mpfr_ptr target, Extended x) {
  const unsigned biased = x.BiasedExponent();
  const long scale = static_cast<long>(biased == 0 ? 1 : biased) - Extended::kBias - 63;
  mpfr_set_uj_2exp(target, x.Significand(), scale, MPFR_RNDN);
  if (x.IsNegative()) mpfr_neg(target, target, MPFR_RNDN);
}

// A 64-bit MPFR result within the extended range, subnormalised, as Extended.
Extended ToExtended(mpfr_srcptr y) {
  const bool negative = mpfr_signbit(y) != 0;
  if (mpfr_inf_p(y)) return FromBits(negative, 0x7FFF, kTop);
  if (mpfr_zero_p(y)) return FromBits(negative, 0, 0);
  mpz_t z;
  mpz_init(z);
  const long e = mpfr_get_z_2exp(z, y);
  mpz_abs(z, z);
  const std::uint64_t significand = mpz_get_ui(z);
  mpz_clear(z);
  const long biased = e + 63 + Extended::kBias;
  if (biased >= 1) return FromBits(negative, static_cast<unsigned>(biased), significand);
  return FromBits(negative, 0, significand >> (1 - biased));
}

template <int N>
void SetWide(mpfr_ptr target, const wide::Float<N>& f) {
  mpz_t z;
  mpz_init(z);
  mpz_import(z, N, 1, sizeof f.words[0], 0, 0, f.words.data());
  mpfr_set_z_2exp(target, z, f.exponent - 64 * N + 1, MPFR_RNDN);
  if (f.negative) mpfr_neg(target, target, MPFR_RNDN);
  mpz_clear(z);
}

enum class Function { kLn, kLog10, kExp };

int Evaluate(Function function, mpfr_ptr y, mpfr_srcptr x) {
  switch (function) {
    case Function::kLn:
      return mpfr_log(y, x, MPFR_RNDN);
    case Function::kLog10:
      return mpfr_log10(y, x, MPFR_RNDN);
    case Function::kExp:
      break;
  }
  return mpfr_exp(y, x, MPFR_RNDN);
}

// The correctly rounded extended result: precision 64, exponents of the
// extended format (MPFR counts them from 0.5, so normal numbers reach from
// 2^-16382 = 0.5 * 2^-16381 and subnormals down to 0.5 * 2^-16444).
Extended Reference(Function function, Extended x) {
  const mpfr_exp_t emin = mpfr_get_emin();
  const mpfr_exp_t emax = mpfr_get_emax();
  mpfr_set_emin(-16444);
  mpfr_set_emax(16384);
  Number input(64);
  SetExtended(input.get(), x);
  Number y(64);
  int inexact = Evaluate(function, y.get(), input.get());
  inexact = mpfr_check_range(y.get(), inexact, MPFR_RNDN);
  mpfr_subnormalize(y.get(), inexact, MPFR_RNDN);
  const Extended result = ToExtended(y.get());
  mpfr_set_emin(emin);
  mpfr_set_emax(emax);
  return result;
}

// ---------------------------------------------------------------------------
// Arguments.

class Draw {
 public:
  explicit Draw(std::uint64_t seed) : random_(seed) {}
  std::uint64_t Bits64() { return random_(); }
  std::uint64_t Below(std::uint64_t n) { return random_() % n; }
  std::int64_t Between(std::int64_t low, std::int64_t high) {
    return low + static_cast<std::int64_t>(Below(static_cast<std::uint64_t>(high - low + 1)));
  }

 private:
  std::mt19937_64 random_;
};

// x moved by `ulps` units in the last place, over exponent borders.
Extended Nudged(Extended x, std::int64_t ulps) {
  if (ulps == 0) return x;
  const Extended unit =
      TimesPowerOfTwo(
          1, static_cast<std::int32_t>(std::max<int>(x.BiasedExponent(), 1) - Extended::kBias - 63))
          .value;
  return Sum(x, Product(unit, ulps).value).value;
}

// The extended value nearest to what `compute` gives at 256 bits.
Extended Nearest(const std::function<void(mpfr_ptr)>& compute) {
  Number exact(256);
  compute(exact.get());
  const mpfr_exp_t emin = mpfr_get_emin();
  mpfr_set_emin(-16444);
  Number y(64);
  const int inexact = mpfr_set(y.get(), exact.get(), MPFR_RNDN);
  mpfr_subnormalize(y.get(), inexact, MPFR_RNDN);
  const Extended result = ToExtended(y.get());
  mpfr_set_emin(emin);
  return result;
}

// k * ln 2 * 2^-shift, rounded to extended.
Extended MultipleOfLn2(std::int64_t k, int shift) {
  return Nearest([&](mpfr_ptr v) {
    mpfr_const_log2(v, MPFR_RNDN);
    mpfr_mul_si(v, v, static_cast<long>(k), MPFR_RNDN);
    mpfr_div_2ui(v, v, static_cast<unsigned long>(shift), MPFR_RNDN);
  });
}

struct ArgumentClass {
  const char* name;
  int weight;
  std::function<Extended(Draw&)> draw;
};

Extended RandomNormal(Draw& d, bool negative, unsigned exponentLow, unsigned exponentHigh) {
  const auto exponent = static_cast<unsigned>(d.Between(exponentLow, exponentHigh));
  return FromBits(negative, exponent, d.Bits64() | kTop);
}

const std::vector<ArgumentClass>& LogarithmArguments() {
  static const std::vector<ArgumentClass> classes = {
      {"every positive finite value", 6,
       [](Draw& d) {
         const auto exponent = static_cast<unsigned>(d.Below(0x7FFF));
         const std::uint64_t significand = d.Bits64();
         return FromBits(false, exponent,
                         exponent == 0 ? (significand >> d.Below(64)) | 1 : significand | kTop);
       }},
      {"1e-3 to 1e7", 4, [](Draw& d) { return RandomNormal(d, false, 0x3FFF - 10, 0x3FFF + 23); }},
      {"just above 1", 2,
       [](Draw& d) { return FromBits(false, 0x3FFF, kTop | ((d.Bits64() >> d.Below(64)) | 1)); }},
      {"just below 1", 2,
       [](Draw& d) { return FromBits(false, 0x3FFE, ~(d.Bits64() >> d.Between(1, 63))); }},
      {"subnormal", 2, [](Draw& d) { return FromBits(false, 0, (d.Bits64() >> d.Below(64)) | 1); }},
      {"pseudo-denormal", 1, [](Draw& d) { return FromBits(false, 0, d.Bits64() | kTop); }},
      {"powers of two and their neighbours", 1,
       [](Draw& d) {
         const Extended power = FromBits(false, static_cast<unsigned>(d.Between(1, 0x7FFE)), kTop);
         return Nudged(power, d.Between(-3, 3));
       }},
      {"powers of ten and their neighbours", 1,
       [](Draw& d) {
         const long k = static_cast<long>(d.Between(-4931, 4932));
         const Extended power = Nearest([&](mpfr_ptr v) {
           mpfr_set_ui(v, 10, MPFR_RNDN);
           mpfr_pow_si(v, v, k, MPFR_RNDN);
         });
         return Nudged(power, d.Between(-2, 2));
       }},
      {"borders of the reduction steps", 2,
       [](Draw& d) {
         // m = i / 128 (first step) or 1 + (j + 1/2) 2^-14 (second step), nudged.
         const bool first = d.Below(2) == 0;
         const std::int64_t numerator = first ? d.Between(96, 192) : 2 * d.Between(-128, 127) + 1;
         Extended m = first ? Product(numerator, 1.0 / 128).value
                            : Sum(1, Product(numerator, 1.0 / 32768).value).value;
         m = TimesPowerOfTwo(m, static_cast<std::int32_t>(d.Between(-100, 100))).value;
         return Nudged(m, d.Between(-1000, 1000));
       }},
  };
  return classes;
}

const std::vector<ArgumentClass>& ExponentialArguments() {
  static const std::vector<ArgumentClass> classes = {
      {"-11400 to 11357", 6,
       [](Draw& d) {
         for (;;) {
           const Extended x = RandomNormal(d, d.Below(2) == 0, 0x3FFF - 67, 0x3FFF + 13);
           if (x > -11400 && x < 11357) return x;
         }
       }},
      {"-50 to 50", 4,
       [](Draw& d) { return RandomNormal(d, d.Below(2) == 0, 0x3FFF - 20, 0x3FFF + 5); }},
      {"tiny: 2^-67 to 2^-20", 2,
       [](Draw& d) { return RandomNormal(d, d.Below(2) == 0, 0x3FFF - 67, 0x3FFF - 20); }},
      {"next to midpoints: k 2^-64, k 2^-65", 1,
       [](Draw& d) {
         const auto k = static_cast<std::int64_t>(d.Between(1, 1 << 20) | 1);
         return TimesPowerOfTwo(d.Below(2) == 0 ? k : -k, d.Below(2) == 0 ? -64 : -65).value;
       }},
      {"near the overflow border 16384 ln 2", 2,
       [](Draw& d) { return Nudged(MultipleOfLn2(16384, 0), d.Between(-(1 << 20), 1 << 20)); }},
      {"subnormal results", 2,
       [](Draw& d) {
         return Nearest([&](mpfr_ptr v) {
           mpfr_set_si(v, -11355, MPFR_RNDN);
           mpfr_sub_d(v, v, std::ldexp(static_cast<double>(d.Bits64() >> 11), -53) * 45, MPFR_RNDN);
         });
       }},
      {"near the underflow borders -16382 ln 2, -16446 ln 2", 2,
       [](Draw& d) {
         return Nudged(MultipleOfLn2(d.Below(2) == 0 ? -16382 : -16446, 0),
                       d.Between(-(1 << 20), 1 << 20));
       }},
      {"near k ln 2 / 2^16, where the reduced argument is 0", 2,
       [](Draw& d) {
         return Nudged(MultipleOfLn2(d.Between(-1070000000, 1070000000), 16), d.Between(-8, 8));
       }},
      {"whole numbers and halves", 1,
       [](Draw& d) { return Product(d.Between(-22799, 22713), 0.5).value; }},
  };
  return classes;
}

// ---------------------------------------------------------------------------

struct Report {
  std::uint64_t count = 0;
  std::uint64_t differences = 0;
  std::uint64_t wideOnes = 0;  // decided at 256 bits only
  std::uint64_t fastOnes = 0;  // decided by the fast pass
  double fastMargin = -1000;   // log2 of the fast pass's error less its bound's
  std::uint64_t measured = 0;  // of them compared with the exact value
  double largestUlps = 0;
  double largestError[2] = {-1000, -1000};  // log2 of the relative errors, 128 and 256 bits
  std::vector<std::string> firstDifferences;
};

// |approximation / exact - 1| as log2, or -1000 when exact.
template <int N>
double RelativeError(const wide::Float<N>& approximation, mpfr_srcptr exact) {
  Number a(64 * N);
  SetWide(a.get(), approximation);
  Number error(64);
  mpfr_sub(error.get(), a.get(), exact, MPFR_RNDN);
  mpfr_div(error.get(), error.get(), exact, MPFR_RNDN);
  if (mpfr_zero_p(error.get())) return -1000;
  return std::log2(std::fabs(mpfr_get_d(error.get(), MPFR_RNDN)));
}

// |result - exact| in units of the result's last place.
double UlpDistance(Extended result, mpfr_srcptr exact) {
  if (!IsFinite(result)) return 1e9;
  Number r(64);
  SetExtended(r.get(), result);
  Number distance(64);
  mpfr_sub(distance.get(), r.get(), exact, MPFR_RNDN);
  mpfr_abs(distance.get(), distance.get(), MPFR_RNDN);
  const long unit =
      static_cast<long>(std::max<unsigned>(result.BiasedExponent(), 1)) - Extended::kBias - 63;
  mpfr_div_2si(distance.get(), distance.get(), unit, MPFR_RNDN);
  return mpfr_get_d(distance.get(), MPFR_RNDN);
}

Report Check(Function function, const std::vector<ArgumentClass>& classes) {
  int totalWeight = 0;
  for (const ArgumentClass& c : classes) totalWeight += c.weight;
  Draw draw(kSeed + static_cast<std::uint64_t>(function));
  Report report;
  for (std::uint64_t n = 0; n < kArguments; ++n) {
    int pick = static_cast<int>(draw.Below(static_cast<std::uint64_t>(totalWeight)));
    const ArgumentClass* chosen = &classes.front();
    for (const ArgumentClass& c : classes) {
      if (pick < c.weight) {
        chosen = &c;
        break;
      }
      pick -= c.weight;
    }
    const Extended x = chosen->draw(draw);
    ++report.count;
    const ExtendedResult result = function == Function::kLn      ? NaturalLogarithm(x)
                                  : function == Function::kLog10 ? CommonLogarithm(x)
                                                                 : Exponential(x);
    const Extended expected = Reference(function, x);
    const bool overflow = IsInfinity(expected);
    const bool same = SameBits(result.value, expected) &&
                      (result.fault == ArithmeticFault::kOverflow) == overflow;
    if (!same) {
      ++report.differences;
      if (report.firstDifferences.size() < 10) {
        report.firstDifferences.push_back(std::string(chosen->name) + ": x " + BitsText(x) +
                                          " gives " + BitsText(result.value) + ", MPFR " +
                                          BitsText(expected));
      }
    }
    // The approximations, where the functions compute them: whether 128 bits
    // decide, for every argument.
    const bool approximated =
        function == Function::kExp
            ? (x.BiasedExponent() >= Extended::kBias - 66 && x > -11400 && x < 11357)
            : !(x == 1);
    const bool common = function == Function::kLog10;
    bool wide = false;
    std::optional<wide::Float<2>> fast;
    std::optional<elementary_detail::Approximation> first;
    if (approximated) {
      first = function == Function::kExp ? elementary_detail::FastExponential(x)
                                         : elementary_detail::FastLogarithm(x, common);
      if (first->errorBits > 66 && wide::RoundIfSafe(first->value, first->errorBits)) {
        ++report.fastOnes;
      }
      fast = function == Function::kExp ? elementary_detail::Exponential<2>(x)
                                        : elementary_detail::Logarithm<2>(x, common);
      wide = !wide::RoundIfSafe(*fast, elementary_detail::kErrorBits<2>);
      if (wide) ++report.wideOnes;
    }
    // Errors against the exact value, far more precise than the result and
    // the 128-bit approximation: on every 16th argument, every difference
    // and every one that 128 bits do not decide; for the 256-bit
    // approximation on every 64th and those not decided.
    if (n % 16 != 0 && same && !wide) continue;
    ++report.measured;
    Number input(64);
    SetExtended(input.get(), x);
    Number exact(160);
    Evaluate(function, exact.get(), input.get());
    if (!overflow && approximated) {
      report.largestUlps = std::max(report.largestUlps, UlpDistance(result.value, exact.get()));
    }
    if (!fast) continue;
    report.largestError[0] = std::max(report.largestError[0], RelativeError(*fast, exact.get()));
    if (first->errorBits > 66) {
      report.fastMargin =
          std::max(report.fastMargin, RelativeError(first->value, exact.get()) + first->errorBits);
    }
    if (n % 64 == 0 || wide) {
      const wide::Float<4> slow = function == Function::kExp
                                      ? elementary_detail::Exponential<4>(x)
                                      : elementary_detail::Logarithm<4>(x, common);
      Number exact320(320);
      Evaluate(function, exact320.get(), input.get());
      report.largestError[1] =
          std::max(report.largestError[1], RelativeError(slow, exact320.get()));
    }
  }
  return report;
}

void ExpectCorrectlyRounded(const char* name, const Report& report) {
  std::printf(
      "%s: %llu arguments (seed %llu), %llu differ from MPFR, largest error %.4f ulp (of %llu "
      "measured); fast pass errors up to 2^%.1f of its bound, %llu decided by it; "
      "approximation errors up to 2^%.1f (128 bits, bound 2^-%d) and 2^%.1f (256 bits, bound "
      "2^-%d); %llu decided at 256 bits\n",
      name, static_cast<unsigned long long>(report.count), static_cast<unsigned long long>(kSeed),
      static_cast<unsigned long long>(report.differences), report.largestUlps,
      static_cast<unsigned long long>(report.measured), report.fastMargin,
      static_cast<unsigned long long>(report.fastOnes), report.largestError[0],
      elementary_detail::kErrorBits<2>, report.largestError[1], elementary_detail::kErrorBits<4>,
      static_cast<unsigned long long>(report.wideOnes));
  for (const std::string& difference : report.firstDifferences) ADD_FAILURE() << difference;
  EXPECT_EQ(report.differences, 0u);
  EXPECT_LE(report.largestUlps, 0.5);
  EXPECT_LT(report.fastMargin, 0);
  EXPECT_LT(report.largestError[0], -elementary_detail::kErrorBits<2>);
  EXPECT_LT(report.largestError[1], -elementary_detail::kErrorBits<4>);
}

TEST(ExtendedElementaryMpfrTest, NaturalLogarithmIsCorrectlyRounded) {
  ExpectCorrectlyRounded("ln", Check(Function::kLn, LogarithmArguments()));
}

TEST(ExtendedElementaryMpfrTest, CommonLogarithmIsCorrectlyRounded) {
  ExpectCorrectlyRounded("log10", Check(Function::kLog10, LogarithmArguments()));
}

TEST(ExtendedElementaryMpfrTest, ExponentialIsCorrectlyRounded) {
  ExpectCorrectlyRounded("exp", Check(Function::kExp, ExponentialArguments()));
}

}  // namespace
}  // namespace vantiro
