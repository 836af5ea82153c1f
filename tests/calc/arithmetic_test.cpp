// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/arithmetic.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <functional>
#include <limits>
#include <string>
#include <typeinfo>

#include "calc/exceptions.h"
#include "extended/bits.h"

namespace vantiro {
namespace {

using namespace vantiro::literals;

// The extremes of the 80-bit format: the largest finite value lies just below 2^16384, the
// smallest normal one is 2^-16382 and the smallest subnormal one 2^-16445.
constexpr Real kInf = std::numeric_limits<Real>::infinity();
constexpr Real kMax = std::numeric_limits<Real>::max();
constexpr Real kMinNormal = std::numeric_limits<Real>::min();
constexpr Real kDenormMin = std::numeric_limits<Real>::denorm_min();

// 2^n, exactly.
Real TwoTo(int n) { return TimesPowerOfTwo(1, n).value; }

// "<class>: <message>" of the fault that `step` raises, or "no fault".
std::string FaultOf(const std::function<Real()>& step) {
  // The value of the step is dropped, since only what it throws counts here. An exception of
  // another kind is not caught and fails the running test.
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

// The messages are Windows-1252 bytes, so the u with umlaut is the single byte FC and not a UTF-8
// pair.
const std::string kInvalidOp =
    "EInvalidOp: Ung\xFC"
    "ltige Gleitkommaoperation";
const std::string kZeroDivide = "EZeroDivide: Gleitkommadivision durch Null";
// The literal has to break after the escape: b and e are hex digits, so in one piece \xFC would
// run on into "berlauf".
const std::string kOverflow =
    "EOverflow: Gleitkomma\xFC"
    "berlauf";

struct FaultCase {
  const char* name;
  std::function<Real()> step;
  // Refers to one of the three strings above instead of copying it; they have static storage, so
  // they last as long as the table.
  const std::string& fault;
};

// Zero over zero is invalid, while any other finite value over zero is a zero divide; likewise a
// logarithm is invalid below zero and a zero divide at either zero. The half ulp follows from the
// 64-bit significand: the last place of the largest value is 2^(16383-63) = 2^16320, half of it
// 2^16319. The exponential overflows from 16384 * ln 2, about 11356.52, so 11357 is just beyond.
const FaultCase kFaultCases[] = {
    {"0 / 0", [] { return Div(0, 0); }, kInvalidOp},
    {"-0 / 0", [] { return Div(-0.0_x, 0); }, kInvalidOp},
    {"inf / inf", [] { return Div(kInf, kInf); }, kInvalidOp},
    {"-inf / inf", [] { return Div(-kInf, kInf); }, kInvalidOp},
    {"inf - inf", [] { return Sub(kInf, kInf); }, kInvalidOp},
    {"inf + -inf", [] { return Add(kInf, -kInf); }, kInvalidOp},
    {"0 * inf", [] { return Mul(0, kInf); }, kInvalidOp},
    {"-inf * -0", [] { return Mul(-kInf, -0.0_x); }, kInvalidOp},
    {"ln(-1)", [] { return Ln(-1); }, kInvalidOp},
    {"ln(-inf)", [] { return Ln(-kInf); }, kInvalidOp},
    {"log10(-denormal)", [] { return Log10(-kDenormMin); }, kInvalidOp},
    {"exp(+inf)", [] { return Exp(kInf); }, kInvalidOp},
    {"exp(-inf)", [] { return Exp(-kInf); }, kInvalidOp},
    {"1 / 0", [] { return Div(1, 0); }, kZeroDivide},
    {"-5 / -0", [] { return Div(-5, -0.0_x); }, kZeroDivide},
    {"denormal / 0", [] { return Div(kDenormMin, 0); }, kZeroDivide},
    {"ln(0)", [] { return Ln(0); }, kZeroDivide},
    {"ln(-0)", [] { return Ln(-0.0_x); }, kZeroDivide},
    {"log10(0)", [] { return Log10(0); }, kZeroDivide},
    {"log10(-0)", [] { return Log10(-0.0_x); }, kZeroDivide},
    {"1e4000 * 1e4000", [] { return Mul(1e4000_x, 1e4000_x); }, kOverflow},
    {"-1e4000 * 1e4000", [] { return Mul(-1e4000_x, 1e4000_x); }, kOverflow},
    {"1e4000 / 1e-4000", [] { return Div(1e4000_x, 1e-4000_x); }, kOverflow},
    {"max + max", [] { return Add(kMax, kMax); }, kOverflow},
    {"-max - max", [] { return Sub(-kMax, kMax); }, kOverflow},
    // Exactly half an ulp above the largest finite value rounds up (its
    // significand is odd), so the sum overflows only after rounding.
    {"max + half ulp", [] { return Add(kMax, TwoTo(16319)); }, kOverflow},
    {"exp(11357)", [] { return Exp(11357); }, kOverflow},
    {"exp(1e4000)", [] { return Exp(1e4000_x); }, kOverflow},
    {"2^16000 * 2^16000", [] { return Mul(TwoTo(16000), TwoTo(16000)); }, kOverflow},
};

// Class and message are compared as one string, so a right message from the wrong class fails too.
TEST(ArithmeticFaultTest, EachConditionRaisesItsKindWithItsMessage) {
  for (const FaultCase& c : kFaultCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FaultOf(c.step), c.fault);
  }
}

// EXPECT_THROW also accepts classes derived from the one named, which is what makes these lines a
// check of the hierarchy. Each line pairs a different fault kind with a different ancestor.
TEST(ArithmeticFaultTest, FaultKindsDeriveFromEMathError) {
  EXPECT_THROW(Div(1, 0), EMathError);
  EXPECT_THROW(Ln(-1), EExternal);
  EXPECT_THROW(Exp(11357), Exception);
}

TEST(ArithmeticFaultTest, ResultsWithoutFaultsPassUnchanged) {
  // Quotient hands back its value in a result instead of throwing; the checked division must pass
  // on the same bits.
  EXPECT_EQ(BitsText(Div(1, 3)), BitsText(Quotient(1, 3).value));
  EXPECT_EQ(BitsText(Log10(1000)), BitsText(Extended(3)));
  EXPECT_EQ(BitsText(Exp(0)), BitsText(Extended(1)));
}

// The expected result is compared as text of its bits, so a NaN can match itself, which it never
// does with ==.
struct SilentCase {
  const char* name;
  std::function<Real()> step;
  Real result;
};

// Overflow is a fault only when finite operands leave the range; an infinite operand may give an
// infinite result silently. At the small end 2^-16000 squared is 2^-32000, far below 2^-16445, and
// becomes zero, while half the smallest normal value, 2^-16383, still fits as a subnormal. A
// quarter ulp, 2^16318, is rounded away from the largest value.
TEST(ArithmeticFaultTest, UnlistedInfinityOperationsAndUnderflowAreSilent) {
  const SilentCase cases[] = {
      {"inf * 2", [] { return Mul(kInf, 2); }, kInf},
      {"-inf * 3", [] { return Mul(-kInf, 3); }, -kInf},
      {"inf * -denormal", [] { return Mul(kInf, -kDenormMin); }, -kInf},
      {"inf + 1", [] { return Add(kInf, 1); }, kInf},
      {"inf + inf", [] { return Add(kInf, kInf); }, kInf},
      {"1 - inf", [] { return Sub(1, kInf); }, -kInf},
      {"inf / 2", [] { return Div(kInf, 2); }, kInf},
      {"inf / -0", [] { return Div(kInf, -0.0_x); }, -kInf},
      {"1 / inf", [] { return Div(1, kInf); }, 0.0_x},
      {"-1 / inf", [] { return Div(-1, kInf); }, -0.0_x},
      {"ln(inf)", [] { return Ln(kInf); }, kInf},
      {"log10(inf)", [] { return Log10(kInf); }, kInf},
      // Underflow and denormal operands.
      {"1e-4000 * 1e-4000", [] { return Mul(1e-4000_x, 1e-4000_x); }, 0.0_x},
      {"2^-16000 * 2^-16000", [] { return Mul(TwoTo(-16000), TwoTo(-16000)); }, 0.0_x},
      {"-1e-4000 * 1e-4000", [] { return Mul(-1e-4000_x, 1e-4000_x); }, -0.0_x},
      {"min normal / 2", [] { return Div(kMinNormal, 2); }, TwoTo(-16383)},
      {"denormal + denormal", [] { return Add(kDenormMin, kDenormMin); }, 2 * kDenormMin},
      {"denormal * 0.5 ties to even", [] { return Mul(kDenormMin, 0.5_x); }, 0.0_x},
      {"max + quarter ulp", [] { return Add(kMax, TwoTo(16318)); }, kMax},
      {"exp(-20000)", [] { return Exp(-20000); }, 0.0_x},
      {"exp(0)", [] { return Exp(0); }, 1.0_x},
      {"ln(1)", [] { return Ln(1); }, 0.0_x},
      {"log10(1)", [] { return Log10(1); }, 0.0_x},
      // A NaN operand: no formula makes one, but it passes silently too.
      {"NaN / 0", [] { return Div(std::numeric_limits<Real>::quiet_NaN(), 0); },
       std::numeric_limits<Real>::quiet_NaN()},
  };
  for (const SilentCase& c : cases) {
    SCOPED_TRACE(c.name);
    Real result = 0;
    // FaultOf drops the value, so the lambda stores it in result on the way. After a fault result
    // would stay 0.
    EXPECT_EQ(FaultOf([&] { return result = c.step(); }), "no fault");
    EXPECT_EQ(BitsText(result), BitsText(c.result));
  }
}

// The difference from the true value is formed in extended and only then turned into a double.
// Converting first would round to 53 bits and hide errors of this size.
TEST(ElementaryFunctionTest, LogarithmsAndExponentialAreExtendedPrecise) {
  // Within a few ulps of the true values (1 ulp of 1 is about 1.1e-19).
  EXPECT_NEAR(ToDouble(Ln(2.718281828459045235360287471352662498_x) - 1), 0, 4e-19);
  EXPECT_NEAR(ToDouble(Log10(1000) - 3), 0, 1e-18);
  EXPECT_NEAR(ToDouble(Ln(10) / 2.302585092994045684017991454684364208_x - 1), 0, 4e-19);
  EXPECT_NEAR(ToDouble(Exp(1) / 2.718281828459045235360287471352662498_x - 1), 0, 4e-19);
  EXPECT_NEAR(ToDouble(Exp(-1) * 2.718281828459045235360287471352662498_x - 1), 0, 4e-19);
  // The tolerance is wider because the argument itself is coarse: 1e-4940 is only about 2.7e10
  // times the smallest subnormal, so it keeps some 35 bits.
  EXPECT_NEAR(ToDouble(Log10(1e-4940_x)), -4940.0, 1e-9);  // denormal argument

  const Real large = Exp(11356);
  EXPECT_TRUE(IsFinite(large));
  EXPECT_NEAR(ToDouble(large / 7.049145799985662438e4931_x), 1.0, 1e-15);
  // Results are subnormal between ln 2^-16382, about -11355.1, and ln 2^-16445, about -11398.8.
  EXPECT_EQ(Exp(-11390).Kind(), ExtendedKind::kSubnormal);
  // Just under the overflow limit of 11356.523406.
  EXPECT_TRUE(IsFinite(Exp(11356.5234_x)));
}

TEST(ArithmeticFaultTest, AfterAnyFaultTheNextComputationIsUnaffected) {
  // Reference values, taken before this test raises its first fault.
  const Real third = Div(1, 3);
  const Real ln3 = Ln(3);
  const Real exp3 = Exp(3);
  // Repeating the table lets an effect show that builds up only over several faults.
  for (int round = 0; round < 10; ++round) {
    for (const FaultCase& c : kFaultCases) {
      SCOPED_TRACE(c.name);
      EXPECT_NE(FaultOf(c.step), "no fault");
      EXPECT_EQ(BitsText(Div(1, 3)), BitsText(third));
      EXPECT_EQ(BitsText(Ln(3)), BitsText(ln3));
      EXPECT_EQ(BitsText(Exp(3)), BitsText(exp3));
    }
  }
  // 64-bit precision: 1 + 2^-63 is not 1.
  EXPECT_NE(Add(1, TwoTo(-63)), 1);
}

// The arithmetic works in integers: whatever the processor's floating-point
// unit is set to, or has raised, the results are the same bits.
TEST(ArithmeticFaultTest, ResultsDoNotDependOnTheFloatingPointEnvironment) {
  // Taken before the rounding mode changes. Thirds and tenths have no finite binary form, so a
  // changed rounding direction could show in their last bit.
  const Real third = Div(1, 3);
  const Real ln3 = Ln(3);
  const Real exp3 = Exp(3);
  const Real tenth = Div(1, 10);
  for (const int rounding : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
    std::fesetround(rounding);
#if defined(FE_INEXACT) && defined(FE_OVERFLOW)  // WebAssembly has no flags to raise
    // With these flags already raised, arithmetic that read them would report a fault where there
    // is none.
    std::feraiseexcept(FE_INEXACT | FE_OVERFLOW);
#endif
    EXPECT_EQ(BitsText(Div(1, 3)), BitsText(third));
    EXPECT_EQ(BitsText(Ln(3)), BitsText(ln3));
    EXPECT_EQ(BitsText(Exp(3)), BitsText(exp3));
    EXPECT_EQ(BitsText(Div(1, 10)), BitsText(tenth));
    EXPECT_EQ(FaultOf([] { return Mul(1e4000_x, 1e4000_x); }), kOverflow);
  }
  // Rounding mode and flags belong to the thread and outlast the test, so later tests would
  // inherit them. A failed EXPECT does not leave the function, so these lines are still reached.
  std::fesetround(FE_TONEAREST);
  std::feclearexcept(FE_ALL_EXCEPT);
}

}  // namespace
}  // namespace vantiro
