// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/extended_checked.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "calc/exceptions.h"
#include "tests/extended/extended_test_support.h"

namespace vantiro {
namespace {

using testing::kInf;
using testing::PowerOfTwo;

// "<class>: <message>" of the fault that `step` raises, or "no fault".
std::string FaultOf(const std::function<Extended()>& step) {
  // Only the three concrete fault classes are turned into text; any other exception passes through
  // and fails the test.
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

TEST(ExtendedCheckedTest, EachFaultRaisesItsExceptionWithItsMessage) {
  const std::string invalid =
      "EInvalidOp: Ung\xFC"
      "ltige Gleitkommaoperation";
  const std::string zeroDivide = "EZeroDivide: Gleitkommadivision durch Null";
  // Split after the escape, because the b and e that follow would be read as further hex digits.
  const std::string overflow =
      "EOverflow: Gleitkomma\xFC"
      "berlauf";
  // Faulting and silent steps share one table, the silent ones expecting "no fault". The product
  // 2^32000 exceeds the range, which ends below 2^16384, and is a fault; its counterpart 2^-32000
  // underflows without one. A NaN operand keeps even a division by zero silent.
  const struct {
    const char* name;
    std::function<Extended()> step;
    std::string fault;
  } cases[] = {
      {"0 / 0", [] { return Div(0, 0); }, invalid},
      {"inf - inf", [] { return Sub(kInf, kInf); }, invalid},
      {"0 * inf", [] { return Mul(0, kInf); }, invalid},
      {"inf + -inf", [] { return Add(kInf, -kInf); }, invalid},
      {"ln(-1)", [] { return Ln(-1); }, invalid},
      {"exp(-inf)", [] { return Exp(-kInf); }, invalid},
      {"1 / -0", [] { return Div(1, -Extended(0)); }, zeroDivide},
      {"log10(0)", [] { return Log10(0); }, zeroDivide},
      {"2^16000 * 2^16000", [] { return Mul(PowerOfTwo(16000), PowerOfTwo(16000)); }, overflow},
      {"exp(11357)", [] { return Exp(11357); }, overflow},
      {"2^-16000 * 2^-16000", [] { return Mul(PowerOfTwo(-16000), PowerOfTwo(-16000)); },
       "no fault"},
      {"NaN / 0", [] { return Div(std::numeric_limits<Extended>::quiet_NaN(), 0); }, "no fault"},
      {"ln(inf)", [] { return Ln(kInf); }, "no fault"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FaultOf(c.step), c.fault);
  }
}

// EXPECT_THROW catches by the named base class, so it passes only if the thrown kind is that class
// or derives from it.
TEST(ExtendedCheckedTest, FaultKindsDeriveFromEMathError) {
  EXPECT_THROW(Div(1, 0), EMathError);
  EXPECT_THROW(Ln(-1), EExternal);
  EXPECT_THROW(Exp(11357), Exception);
}

TEST(ExtendedCheckedTest, ResultsWithoutFaultsPassUnchanged) {
  // The checked division must return the very bits of the Quotient value, rounding included.
  EXPECT_EQ(BitsText(Div(1, 3)), BitsText(Quotient(1, 3).value));
  // No tolerance here: the logarithm of 1000 has to come out as exactly 3.
  EXPECT_EQ(BitsText(Log10(1000)), BitsText(Extended(3)));
  EXPECT_EQ(BitsText(Exp(0)), BitsText(Extended(1)));
}

}  // namespace
}  // namespace vantiro
