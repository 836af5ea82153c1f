// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/antenna_state.h"

#include "calc/number_text.h"

namespace vantiro {
namespace {

using namespace literals;

// The extended values nearest to these decimals.
constexpr Real kPi = 3.14159265358979323846264338327950288_x;
constexpr Real kGainApertureFactor = 0.45_x;
constexpr Real kTenthRoot = 0.1_x;
constexpr Real kFluxScale = 1e-25_x;                // Jy -> 10 * W/(m² Hz)
constexpr Real kTwiceBoltzmannScaled = 2.76e-22_x;  // 10 * 2k, k = 1.38e-23 J/K
constexpr Real kDecibelFactor = 4.343_x;            // close to, but not, 10 / ln 10
constexpr Real kStartScaledFlux = 3.27e-19_x;       // the flux behind the start TA

}  // namespace

void InitAntennaState(AntennaState& state) {
  state = AntennaState{};
  state.effectiveArea = 15.5;
  state.antennaTemperature = Mul(kStartScaledFlux, 15.5);
  state.antennaTemperature = Div(state.antennaTemperature, kTwiceBoltzmannScaled);
  state.antennaTemperatureText = RealToPaddedText(state.antennaTemperature);
}

void ComputeArea(AntennaState& state, Real d) {
  state.diameter = d;
  // 55 % of pi r², r = d / 2, strictly left to right.
  Real area = Div(d, 2);
  area = Mul(area, d);
  area = Div(area, 2);
  area = Mul(area, kPi);
  area = Mul(area, 55);
  state.effectiveArea = Div(area, 100);
}

void SetFlux(AntennaState& state, Real j) {
  state.scaledFlux = j;
  state.scaledFlux = Mul(state.scaledFlux, kFluxScale);
}

void ComputeAntennaTemperature(AntennaState& state) {
  state.antennaTemperature = Mul(state.scaledFlux, state.effectiveArea);
  state.antennaTemperature = Div(state.antennaTemperature, kTwiceBoltzmannScaled);
}

void ComputeSignalRise(AntennaState& state) {
  const Real q =
      Div(Add(state.antennaTemperature, state.systemTemperature), state.systemTemperature);
  state.signalRise = Mul(Ln(q), kDecibelFactor);
}

void ComputeSystemTemperature(AntennaState& state) {
  // Ten to the whole rise first, then its tenth root: the range ends near 4932 dB.
  state.riseFactor = Exp(Mul(Ln(10), state.signalRise));
  state.riseFactor = Sub(Exp(Mul(Ln(state.riseFactor), kTenthRoot)), 1);
  state.systemTemperature = Div(state.antennaTemperature, state.riseFactor);
}

Real ComputeWavelength(Real frequencyMHz) { return Div(300000, Mul(frequencyMHz, 1000)); }

Real ComputeBeamwidth(Real wavelength, Real d) { return Mul(Div(wavelength, d), 70); }

Real ComputeGain(Real d, Real wavelength) {
  Real p = Div(Mul(d, kPi), wavelength);
  p = Mul(p, p);
  p = Mul(p, kGainApertureFactor);
  return Mul(Log10(p), 10);
}

}  // namespace vantiro
