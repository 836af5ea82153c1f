// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/antenna_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <typeinfo>

#include "calc/exceptions.h"
#include "calc/number_text.h"
#include "tests/calc/same_state.h"

namespace vantiro {
namespace {

using namespace vantiro::literals;

constexpr Real kInf = std::numeric_limits<Real>::infinity();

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
  expected.effectiveArea = 15.5_x;
  // 3.27e-19 * 15.5 / 2.76e-22, each step rounded to extended.
  expected.antennaTemperature = 18364.1304347826086971_x;
  expected.antennaTemperatureText = "18364.1304";  // ten characters, no blank
  ExpectSameState(expected, state);
}

// What the 9 m dish and the start flux of 327000 Jy come to, each step
// rounded correctly to extended.
constexpr Real kArea9m = 34.9894881793563221929_x;
constexpr Real kScaledFlux327000Jy = 3.26999999999999999993e-20_x;
constexpr Real kTa9m = 4145.49370820634686829_x;

// A computation from the start state and the figure it gives.
using Compute = std::function<Real(AntennaState&)>;

// The area of a dish of `diameter` metres.
Compute AreaOf(Real diameter) {
  return [diameter](AntennaState& s) {
    ComputeArea(s, diameter);
    return s.effectiveArea;
  };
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

// The rise factor and Tsys of that dish on the source for a rise of
// `riseDecibels`.
Compute RiseFactorOfARiseOf(Real riseDecibels) {
  return [riseDecibels](AntennaState& s) {
    NineMetreDishWithRise(s, riseDecibels);
    return s.riseFactor;
  };
}

Compute SystemTemperatureFromARiseOf(Real riseDecibels) {
  return [riseDecibels](AntennaState& s) {
    NineMetreDishWithRise(s, riseDecibels);
    return s.systemTemperature;
  };
}

// The beam figures of the 9 m dish at `megahertz`.
Compute WavelengthAt(Real megahertz) {
  return [megahertz](AntennaState&) { return ComputeWavelength(megahertz); };
}
Compute BeamwidthAt(Real megahertz) {
  return [megahertz](AntennaState&) { return ComputeBeamwidth(ComputeWavelength(megahertz), 9); };
}
Compute GainAt(Real megahertz) {
  return [megahertz](AntennaState&) { return ComputeGain(9, ComputeWavelength(megahertz)); };
}

// The formula examples, each from the start state, against each step rounded
// correctly to extended; the texts are the padded texts the window shows.
// Every step is correctly rounded, ln, log10 and exp included, so each
// result has exactly those bits.
struct FormulaCase {
  const char* name;
  Compute compute;
  Real correctlyRounded;  // the result with each step rounded correctly
  const char* padded;     // the result as the window shows it
};

// Cases print as their names (--gtest_list_tests, failures).
void PrintTo(const FormulaCase& c, std::ostream* out) { *out << c.name; }

// A case's part of its test's name (--gtest_filter, --gtest_list_tests).
template <class Case>
std::string NameOf(const ::testing::TestParamInfo<Case>& info) {
  return info.param.name;
}

const FormulaCase kFormulaCases[] = {
    {.name = "AreaOfNineMetres",
     .compute = AreaOf(9),
     .correctlyRounded = kArea9m,
     .padded = "   34.9895"},
    {.name = "AreaOfMinusNineMetresIsTheSame",
     .compute = AreaOf(-9),
     .correctlyRounded = kArea9m,
     .padded = "   34.9895"},
    {.name = "AreaOfZeroIsZeroWithoutFault",
     .compute = AreaOf(0),
     .correctlyRounded = 0,
     .padded = "    0.0000"},
    // The steps, not a rounder figure, decide where the area overflows: ~1.66e2465.
    {.name = "AreaJustBelowTheOverflowOfItsSteps",
     .compute = AreaOf(1.65e2465_x),
     .correctlyRounded = 1.17603557491725416257e+4930_x,
     .padded = " 1.2E+4930"},
    {.name = "ScaledFlux",
     .compute =
         [](AntennaState& s) {
           SetFlux(s, 327000);
           return s.scaledFlux;
         },
     .correctlyRounded = kScaledFlux327000Jy,
     .padded = "    0.0000"},
    {.name = "InfiniteFluxStaysInfiniteWithoutFault",
     .compute =
         [](AntennaState& s) {
           SetFlux(s, kInf);
           return s.scaledFlux;
         },
     .correctlyRounded = kInf,
     .padded = "      +Inf"},
    {.name = "AntennaTemperatureOfTheNineMetreDish",
     .compute =
         [](AntennaState& s) {
           NineMetreDishOnTheSource(s);
           return s.antennaTemperature;
         },
     .correctlyRounded = kTa9m,
     .padded = " 4145.4937"},
    {.name = "SignalRiseOverSystemTemperature150",
     .compute =
         [](AntennaState& s) {
           NineMetreDishOnTheSource(s);
           s.systemTemperature = 150;
           ComputeSignalRise(s);
           return s.signalRise;
         },
     .correctlyRounded = 14.5694033967117032181_x,
     .padded = "   14.5694"},
    {.name = "RiseFactorOfTwoDecibels",
     .compute = RiseFactorOfARiseOf(2),
     .correctlyRounded = 0.584893192461113485200_x,
     .padded = "    0.5849"},
    {.name = "SystemTemperatureFromTwoDecibels",
     .compute = SystemTemperatureFromARiseOf(2),
     .correctlyRounded = 7087.60806526562410657_x,
     .padded = " 7087.6081"},
    // 4.343 is not 10 / ln 10: the round trip misses 150.
    {.name = "RoundTripMissesTheStartingSystemTemperature",
     .compute =
         [](AntennaState& s) {
           NineMetreDishOnTheSource(s);
           s.systemTemperature = 150;
           ComputeSignalRise(s);
           ComputeSystemTemperature(s);
           return s.systemTemperature;
         },
     .correctlyRounded = 149.993375164503652375_x,
     .padded = "  149.9934"},
    {.name = "SystemTemperatureFromTheStartAntennaTemperature",
     .compute =
         [](AntennaState& s) {
           s.signalRise = 2;
           ComputeSystemTemperature(s);
           return s.systemTemperature;
         },
     .correctlyRounded = 31397.4084011988983498_x,
     .padded = "31397.4084"},
    {.name = "NegativeRiseGivesNegativeRiseFactorWithoutFault",
     .compute = RiseFactorOfARiseOf(-3),
     .correctlyRounded = -0.498812766372727715001_x,
     .padded = "   -0.4988"},
    {.name = "NegativeRiseGivesNegativeSystemTemperatureWithoutFault",
     .compute = SystemTemperatureFromARiseOf(-3),
     .correctlyRounded = -8310.72095117291131672_x,
     .padded = "-8310.7210"},
    {.name = "WavelengthAt1420MHz",
     .compute = WavelengthAt(1420),
     .correctlyRounded = 0.211267605633802816895_x,
     .padded = "    0.2113"},
    {.name = "BeamwidthAt1420MHz",
     .compute = BeamwidthAt(1420),
     .correctlyRounded = 1.64319248826291079810_x,
     .padded = "    1.6432"},
    {.name = "GainAt1420MHz",
     .compute = GainAt(1420),
     .correctlyRounded = 39.0633145736904922561_x,
     .padded = "   39.0633"},
    {.name = "WavelengthAt144MHz",
     .compute = WavelengthAt(144),
     .correctlyRounded = 2.08333333333333333326_x,
     .padded = "    2.0833"},
    {.name = "BeamwidthAt144MHz",
     .compute = BeamwidthAt(144),
     .correctlyRounded = 16.2037037037037037028_x,
     .padded = "   16.2037"},
    {.name = "GainAt144MHz",
     .compute = GainAt(144),
     .correctlyRounded = 19.1847975279343557365_x,
     .padded = "   19.1848"},
};

class AntennaFormulaExample : public ::testing::TestWithParam<FormulaCase> {};

TEST_P(AntennaFormulaExample, MatchesStepwiseExtendedRounding) {
  const FormulaCase& c = GetParam();
  AntennaState state = StartState();
  const Real actual = c.compute(state);
  EXPECT_EQ(BitsText(actual), BitsText(c.correctlyRounded));
  EXPECT_EQ(RealToPaddedText(actual), c.padded);
}

INSTANTIATE_TEST_SUITE_P(AntennaFormulas, AntennaFormulaExample, ::testing::ValuesIn(kFormulaCases),
                         NameOf<FormulaCase>);

TEST(AntennaFormulas, ComputeAreaStoresTheDiameterAsGiven) {
  AntennaState state = StartState();
  ComputeArea(state, -9);
  EXPECT_EQ(state.diameter, -9);
}

TEST(AntennaFormulas, SetFluxDoesNotTouchTheAntennaTemperature) {
  AntennaState state = StartState();
  SetFlux(state, 327000);
  EXPECT_EQ(state.antennaTemperature, 18364.1304347826086971_x);
}

// The fault a computation ends with.
struct Fault {
  const std::type_info& type;
  const char* message;
};
const Fault kInvalidOp = {typeid(EInvalidOp), "Ung\xFCltige Gleitkommaoperation"};
const Fault kZeroDivide = {typeid(EZeroDivide), "Gleitkommadivision durch Null"};
const Fault kOverflow = {typeid(EOverflow),
                         "Gleitkomma\xFC"
                         "berlauf"};

void Unchanged(AntennaState&) {}

void OnTheSource(AntennaState& s) {
  s.antennaTemperature = kTa9m;
  s.effectiveArea = kArea9m;
  s.scaledFlux = kScaledFlux327000Jy;
}

void RiseFactorZero(AntennaState& s) { s.riseFactor = 0; }

// A fault leaves the member the faulting step was computing as it was, and
// members stored by earlier steps with their new values.
struct FaultCase {
  const char* name;
  std::function<void(AntennaState&)> given = Unchanged;  // what differs from the start state
  std::function<void(AntennaState&)> when;
  Fault fault;
  // The members the computation changed before its fault, applied to the
  // state of Given.
  std::function<void(AntennaState&)> changed = Unchanged;
};

void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

const FaultCase kFaultCases[] = {
    {.name = "AreaOverflowsAtItsStepsAbove1_66e2465",
     .when = [](AntennaState& s) { ComputeArea(s, 1.67e2465_x); },
     .fault = kOverflow,
     .changed = [](AntennaState& s) { s.diameter = 1.67e2465_x; }},
    {.name = "AntennaTemperatureProductOverflows",
     .given =
         [](AntennaState& s) {
           s.scaledFlux = 1e4000_x;
           s.effectiveArea = 1e4000_x;
         },
     .when = ComputeAntennaTemperature,
     .fault = kOverflow},
    {.name = "AntennaTemperatureQuotientOverflowsKeepingTheProduct",
     .given =
         [](AntennaState& s) {
           s.scaledFlux = 1e4900_x;
           s.effectiveArea = 1e20_x;
         },
     .when = ComputeAntennaTemperature,
     .fault = kOverflow,
     .changed = [](AntennaState& s) { s.antennaTemperature = 1.00000000000000000004e+4920_x; }},
    {.name = "InfiniteFluxOnZeroArea",
     .given =
         [](AntennaState& s) {
           s.scaledFlux = kInf;
           s.effectiveArea = 0;
         },
     .when = ComputeAntennaTemperature,
     .fault = kInvalidOp},
    {.name = "SignalRiseOverZeroSystemTemperature",
     .given =
         [](AntennaState& s) {
           OnTheSource(s);
           s.systemTemperature = 0;
         },
     .when = ComputeSignalRise,
     .fault = kZeroDivide},
    {.name = "SignalRiseWithBothTemperaturesZero",
     .given =
         [](AntennaState& s) {
           s.antennaTemperature = 0;
           s.systemTemperature = 0;
         },
     .when = ComputeSignalRise,
     .fault = kInvalidOp},
    {.name = "SignalRiseOfANegativeRatio",
     .given =
         [](AntennaState& s) {
           OnTheSource(s);
           s.systemTemperature = -100;
         },
     .when = ComputeSignalRise,
     .fault = kInvalidOp},
    {.name = "SignalRiseOfAZeroRatio",
     .given =
         [](AntennaState& s) {
           OnTheSource(s);
           s.systemTemperature = -s.antennaTemperature;
         },
     .when = ComputeSignalRise,
     .fault = kZeroDivide},
    {.name = "RiseOf5000DecibelsOverflowsTheWholePower",
     .given =
         [](AntennaState& s) {
           OnTheSource(s);
           s.signalRise = 5000;
         },
     .when = ComputeSystemTemperature,
     .fault = kOverflow},
    {.name = "RiseOfMinus5000DecibelsTakesTheLogarithmOfZero",
     .given =
         [](AntennaState& s) {
           OnTheSource(s);
           s.signalRise = -5000;
         },
     .when = ComputeSystemTemperature,
     .fault = kZeroDivide,
     .changed = RiseFactorZero},
    {.name = "RiseOfZeroDecibels",
     .given =
         [](AntennaState& s) {
           OnTheSource(s);
           s.signalRise = 0;
         },
     .when = ComputeSystemTemperature,
     .fault = kZeroDivide,
     .changed = RiseFactorZero},
    {.name = "RiseSoNearZeroThatTheRootRoundsToOne",
     .given =
         [](AntennaState& s) {
           OnTheSource(s);
           s.signalRise = 1e-30_x;
         },
     .when = ComputeSystemTemperature,
     .fault = kZeroDivide,
     .changed = RiseFactorZero},
    {.name = "RiseOfZeroDecibelsWithoutAntennaTemperature",
     .given =
         [](AntennaState& s) {
           s.antennaTemperature = 0;
           s.signalRise = 0;
         },
     .when = ComputeSystemTemperature,
     .fault = kInvalidOp,
     .changed = RiseFactorZero},
    {.name = "InfiniteRise",
     .given =
         [](AntennaState& s) {
           OnTheSource(s);
           s.signalRise = kInf;
         },
     .when = ComputeSystemTemperature,
     .fault = kInvalidOp},
    {.name = "WavelengthOfZeroMegahertz",
     .when = [](AntennaState&) { ComputeWavelength(0); },
     .fault = kZeroDivide},
    {.name = "BeamwidthOfAZeroDiameter",
     .when = [](AntennaState&) { ComputeBeamwidth(ComputeWavelength(1420), 0); },
     .fault = kZeroDivide},
    {.name = "GainOfAZeroDiameter",
     .when = [](AntennaState&) { ComputeGain(0, ComputeWavelength(1420)); },
     .fault = kZeroDivide},
};

class AntennaFormulaFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(AntennaFormulaFault, KeepsTheMemberOfTheFaultingStep) {
  const FaultCase& c = GetParam();
  AntennaState state = StartState();
  // Distinct values, so that a member that is written shows it.
  state.diameter = 1.25_x;
  state.riseFactor = 2.5_x;
  state.systemTemperature = 150;
  state.signalRise = 2;
  c.given(state);
  AntennaState expected = state;
  c.changed(expected);
  try {
    c.when(state);
    ADD_FAILURE() << "no fault";
  } catch (const Exception& e) {
    EXPECT_EQ(typeid(e), c.fault.type) << typeid(e).name();
    EXPECT_EQ(e.Message(), c.fault.message);
  }
  ExpectSameState(expected, state);
}

INSTANTIATE_TEST_SUITE_P(AntennaFormulas, AntennaFormulaFault, ::testing::ValuesIn(kFaultCases),
                         NameOf<FaultCase>);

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
