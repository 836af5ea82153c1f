// SPDX-License-Identifier: GPL-3.0-or-later
// The number-text conversions against their C library counterparts, on the
// same 10,000 inputs: values of 1e-3 to 1e7 (a fifth of them negative) and
// the texts written from them.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "calc/number_text.h"
#include "calc/power_of_ten.h"
#include "extended/x87.h"

namespace {

using vantiro::Real;
using namespace vantiro::literals;

// Serves both as the length of the input lists and as the factor in SetItemsProcessed, so the
// reported rate counts single conversions.
constexpr int kCount = 10000;

// The four lists run in parallel: index i holds the same number as a Real, as a long double and in
// both written forms.
struct Inputs {
  std::vector<Real> values;
  std::vector<long double> cValues;      // the same for the C library's printf
  std::vector<std::string> paddedTexts;  // " 4609.1235"
  std::vector<std::string> fixedTexts;   // "4609.1235", decimal mark '.'
};

// Built once, on the first call. Each benchmark calls it before its timing loop, which keeps the
// building out of the measured time.
const Inputs& TheInputs() {
  static const Inputs inputs = [] {
    Inputs result;
    // The fixed seed gives repeated runs of one build the same inputs.
    std::mt19937_64 random(20240611);
    std::uniform_real_distribution<double> decade(-3.0, 7.0);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::bernoulli_distribution negative(0.2);
    for (int i = 0; i < kCount; ++i) {
      // Drawn in a statement of its own: within one product the order of the two draws would be
      // unspecified.
      const double m = mantissa(random);
      // floor makes the exponents -3 to 6 equally likely; a bare cast would turn -0.5 into 0
      // instead of -1. A mantissa of 4.6 with a decade of 3.7 gives 4.6 * 10^3 = 4600.
      Real value =
          Real(m) * vantiro::ScaleByPowerOfTen(1, static_cast<int>(std::floor(decade(random))));
      if (negative(random)) value = -value;
      result.values.push_back(value);
#if VANTIRO_X87_LONG_DOUBLE
      result.cValues.push_back(vantiro::ToLongDouble(value));
#else
      // Passing through double drops the digits beyond its precision, so here printf may get a
      // slightly different number than the Real.
      result.cValues.push_back(static_cast<long double>(vantiro::ToDouble(value)));
#endif
      result.paddedTexts.push_back(vantiro::RealToPaddedText(value));
      // Four decimals, as in the printf formats; even the smallest value, 0.001, keeps a nonzero
      // digit as "0.0010".
      result.fixedTexts.push_back(vantiro::RealToFixedText(value, 4, vantiro::NumberFormat{}));
    }
    return result;
  }();
  return inputs;
}

void BM_RealToPaddedText(benchmark::State& state) {
  const Inputs& inputs = TheInputs();
  for (auto _ : state) {
    for (const Real value : inputs.values)
      benchmark::DoNotOptimize(vantiro::RealToPaddedText(value));
  }
  // One iteration is a sweep over the whole list: 3 iterations count as 30,000 items.
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_RealToPaddedText);

void BM_SnprintfPadded(benchmark::State& state) {
  const Inputs& inputs = TheInputs();
  char buffer[64];
  for (auto _ : state) {
    for (const long double value : inputs.cValues) {
      benchmark::DoNotOptimize(std::snprintf(buffer, sizeof buffer, "%10.4Lf", value));
      // DoNotOptimize keeps only the returned length; this makes the compiler treat the text in
      // the buffer as used too.
      benchmark::ClobberMemory();
    }
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_SnprintfPadded);

void BM_RealToFixedText(benchmark::State& state) {
  const Inputs& inputs = TheInputs();
  for (auto _ : state) {
    for (const Real value : inputs.values) {
      benchmark::DoNotOptimize(vantiro::RealToFixedText(value, 4, vantiro::NumberFormat{}));
    }
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_RealToFixedText);

void BM_SnprintfFixed(benchmark::State& state) {
  const Inputs& inputs = TheInputs();
  char buffer[64];
  for (auto _ : state) {
    for (const long double value : inputs.cValues) {
      // Without the minimum width of 10, 4609.1235 gives 9 characters and no leading blank.
      benchmark::DoNotOptimize(std::snprintf(buffer, sizeof buffer, "%.4Lf", value));
      benchmark::ClobberMemory();
    }
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_SnprintfFixed);

void BM_LenientToReal(benchmark::State& state) {
  const Inputs& inputs = TheInputs();
  for (auto _ : state) {
    for (const std::string& text : inputs.paddedTexts) {
      benchmark::DoNotOptimize(vantiro::LenientToReal(text));
    }
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_LenientToReal);

void BM_StrtoldPadded(benchmark::State& state) {
  const Inputs& inputs = TheInputs();
  for (auto _ : state) {
    for (const std::string& text : inputs.paddedTexts) {
      // strtold skips the leading blanks itself, so the padded texts go in as they are.
      benchmark::DoNotOptimize(std::strtold(text.c_str(), nullptr));
    }
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_StrtoldPadded);

void BM_StrictToReal(benchmark::State& state) {
  const Inputs& inputs = TheInputs();
  for (auto _ : state) {
    for (const std::string& text : inputs.fixedTexts) {
      // The format must be the one the texts were written with, or the decimal mark may not match.
      benchmark::DoNotOptimize(vantiro::StrictToReal(text, vantiro::NumberFormat{}));
    }
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_StrictToReal);

void BM_StrtoldFixed(benchmark::State& state) {
  const Inputs& inputs = TheInputs();
  for (auto _ : state) {
    for (const std::string& text : inputs.fixedTexts) {
      benchmark::DoNotOptimize(std::strtold(text.c_str(), nullptr));
    }
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_StrtoldFixed);

}  // namespace

// Supplies main, which runs the benchmarks that the BENCHMARK lines registered during static
// initialization.
BENCHMARK_MAIN();
