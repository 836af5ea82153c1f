// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/antenna_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <typeinfo>

#include "calc/exceptions.h"
#include "calc/number_text.h"
#include "tests/calc/same_state.h"

namespace vantiro {
namespace {

constexpr Real kInf = std::numeric_limits<Real>::infinity();

// Distance of `actual` from `expected` in units in the last place of `expected`.
Real UlpDistance(Real actual, Real expected) {
  if (actual == expected) return 0;
  if (!std::isfinite(actual) || !std::isfinite(expected)) return kInf;
  const Real ulp = std::ldexp(1.0L, std::ilogb(expected) - 63);
  return std::fabs(actual - expected) / ulp;
}

// The start state as the program has it right after start-up.
AntennaState StartState() {
  AntennaState state;
  InitAntennaState(state);
  return state;
}

using testing::ExpectSameState;

TEST(InitAntennaState, StartValuesStemFromAFluxButKeepNoFlux) {
  AntennaState state;
  InitAntennaState(state);

  AntennaState expected;  // every other member zero or empty
  expected.effectiveArea = 15.5L;
  // 3.27e-19 * 15.5 / 2.76e-22, each step rounded to extended.
  expected.antennaTemperature = 18364.1304347826086971L;
  expected.antennaTemperatureText = "18364.1304";  // ten characters, no blank
  ExpectSameState(expected, state);
}

// The formula examples, each from the start state, against each step rounded
// correctly to extended; the texts are the padded texts the window shows.
// Chains of +, -, *, / match exactly. ln, log10 and exp may be a bit or two
// off (exp rounds x * log2 e before it scales, which costs two bits at
// exp(4.6)), and Tsys, divided by riseFactor, inherits riseFactor's error.
struct FormulaCase {
  const char* name;
  std::function<Real(AntennaState&)> compute;
  Real expected;  // the correctly rounded result of each step
  Real maxUlps;
  const char* padded;
};

Real AreaOfNineMetres(AntennaState& s) {
  ComputeArea(s, 9);
  return s.effectiveArea;
}

// Flux 327000 Jy on the 9 m dish.
void NineMetreDishOnTheSource(AntennaState& s) {
  ComputeArea(s, 9);
  SetFlux(s, 327000);
  ComputeAntennaTemperature(s);
}

// The nine metre dish on the source with a signal rise given in dB: the rise
// factor and Tsys computed from it.
void NineMetreDishWithRise(AntennaState& s, Real riseDecibels) {
  NineMetreDishOnTheSource(s);
  s.signalRise = riseDecibels;
  ComputeSystemTemperature(s);
}

const FormulaCase kFormulaCases[] = {
    {"AreaOfNineMetres", AreaOfNineMetres, 34.9894881793563221929L, 0, "   34.9895"},
    {"AreaOfMinusNineMetresIsTheSame",
     [](AntennaState& s) {
       ComputeArea(s, -9);
       return s.effectiveArea;
     },
     34.9894881793563221929L, 0, "   34.9895"},
    {"AreaOfZeroIsZeroWithoutFault",
     [](AntennaState& s) {
       ComputeArea(s, 0);
       return s.effectiveArea;
     },
     0, 0, "    0.0000"},
    // The steps, not a rounder figure, decide where the area overflows: ~1.66e2465.
    {"AreaJustBelowTheOverflowOfItsSteps",
     [](AntennaState& s) {
       ComputeArea(s, 1.65e2465L);
       return s.effectiveArea;
     },
     1.17603557491725416257e+4930L, 0, " 1.2E+4930"},
    {"ScaledFlux",
     [](AntennaState& s) {
       SetFlux(s, 327000);
       return s.scaledFlux;
     },
     3.26999999999999999993e-20L, 0, "    0.0000"},
    {"InfiniteFluxStaysInfiniteWithoutFault",
     [](AntennaState& s) {
       SetFlux(s, kInf);
       return s.scaledFlux;
     },
     kInf, 0, "      +Inf"},
    {"AntennaTemperatureOfTheNineMetreDish",
     [](AntennaState& s) {
       NineMetreDishOnTheSource(s);
       return s.antennaTemperature;
     },
     4145.49370820634686829L, 0, " 4145.4937"},
    {"SignalRiseOverSystemTemperature150",
     [](AntennaState& s) {
       NineMetreDishOnTheSource(s);
       s.systemTemperature = 150;
       ComputeSignalRise(s);
       return s.signalRise;
     },
     14.5694033967117032181L, 2, "   14.5694"},
    {"RiseFactorOfTwoDecibels",
     [](AntennaState& s) {
       NineMetreDishWithRise(s, 2);
       return s.riseFactor;
     },
     0.584893192461113485200L, 2, "    0.5849"},
    {"SystemTemperatureFromTwoDecibels",
     [](AntennaState& s) {
       NineMetreDishWithRise(s, 2);
       return s.systemTemperature;
     },
     7087.60806526562410657L, 4, " 7087.6081"},
    // 4.343 is not 10 / ln 10: the round trip misses 150.
    {"RoundTripMissesTheStartingSystemTemperature",
     [](AntennaState& s) {
       NineMetreDishOnTheSource(s);
       s.systemTemperature = 150;
       ComputeSignalRise(s);
       ComputeSystemTemperature(s);
       return s.systemTemperature;
     },
     149.993375164503652375L, 2, "  149.9934"},
    {"SystemTemperatureFromTheStartAntennaTemperature",
     [](AntennaState& s) {
       s.signalRise = 2;
       ComputeSystemTemperature(s);
       return s.systemTemperature;
     },
     31397.4084011988983498L, 4, "31397.4084"},
    {"NegativeRiseGivesNegativeRiseFactorWithoutFault",
     [](AntennaState& s) {
       NineMetreDishWithRise(s, -3);
       return s.riseFactor;
     },
     -0.498812766372727715001L, 2, "   -0.4988"},
    {"NegativeRiseGivesNegativeSystemTemperatureWithoutFault",
     [](AntennaState& s) {
       NineMetreDishWithRise(s, -3);
       return s.systemTemperature;
     },
     -8310.72095117291131672L, 4, "-8310.7210"},
    {"WavelengthAt1420MHz", [](AntennaState&) { return ComputeWavelength(1420); },
     0.211267605633802816895L, 0, "    0.2113"},
    {"BeamwidthAt1420MHz",
     [](AntennaState&) { return ComputeBeamwidth(ComputeWavelength(1420), 9); },
     1.64319248826291079810L, 0, "    1.6432"},
    {"GainAt1420MHz", [](AntennaState&) { return ComputeGain(9, ComputeWavelength(1420)); },
     39.0633145736904922561L, 2, "   39.0633"},
    {"WavelengthAt144MHz", [](AntennaState&) { return ComputeWavelength(144); },
     2.08333333333333333326L, 0, "    2.0833"},
    {"BeamwidthAt144MHz", [](AntennaState&) { return ComputeBeamwidth(ComputeWavelength(144), 9); },
     16.2037037037037037028L, 0, "   16.2037"},
    {"GainAt144MHz", [](AntennaState&) { return ComputeGain(9, ComputeWavelength(144)); },
     19.1847975279343557365L, 2, "   19.1848"},
};

TEST(AntennaFormulas, ExamplesMatchStepwiseExtendedRounding) {
  for (const FormulaCase& c : kFormulaCases) {
    SCOPED_TRACE(c.name);
    AntennaState state = StartState();
    const Real actual = c.compute(state);
    EXPECT_LE(UlpDistance(actual, c.expected), c.maxUlps)
        << "actual " << static_cast<double>(actual);
    EXPECT_EQ(RealToPaddedText(actual), c.padded);
  }
}

TEST(AntennaFormulas, ComputeAreaStoresTheDiameterAsGiven) {
  AntennaState state = StartState();
  ComputeArea(state, -9);
  EXPECT_EQ(state.diameter, -9);
}

TEST(AntennaFormulas, SetFluxDoesNotTouchTheAntennaTemperature) {
  AntennaState state = StartState();
  SetFlux(state, 327000);
  EXPECT_EQ(state.antennaTemperature, 18364.1304347826086971L);
}

// A fault leaves the member the faulting step was computing as it was, and
// members stored by earlier steps with their new values.
struct FaultCase {
  const char* name;
  std::function<void(AntennaState&)> prepare;
  std::function<void(AntennaState&)> run;
  const std::type_info& type;
  const char* message;
  std::function<void(AntennaState&)> changes;  // applied to the state before `run`
};

const char kInvalidOp[] = "Ung\xFCltige Gleitkommaoperation";
const char kZeroDivide[] = "Gleitkommadivision durch Null";
const char kOverflow[] =
    "Gleitkomma\xFC"
    "berlauf";

void Unchanged(AntennaState&) {}

void OnTheSource(AntennaState& s) {
  s.antennaTemperature = 4145.49370820634686829L;
  s.effectiveArea = 34.9894881793563221929L;
  s.scaledFlux = 3.26999999999999999993e-20L;
}

const FaultCase kFaultCases[] = {
    {"AreaOverflowsAtItsStepsAbove1_66e2465", Unchanged,
     [](AntennaState& s) { ComputeArea(s, 1.67e2465L); }, typeid(EOverflow), kOverflow,
     [](AntennaState& s) { s.diameter = 1.67e2465L; }},
    {"AntennaTemperatureProductOverflows",
     [](AntennaState& s) {
       s.scaledFlux = 1e4000L;
       s.effectiveArea = 1e4000L;
     },
     ComputeAntennaTemperature, typeid(EOverflow), kOverflow, Unchanged},
    {"AntennaTemperatureQuotientOverflowsKeepingTheProduct",
     [](AntennaState& s) {
       s.scaledFlux = 1e4900L;
       s.effectiveArea = 1e20L;
     },
     ComputeAntennaTemperature, typeid(EOverflow), kOverflow,
     [](AntennaState& s) { s.antennaTemperature = 1.00000000000000000004e+4920L; }},
    {"InfiniteFluxOnZeroArea",
     [](AntennaState& s) {
       s.scaledFlux = kInf;
       s.effectiveArea = 0;
     },
     ComputeAntennaTemperature, typeid(EInvalidOp), kInvalidOp, Unchanged},
    {"SignalRiseOverZeroSystemTemperature",
     [](AntennaState& s) {
       OnTheSource(s);
       s.systemTemperature = 0;
     },
     ComputeSignalRise, typeid(EZeroDivide), kZeroDivide, Unchanged},
    {"SignalRiseWithBothTemperaturesZero",
     [](AntennaState& s) {
       s.antennaTemperature = 0;
       s.systemTemperature = 0;
     },
     ComputeSignalRise, typeid(EInvalidOp), kInvalidOp, Unchanged},
    {"SignalRiseOfANegativeRatio",
     [](AntennaState& s) {
       OnTheSource(s);
       s.systemTemperature = -100;
     },
     ComputeSignalRise, typeid(EInvalidOp), kInvalidOp, Unchanged},
    {"SignalRiseOfAZeroRatio",
     [](AntennaState& s) {
       OnTheSource(s);
       s.systemTemperature = -s.antennaTemperature;
     },
     ComputeSignalRise, typeid(EZeroDivide), kZeroDivide, Unchanged},
    {"RiseOf5000DecibelsOverflowsTheWholePower",
     [](AntennaState& s) {
       OnTheSource(s);
       s.signalRise = 5000;
     },
     ComputeSystemTemperature, typeid(EOverflow), kOverflow, Unchanged},
    {"RiseOfMinus5000DecibelsTakesTheLogarithmOfZero",
     [](AntennaState& s) {
       OnTheSource(s);
       s.signalRise = -5000;
     },
     ComputeSystemTemperature, typeid(EZeroDivide), kZeroDivide,
     [](AntennaState& s) { s.riseFactor = 0; }},
    {"RiseOfZeroDecibels",
     [](AntennaState& s) {
       OnTheSource(s);
       s.signalRise = 0;
     },
     ComputeSystemTemperature, typeid(EZeroDivide), kZeroDivide,
     [](AntennaState& s) { s.riseFactor = 0; }},
    {"RiseSoNearZeroThatTheRootRoundsToOne",
     [](AntennaState& s) {
       OnTheSource(s);
       s.signalRise = 1e-30L;
     },
     ComputeSystemTemperature, typeid(EZeroDivide), kZeroDivide,
     [](AntennaState& s) { s.riseFactor = 0; }},
    {"RiseOfZeroDecibelsWithoutAntennaTemperature",
     [](AntennaState& s) {
       s.antennaTemperature = 0;
       s.signalRise = 0;
     },
     ComputeSystemTemperature, typeid(EInvalidOp), kInvalidOp,
     [](AntennaState& s) { s.riseFactor = 0; }},
    {"InfiniteRise",
     [](AntennaState& s) {
       OnTheSource(s);
       s.signalRise = kInf;
     },
     ComputeSystemTemperature, typeid(EInvalidOp), kInvalidOp, Unchanged},
    {"WavelengthOfZeroMegahertz", Unchanged, [](AntennaState&) { ComputeWavelength(0); },
     typeid(EZeroDivide), kZeroDivide, Unchanged},
    {"BeamwidthOfAZeroDiameter", Unchanged,
     [](AntennaState&) { ComputeBeamwidth(ComputeWavelength(1420), 0); }, typeid(EZeroDivide),
     kZeroDivide, Unchanged},
    {"GainOfAZeroDiameter", Unchanged,
     [](AntennaState&) { ComputeGain(0, ComputeWavelength(1420)); }, typeid(EZeroDivide),
     kZeroDivide, Unchanged},
};

TEST(AntennaFormulas, FaultKeepsTheMemberOfTheFaultingStep) {
  for (const FaultCase& c : kFaultCases) {
    SCOPED_TRACE(c.name);
    AntennaState state = StartState();
    // Distinct values, so that a member that is written shows it.
    state.diameter = 1.25L;
    state.riseFactor = 2.5L;
    state.systemTemperature = 150;
    state.signalRise = 2;
    c.prepare(state);
    AntennaState expected = state;
    c.changes(expected);
    try {
      c.run(state);
      ADD_FAILURE() << "no fault";
    } catch (const Exception& e) {
      EXPECT_EQ(typeid(e), c.type) << typeid(e).name();
      EXPECT_EQ(e.Message(), c.message);
    }
    ExpectSameState(expected, state);
  }
}

TEST(AntennaFormulas, FaultLeavesNothingBehindForTheNextComputation) {
  AntennaState state = StartState();
  state.signalRise = 0;
  EXPECT_THROW(ComputeSystemTemperature(state), EZeroDivide);
  state.signalRise = 2;
  ComputeSystemTemperature(state);
  EXPECT_EQ(RealToPaddedText(state.systemTemperature), "31397.4084");
}

}  // namespace
}  // namespace vantiro
