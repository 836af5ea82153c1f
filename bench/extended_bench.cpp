// SPDX-License-Identifier: GPL-3.0-or-later
// The portable extended arithmetic against the x87 unit, on the same 1,024
// operands of the sizes the calculator meets (1e-3 to 1e7, a fifth of them
// negative; exp's arguments from -50 to 50, the logarithms' positive):
//
//   Portable*   calc/extended_*.h: the value with its fault (Sum, ...,
//               Exponential), as the checked operations use them
//   X87*        the x87 instruction through long double, unchecked
//   Checked*    calc/arithmetic.h as the calculator uses it today: the x87
//               with its fault checks, ln and log10 by FYL2X, exp by F2XM1
//               and FSCALE
//   Libm*       the C library's logl, log10l and expl, for scale

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "calc/arithmetic.h"
#include "calc/extended.h"
#include "calc/extended_arithmetic.h"
#include "calc/extended_elementary.h"
#include "calc/extended_x87.h"

namespace {

using vantiro::Extended;
using vantiro::ExtendedResult;

constexpr int kCount = 1024;

struct Operands {
  std::vector<Extended> a, b, logArguments, expArguments;
  std::vector<long double> la, lb, lLog, lExp;
};

const Operands& TheOperands() {
  static const Operands operands = [] {
    Operands o;
    std::mt19937_64 random(20240620);
    std::uniform_real_distribution<double> decade(-3.0, 7.0);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_real_distribution<double> exponent(-50.0, 50.0);
    std::bernoulli_distribution negative(0.2);
    auto value = [&] {
      const long double v = static_cast<long double>(mantissa(random)) *
                            std::pow(10.0L, static_cast<long double>(std::floor(decade(random))));
      return negative(random) ? -v : v;
    };
    vantiro::ResetArithmeticEnvironment();
    for (int i = 0; i < kCount; ++i) {
      o.la.push_back(value());
      o.lb.push_back(value());
      o.lLog.push_back(std::fabs(value()));
      o.lExp.push_back(static_cast<long double>(exponent(random)) / 3.0L);
    }
    for (int i = 0; i < kCount; ++i) {
      o.a.push_back(vantiro::FromLongDouble(o.la[i]));
      o.b.push_back(vantiro::FromLongDouble(o.lb[i]));
      o.logArguments.push_back(vantiro::FromLongDouble(o.lLog[i]));
      o.expArguments.push_back(vantiro::FromLongDouble(o.lExp[i]));
    }
    return o;
  }();
  return operands;
}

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

template <typename Operation>
void X87(benchmark::State& state, Operation operation) {
  const Operands& o = TheOperands();
  vantiro::ResetArithmeticEnvironment();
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
void BM_CheckedSum(benchmark::State& s) { X87(s, vantiro::Add); }
void BM_CheckedDifference(benchmark::State& s) { X87(s, vantiro::Sub); }
void BM_CheckedProduct(benchmark::State& s) { X87(s, vantiro::Mul); }
void BM_CheckedQuotient(benchmark::State& s) { X87(s, vantiro::Div); }
BENCHMARK(BM_X87Sum);
BENCHMARK(BM_X87Difference);
BENCHMARK(BM_X87Product);
BENCHMARK(BM_X87Quotient);
BENCHMARK(BM_CheckedSum);
BENCHMARK(BM_CheckedDifference);
BENCHMARK(BM_CheckedProduct);
BENCHMARK(BM_CheckedQuotient);

template <ExtendedResult (*Function)(Extended)>
void BM_PortableFunction(benchmark::State& state) {
  const Operands& o = TheOperands();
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

template <typename Function>
void LongDoubleFunction(benchmark::State& state, Function function, bool exp) {
  const Operands& o = TheOperands();
  const std::vector<long double>& arguments = exp ? o.lExp : o.lLog;
  vantiro::ResetArithmeticEnvironment();
  for (auto _ : state) {
    for (const long double x : arguments) benchmark::DoNotOptimize(function(x));
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
void BM_CheckedLn(benchmark::State& s) { LongDoubleFunction(s, vantiro::Ln, false); }
void BM_CheckedLog10(benchmark::State& s) { LongDoubleFunction(s, vantiro::Log10, false); }
void BM_CheckedExp(benchmark::State& s) { LongDoubleFunction(s, vantiro::Exp, true); }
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
BENCHMARK(BM_CheckedLn);
BENCHMARK(BM_CheckedLog10);
BENCHMARK(BM_CheckedExp);
BENCHMARK(BM_LibmLn);
BENCHMARK(BM_LibmLog10);
BENCHMARK(BM_LibmExp);

}  // namespace

BENCHMARK_MAIN();
