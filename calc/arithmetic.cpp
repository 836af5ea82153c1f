// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/arithmetic.h"

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "calc/exceptions.h"

namespace vantiro {
namespace {

// The extended values nearest to these constants, as FLDLN2, FLDLG2 and
// FLDL2E load them under rounding to nearest.
constexpr Real kLn2 = 0.693147180559945309417232121458176568L;
constexpr Real kLog10Of2 = 0.301029995663981195213738894724493027L;
constexpr Real kLog2OfE = 1.442695040888963407359924681001892137L;

enum class Fault { kInvalidOp, kZeroDivide, kOverflow };

[[noreturn]] void Raise(Fault fault) {
  ResetArithmeticEnvironment();
  switch (fault) {
    case Fault::kInvalidOp:
      throw EInvalidOp();
    case Fault::kZeroDivide:
      throw EZeroDivide();
    case Fault::kOverflow:
      break;
  }
  throw EOverflow();
}

// The one check every operation ends with: a NaN out of numbers is an
// invalid operation, an infinity out of finite operands an overflow.
Real Checked(Real result, std::initializer_list<Real> operands) {
  if (std::isnan(result)) {
    for (Real x : operands) {
      if (std::isnan(x)) return result;
    }
    Raise(Fault::kInvalidOp);
  }
  if (std::isinf(result)) {
    for (Real x : operands) {
      if (!std::isfinite(x)) return result;
    }
    Raise(Fault::kOverflow);
  }
  return result;
}

// factor * log2(x) in one x87 instruction (FYL2X), for x > 0.
Real TimesLog2(Real factor, Real x) {
#if defined(__x86_64__) || defined(__i386__)
  Real result;
  __asm__("fyl2x" : "=t"(result) : "0"(x), "u"(factor) : "st(1)");
  return result;
#else
  return factor * std::log2(x);
#endif
}

// 2^f - 1 for |f| <= 1/2 (F2XM1).
Real TwoToThePowerMinusOne(Real f) {
#if defined(__x86_64__) || defined(__i386__)
  Real result;
  __asm__("f2xm1" : "=t"(result) : "0"(f));
  return result;
#else
  return std::expm1(f * kLn2);
#endif
}

// x * 2^n for a whole number n (FSCALE); under- and overflow as the FPU rounds them.
Real ScaleByPowerOfTwo(Real x, Real n) {
#if defined(__x86_64__) || defined(__i386__)
  Real result;
  __asm__("fscale" : "=t"(result) : "0"(x), "u"(n));
  return result;
#else
  return std::scalbn(x, static_cast<int>(n));
#endif
}

Real Logarithm(Real factor, Real x) {
  if (std::isnan(x)) return x;
  if (x == 0) Raise(Fault::kZeroDivide);
  if (x < 0) Raise(Fault::kInvalidOp);
  if (std::isinf(x)) return x;
  return Checked(TimesLog2(factor, x), {x});
}

}  // namespace

void ResetArithmeticEnvironment() {
#if defined(__x86_64__) || defined(__i386__)
  // x87 control word 0x037F: 64-bit precision, rounding to nearest, every
  // condition masked; the faults are found by Checked, not by traps.
  // Clearing raised x87 flags costs some CPUs about a hundred cycles, so the
  // x87 part is rewritten only when it differs from that state.
  static const std::uint16_t kControlWord = 0x037F;
  std::uint16_t status;
  std::uint16_t control;
  __asm__ volatile("fnstsw %0" : "=a"(status));
  __asm__ volatile("fnstcw %0" : "=m"(control));
  if ((status & 0xFF) != 0 || control != kControlWord) {
    __asm__ volatile("fnclex\n\tfldcw %0" : : "m"(kControlWord) : "memory");
  }
#if defined(__SSE__)
  // MXCSR 0x1F80: every SSE condition masked and clear, rounding to nearest.
  static const std::uint32_t kMxcsr = 0x1F80;
  __asm__ volatile("ldmxcsr %0" : : "m"(kMxcsr) : "memory");
#endif
#else
  std::feclearexcept(FE_ALL_EXCEPT);
  std::fesetround(FE_TONEAREST);
#endif
}

Real Add(Real a, Real b) { return Checked(a + b, {a, b}); }

Real Sub(Real a, Real b) { return Checked(a - b, {a, b}); }

Real Mul(Real a, Real b) { return Checked(a * b, {a, b}); }

Real Div(Real a, Real b) {
  if (b == 0 && a != 0 && std::isfinite(a)) Raise(Fault::kZeroDivide);
  return Checked(a / b, {a, b});
}

Real Ln(Real x) { return Logarithm(kLn2, x); }

Real Log10(Real x) { return Logarithm(kLog10Of2, x); }

Real Exp(Real x) {
  if (std::isnan(x)) return x;
  if (std::isinf(x)) Raise(Fault::kInvalidOp);
  const Real t = x * kLog2OfE;
  if (std::isinf(t)) {
    if (t > 0) Raise(Fault::kOverflow);
    return 0;  // far below the denormal range: silent underflow
  }
  const Real n = std::nearbyint(t);  // ties to even under the reset environment
  const Real f = t - n;
  const Real power = TwoToThePowerMinusOne(f) + 1;
  // Beyond +-2^15 every scale over- or underflows alike; keep FSCALE's operand small.
  const Real clamped = std::fmax(std::fmin(n, 40000.0L), -40000.0L);
  return Checked(ScaleByPowerOfTwo(power, clamped), {x});
}

}  // namespace vantiro
