// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/arithmetic.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <typeinfo>

#include "calc/exceptions.h"
#include "calc/real_bits.h"

namespace vantiro {
namespace {

constexpr Real kInf = std::numeric_limits<Real>::infinity();
constexpr Real kMax = std::numeric_limits<Real>::max();
constexpr Real kMinNormal = std::numeric_limits<Real>::min();
constexpr Real kDenormMin = std::numeric_limits<Real>::denorm_min();

// "<class>: <message>" of the fault that `step` raises, or "no fault".
std::string FaultOf(const std::function<Real()>& step) {
  try {
    step();
  } catch (const EInvalidOp& e) {
    return "EInvalidOp: " + e.Message();
  } catch (const EZeroDivide& e) {
    return "EZeroDivide: " + e.Message();
  } catch (const EOverflow& e) {
    return "EOverflow: " + e.Message();
  }
  return "no fault";
}

const std::string kInvalidOp =
    "EInvalidOp: Ung\xFC"
    "ltige Gleitkommaoperation";
const std::string kZeroDivide = "EZeroDivide: Gleitkommadivision durch Null";
const std::string kOverflow =
    "EOverflow: Gleitkomma\xFC"
    "berlauf";

struct FaultCase {
  const char* name;
  std::function<Real()> step;
  const std::string& fault;
};

const FaultCase kFaultCases[] = {
    {"0 / 0", [] { return Div(0, 0); }, kInvalidOp},
    {"-0 / 0", [] { return Div(-0.0L, 0); }, kInvalidOp},
    {"inf / inf", [] { return Div(kInf, kInf); }, kInvalidOp},
    {"-inf / inf", [] { return Div(-kInf, kInf); }, kInvalidOp},
    {"inf - inf", [] { return Sub(kInf, kInf); }, kInvalidOp},
    {"inf + -inf", [] { return Add(kInf, -kInf); }, kInvalidOp},
    {"0 * inf", [] { return Mul(0, kInf); }, kInvalidOp},
    {"-inf * -0", [] { return Mul(-kInf, -0.0L); }, kInvalidOp},
    {"ln(-1)", [] { return Ln(-1); }, kInvalidOp},
    {"ln(-inf)", [] { return Ln(-kInf); }, kInvalidOp},
    {"log10(-denormal)", [] { return Log10(-kDenormMin); }, kInvalidOp},
    {"exp(+inf)", [] { return Exp(kInf); }, kInvalidOp},
    {"exp(-inf)", [] { return Exp(-kInf); }, kInvalidOp},
    {"1 / 0", [] { return Div(1, 0); }, kZeroDivide},
    {"-5 / -0", [] { return Div(-5, -0.0L); }, kZeroDivide},
    {"denormal / 0", [] { return Div(kDenormMin, 0); }, kZeroDivide},
    {"ln(0)", [] { return Ln(0); }, kZeroDivide},
    {"ln(-0)", [] { return Ln(-0.0L); }, kZeroDivide},
    {"log10(0)", [] { return Log10(0); }, kZeroDivide},
    {"log10(-0)", [] { return Log10(-0.0L); }, kZeroDivide},
    {"1e4000 * 1e4000", [] { return Mul(1e4000L, 1e4000L); }, kOverflow},
    {"-1e4000 * 1e4000", [] { return Mul(-1e4000L, 1e4000L); }, kOverflow},
    {"1e4000 / 1e-4000", [] { return Div(1e4000L, 1e-4000L); }, kOverflow},
    {"max + max", [] { return Add(kMax, kMax); }, kOverflow},
    {"-max - max", [] { return Sub(-kMax, kMax); }, kOverflow},
    // Exactly half an ulp above the largest finite value rounds up (its
    // significand is odd), so the sum overflows only after rounding.
    {"max + half ulp", [] { return Add(kMax, std::ldexp(1.0L, 16319)); }, kOverflow},
    {"exp(11357)", [] { return Exp(11357); }, kOverflow},
    {"exp(1e4000)", [] { return Exp(1e4000L); }, kOverflow},
};

TEST(ArithmeticFaultTest, EachConditionRaisesItsKindWithItsMessage) {
  for (const FaultCase& c : kFaultCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FaultOf(c.step), c.fault);
  }
}

TEST(ArithmeticFaultTest, FaultKindsDeriveFromEMathError) {
  EXPECT_THROW(Div(1, 0), EMathError);
  EXPECT_THROW(Ln(-1), EExternal);
  EXPECT_THROW(Exp(11357), Exception);
}

struct SilentCase {
  const char* name;
  std::function<Real()> step;
  Real result;
};

TEST(ArithmeticFaultTest, UnlistedInfinityOperationsAndUnderflowAreSilent) {
  const SilentCase cases[] = {
      {"inf * 2", [] { return Mul(kInf, 2); }, kInf},
      {"-inf * 3", [] { return Mul(-kInf, 3); }, -kInf},
      {"inf * -denormal", [] { return Mul(kInf, -kDenormMin); }, -kInf},
      {"inf + 1", [] { return Add(kInf, 1); }, kInf},
      {"inf + inf", [] { return Add(kInf, kInf); }, kInf},
      {"1 - inf", [] { return Sub(1, kInf); }, -kInf},
      {"inf / 2", [] { return Div(kInf, 2); }, kInf},
      {"inf / -0", [] { return Div(kInf, -0.0L); }, -kInf},
      {"1 / inf", [] { return Div(1, kInf); }, 0.0L},
      {"-1 / inf", [] { return Div(-1, kInf); }, -0.0L},
      {"ln(inf)", [] { return Ln(kInf); }, kInf},
      {"log10(inf)", [] { return Log10(kInf); }, kInf},
      // Underflow and denormal operands.
      {"1e-4000 * 1e-4000", [] { return Mul(1e-4000L, 1e-4000L); }, 0.0L},
      {"-1e-4000 * 1e-4000", [] { return Mul(-1e-4000L, 1e-4000L); }, -0.0L},
      {"min normal / 2", [] { return Div(kMinNormal, 2); }, std::ldexp(1.0L, -16383)},
      {"denormal + denormal", [] { return Add(kDenormMin, kDenormMin); }, 2 * kDenormMin},
      {"denormal * 0.5 ties to even", [] { return Mul(kDenormMin, 0.5L); }, 0.0L},
      {"max + quarter ulp", [] { return Add(kMax, std::ldexp(1.0L, 16318)); }, kMax},
      {"exp(-20000)", [] { return Exp(-20000); }, 0.0L},
      {"exp(0)", [] { return Exp(0); }, 1.0L},
      {"ln(1)", [] { return Ln(1); }, 0.0L},
      {"log10(1)", [] { return Log10(1); }, 0.0L},
  };
  for (const SilentCase& c : cases) {
    SCOPED_TRACE(c.name);
    Real result = 0;
    EXPECT_EQ(FaultOf([&] { return result = c.step(); }), "no fault");
    EXPECT_EQ(BitsText(result), BitsText(c.result));
  }
}

TEST(ElementaryFunctionTest, LogarithmsAndExponentialAreExtendedPrecise) {
  // Within a few ulps of the true values (1 ulp of 1 is about 1.1e-19).
  EXPECT_NEAR(static_cast<double>(Ln(2.718281828459045235360287471352662498L) - 1), 0, 4e-19);
  EXPECT_NEAR(static_cast<double>(Log10(1000) - 3), 0, 1e-18);
  EXPECT_NEAR(static_cast<double>(Ln(10) / 2.302585092994045684017991454684364208L - 1), 0, 4e-19);
  EXPECT_NEAR(static_cast<double>(Exp(1) / 2.718281828459045235360287471352662498L - 1), 0, 4e-19);
  EXPECT_NEAR(static_cast<double>(Exp(-1) * 2.718281828459045235360287471352662498L - 1), 0, 4e-19);
  EXPECT_NEAR(static_cast<double>(Log10(1e-4940L)), -4940.0, 1e-9);  // denormal argument

  const Real large = Exp(11356);
  EXPECT_TRUE(std::isfinite(large));
  EXPECT_NEAR(static_cast<double>(large / 7.049145799985662438e4931L), 1.0, 1e-15);
  EXPECT_EQ(std::fpclassify(Exp(-11390)), FP_SUBNORMAL);
  EXPECT_TRUE(std::isfinite(Exp(11356.5234L)));
}

TEST(ArithmeticFaultTest, AfterAnyFaultTheNextComputationIsUnaffected) {
  const Real third = Div(1, 3);
  const Real ln3 = Ln(3);
  const Real exp3 = Exp(3);
  // Enough rounds to expose a leaked x87 register (the stack has eight).
  for (int round = 0; round < 10; ++round) {
    for (const FaultCase& c : kFaultCases) {
      SCOPED_TRACE(c.name);
      // The reset must also restore the rounding (an overflow under upward
      // rounding would round a negative result to -max instead).
      if (&c.fault != &kOverflow) std::fesetround(FE_UPWARD);
      EXPECT_NE(FaultOf(c.step), "no fault");
      EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
      EXPECT_EQ(std::fegetround(), FE_TONEAREST);
      EXPECT_EQ(BitsText(Div(1, 3)), BitsText(third));
      EXPECT_EQ(BitsText(Ln(3)), BitsText(ln3));
      EXPECT_EQ(BitsText(Exp(3)), BitsText(exp3));
    }
  }
  // Still 64-bit precision: 1 + 2^-63 is not 1.
  volatile Real tiny = std::ldexp(1.0L, -63);
  EXPECT_NE(Add(1, tiny), 1.0L);
  std::fesetround(FE_TONEAREST);
}

}  // namespace
}  // namespace vantiro
