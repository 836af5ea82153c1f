// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The one comparison of two AntennaStates for every test: each number bit
// for bit as a value (so 0 and -0 differ, and a NaN is never the same) and
// each text byte for byte, every member named in the failure.

#include <gtest/gtest.h>

#include "calc/antenna_state.h"
#include "extended/bits.h"

namespace vantiro::testing {

inline void ExpectSameState(const AntennaState& expected, const AntennaState& actual) {
  const auto expectSame = [](const char* member, Real want, Real got) {
    EXPECT_TRUE(want == got && want.IsNegative() == got.IsNegative())
        << member << ": " << BitsText(got) << ", expected " << BitsText(want);
  };
  expectSame("diameter", expected.diameter, actual.diameter);
  expectSame("riseFactor", expected.riseFactor, actual.riseFactor);
  expectSame("systemTemperature", expected.systemTemperature, actual.systemTemperature);
  expectSame("signalRise", expected.signalRise, actual.signalRise);
  expectSame("antennaTemperature", expected.antennaTemperature, actual.antennaTemperature);
  expectSame("effectiveArea", expected.effectiveArea, actual.effectiveArea);
  expectSame("scaledFlux", expected.scaledFlux, actual.scaledFlux);
  EXPECT_EQ(expected.systemTemperatureText, actual.systemTemperatureText);
  EXPECT_EQ(expected.signalRiseInput, actual.signalRiseInput);
  EXPECT_EQ(expected.antennaTemperatureText, actual.antennaTemperatureText);
  EXPECT_EQ(expected.areaInput, actual.areaInput);
  EXPECT_EQ(expected.fluxInput, actual.fluxInput);
  EXPECT_EQ(expected.systemTemperatureInput, actual.systemTemperatureInput);
  EXPECT_EQ(expected.resultText, actual.resultText);
  EXPECT_EQ(expected.diameterInput, actual.diameterInput);
  EXPECT_EQ(expected.frequencyText, actual.frequencyText);
  EXPECT_EQ(expected.conversionCode, actual.conversionCode);
}

}  // namespace vantiro::testing
