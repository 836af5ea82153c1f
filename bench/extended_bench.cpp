// SPDX-License-Identifier: GPL-3.0-or-later
// The extended arithmetic against the x87 unit, on the same 1,024 operands
// of the sizes the calculator meets (1e-3 to 1e7, a fifth of them negative;
// exp's arguments from -50 to 50, the logarithms' positive):
//
//   Portable*   extended/*.h: the value with its fault (Sum, ...,
//               Exponential)
//   Checked*    calc/arithmetic.h as the calculator uses it: the same with
//               the fault raised (Add, ..., Exp)
//   X87*        the x87 instruction through long double, unchecked (x86)
//   X87Checked* the x87 instruction with the checked layer's fault test on
//               the operands and the result: what keeping the hardware for
//               + - * / would cost (x86)
//   X87Ln, X87Log10, X87Exp
//               the x87's FYL2X, and F2XM1 with FSCALE, unchecked (x86)
//   Libm*       the C library's logl, log10l and expl, for scale

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "calc/arithmetic.h"
#include "calc/power_of_ten.h"
#include "extended/x87.h"

namespace {

using vantiro::Extended;
using vantiro::ExtendedResult;

// Operands, or pairs of them, in one pass. Each pass counts as this many items, so the rows report
// a rate per single operation.
constexpr int kCount = 1024;

// One set of numbers in two forms: la, lb, lLog and lExp hold, index by index, the long double of
// a, b, logArguments and expArguments.
struct Operands {
  std::vector<Extended> a, b, logArguments, expArguments;
  std::vector<long double> la, lb, lLog, lExp;
};

// Without the x87 format the value goes through double, so digits beyond double's precision are
// lost before the C library's functions see it.
long double ToC(Extended x) {
#if VANTIRO_X87_LONG_DOUBLE
  return vantiro::ToLongDouble(x);
#else
  return static_cast<long double>(vantiro::ToDouble(x));
#endif
}

// Built once, on the first call, and shared by reference from then on. The benchmarks call it
// before their timed loop, so building the operands is not measured.
const Operands& TheOperands() {
  static const Operands operands = [] {
    Operands o;
    // The fixed seed repeats the same draws in every run of a build. The distributions' algorithms
    // are left to the standard library, so another library may give other operands.
    std::mt19937_64 random(20240620);
    std::uniform_real_distribution<double> decade(-3.0, 7.0);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_real_distribution<double> exponent(-50.0, 50.0);
    std::bernoulli_distribution negative(0.2);
    auto value = [&] {
      const double m = mantissa(random);
      // A mantissa from 1 to 10 times a whole power of ten from -3 to 6: 4.5 with a decade of 2.7
      // gives 4.5 * 10^2 = 450. floor, not the cast, must do the rounding: the cast alone would
      // turn -0.5 into 0 instead of -1 and crowd the decade of 1.
      const Extended v =
          Extended(m) * vantiro::ScaleByPowerOfTen(1, static_cast<int>(std::floor(decade(random))));
      return negative(random) ? -v : v;
    };
    for (int i = 0; i < kCount; ++i) {
      o.a.push_back(value());
      o.b.push_back(value());
      // The mantissa is at least 1, so the value is never zero and Abs is enough to make it a
      // valid argument of a logarithm.
      o.logArguments.push_back(vantiro::Abs(value()));
      // The quotient lies between about -16.7 and 16.7. Dividing in Extended also fills low
      // mantissa bits that a number drawn as a double leaves zero.
      o.expArguments.push_back(Extended(exponent(random)) / 3);
    }
    for (int i = 0; i < kCount; ++i) {
      o.la.push_back(ToC(o.a[i]));
      o.lb.push_back(ToC(o.b[i]));
      o.lLog.push_back(ToC(o.logArguments[i]));
      o.lExp.push_back(ToC(o.expArguments[i]));
    }
    return o;
  }();
  return operands;
}

// The operation is a template argument, so each instance calls a function known at compile time.
// DoNotOptimize keeps the compiler from dropping results that nothing reads.
template <ExtendedResult (*Operation)(Extended, Extended)>
void BM_Portable(benchmark::State& state) {
  const Operands& o = TheOperands();
  for (auto _ : state) {
    for (int i = 0; i < kCount; ++i) benchmark::DoNotOptimize(Operation(o.a[i], o.b[i]));
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_Portable<vantiro::Sum>)->Name("PortableSum");
BENCHMARK(BM_Portable<vantiro::Difference>)->Name("PortableDifference");
BENCHMARK(BM_Portable<vantiro::Product>)->Name("PortableProduct");
BENCHMARK(BM_Portable<vantiro::Quotient>)->Name("PortableQuotient");

// The same loop as BM_Portable for functions that return the bare value, so a pair of rows such as
// PortableSum and CheckedSum can be compared directly.
template <Extended (*Operation)(Extended, Extended)>
void BM_Checked(benchmark::State& state) {
  const Operands& o = TheOperands();
  for (auto _ : state) {
    for (int i = 0; i < kCount; ++i) benchmark::DoNotOptimize(Operation(o.a[i], o.b[i]));
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_Checked<vantiro::Add>)->Name("CheckedSum");
BENCHMARK(BM_Checked<vantiro::Sub>)->Name("CheckedDifference");
BENCHMARK(BM_Checked<vantiro::Mul>)->Name("CheckedProduct");
BENCHMARK(BM_Checked<vantiro::Div>)->Name("CheckedQuotient");

template <ExtendedResult (*Function)(Extended)>
void BM_PortableFunction(benchmark::State& state) {
  const Operands& o = TheOperands();
  // Exponential takes arguments of either sign, the logarithms only the positive ones. Both
  // branches are lvalues of one type, so the reference binds to the vector without a copy.
  const std::vector<Extended>& arguments =
      Function == vantiro::Exponential ? o.expArguments : o.logArguments;
  for (auto _ : state) {
    for (const Extended x : arguments) benchmark::DoNotOptimize(Function(x));
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_PortableFunction<vantiro::NaturalLogarithm>)->Name("PortableLn");
BENCHMARK(BM_PortableFunction<vantiro::CommonLogarithm>)->Name("PortableLog10");
BENCHMARK(BM_PortableFunction<vantiro::Exponential>)->Name("PortableExp");

// `exp` chooses the arguments and must match `function`: with true, a logarithm would be given
// negative numbers.
template <typename Function>
void LongDoubleFunction(benchmark::State& state, Function function, bool exp) {
  const Operands& o = TheOperands();
  const std::vector<long double>& arguments = exp ? o.lExp : o.lLog;
  for (auto _ : state) {
    for (const long double x : arguments) benchmark::DoNotOptimize(function(x));
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
void BM_LibmLn(benchmark::State& s) {
  LongDoubleFunction(
      s, [](long double x) { return logl(x); }, false);
}
void BM_LibmLog10(benchmark::State& s) {
  LongDoubleFunction(
      s, [](long double x) { return log10l(x); }, false);
}
void BM_LibmExp(benchmark::State& s) {
  LongDoubleFunction(
      s, [](long double x) { return expl(x); }, true);
}
BENCHMARK(BM_LibmLn);
BENCHMARK(BM_LibmLog10);
BENCHMARK(BM_LibmExp);

#if VANTIRO_X87_LONG_DOUBLE
// The operands are already long double, so no conversion is timed here, unlike in X87Checked.
template <typename Operation>
void X87(benchmark::State& state, Operation operation) {
  const Operands& o = TheOperands();
  for (auto _ : state) {
    for (int i = 0; i < kCount; ++i) benchmark::DoNotOptimize(operation(o.la[i], o.lb[i]));
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
void BM_X87Sum(benchmark::State& s) {
  X87(s, [](long double a, long double b) { return a + b; });
}
void BM_X87Difference(benchmark::State& s) {
  X87(s, [](long double a, long double b) { return a - b; });
}
void BM_X87Product(benchmark::State& s) {
  X87(s, [](long double a, long double b) { return a * b; });
}
void BM_X87Quotient(benchmark::State& s) {
  X87(s, [](long double a, long double b) { return a / b; });
}
BENCHMARK(BM_X87Sum);
BENCHMARK(BM_X87Difference);
BENCHMARK(BM_X87Product);
BENCHMARK(BM_X87Quotient);

// The hardware inside the checked layer: Extended in, the x87 operation,
// then the fault from the classes of operands and result, as the portable
// code decides it.
vantiro::ArithmeticFault FaultOf(Extended a, Extended b, Extended r, bool division) {
  using vantiro::ArithmeticFault;
  // A NaN that came in as an operand passes without a fault; one made from other operands, as by 0
  // / 0, is an invalid operation.
  if (vantiro::IsNaN(r)) {
    return vantiro::IsNaN(a) || vantiro::IsNaN(b) ? ArithmeticFault::kNone
                                                  : ArithmeticFault::kInvalidOp;
  }
  // Infinity from finite operands: 5 / 0 is a division by zero, a product too large for the format
  // an overflow. An infinite operand may give infinity without a fault. 0 / 0 never gets here, its
  // NaN being handled above.
  if (vantiro::IsInfinity(r) && vantiro::IsFinite(a) && vantiro::IsFinite(b)) {
    return division && b.Kind() == vantiro::ExtendedKind::kZero ? ArithmeticFault::kZeroDivide
                                                                : ArithmeticFault::kOverflow;
  }
  return ArithmeticFault::kNone;
}

template <typename Operation>
void X87Checked(benchmark::State& state, Operation operation, bool division) {
  const Operands& o = TheOperands();
  for (auto _ : state) {
    for (int i = 0; i < kCount; ++i) {
      const Extended a = o.a[i];
      const Extended b = o.b[i];
      // Both conversions to long double and the one back belong to the measured cost, since the
      // operands start as Extended.
      const Extended r =
          vantiro::FromLongDouble(operation(vantiro::ToLongDouble(a), vantiro::ToLongDouble(b)));
      // Handing over value and fault together makes the compiler compute both.
      benchmark::DoNotOptimize(ExtendedResult{r, FaultOf(a, b, r, division)});
    }
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
void BM_X87CheckedSum(benchmark::State& s) {
  X87Checked(
      s, [](long double a, long double b) { return a + b; }, false);
}
void BM_X87CheckedProduct(benchmark::State& s) {
  X87Checked(
      s, [](long double a, long double b) { return a * b; }, false);
}
void BM_X87CheckedQuotient(benchmark::State& s) {
  X87Checked(
      s, [](long double a, long double b) { return a / b; }, true);
}
BENCHMARK(BM_X87CheckedSum);
BENCHMARK(BM_X87CheckedProduct);
BENCHMARK(BM_X87CheckedQuotient);

// factor * log2(x) by FYL2X; 2^f - 1 by F2XM1; x * 2^n by FSCALE.
long double TimesLog2(long double factor, long double x) {
  long double result;
  // x enters in st(0) and factor in st(1). The instruction pops the stack and leaves the result on
  // top, so st(1) is listed as clobbered to tell the compiler that this input is gone.
  __asm__("fyl2x" : "=t"(result) : "0"(x), "u"(factor) : "st(1)");
  return result;
}
// e^x = 2^t with t = x * log2(e), split into a whole n and a remainder. For x = 10, t is about
// 14.427, n = 14 and the remainder 0.427; 2^0.427 is about 1.3444, and times 2^14 gives about
// 22026.5.
long double X87Exp(long double x) {
  const long double t = x * 1.442695040888963407359924681001892137L;
  // Rounding to nearest, the default mode, keeps t - n within -0.5 to 0.5; F2XM1 is defined only
  // from -1 to 1.
  const long double n = std::nearbyint(t);
  long double power;
  __asm__("f2xm1" : "=t"(power) : "0"(t - n));
  power += 1;
  long double result;
  // FSCALE leaves n in st(1) and pops nothing, so no clobber is needed here.
  __asm__("fscale" : "=t"(result) : "0"(power), "u"(n));
  return result;
}
// The factor is ln 2, as ln x = ln 2 * log2 x: for x = 8, 0.6931 * 3 = 2.0794.
void BM_X87Ln(benchmark::State& s) {
  LongDoubleFunction(
      s, [](long double x) { return TimesLog2(0.693147180559945309417232121458176568L, x); },
      false);
}
// The factor is log10 2: for x = 8, 0.30103 * 3 = 0.90309.
void BM_X87Log10(benchmark::State& s) {
  LongDoubleFunction(
      s, [](long double x) { return TimesLog2(0.301029995663981195213738894724493027L, x); },
      false);
}
void BM_X87Exp(benchmark::State& s) { LongDoubleFunction(s, X87Exp, true); }
BENCHMARK(BM_X87Ln);
BENCHMARK(BM_X87Log10);
BENCHMARK(BM_X87Exp);
#endif

}  // namespace

BENCHMARK_MAIN();
