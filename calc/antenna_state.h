// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The calculator's memory and the formula operations that update it.
//
// Every operation runs its steps one at a time, in the written order, each
// rounded to extended; a step that faults raises before it stores anything,
// so members set by earlier steps keep their new values and the member the
// faulting step was computing keeps its old one.

#include <cstdint>
#include <string>

#include "calc/arithmetic.h"

namespace vantiro {

struct AntennaState {
  Real diameter = 0;            // m, last converted from the diameter field
  Real riseFactor = 0;          // intermediate of ComputeSystemTemperature
  Real systemTemperature = 0;   // K
  Real signalRise = 0;          // dB
  Real antennaTemperature = 0;  // K
  Real effectiveArea = 0;       // m²
  Real scaledFlux = 0;          // Jy * 1e-25
  std::string systemTemperatureText;
  std::string signalRiseInput;
  std::string antennaTemperatureText;
  std::string areaInput;
  std::string fluxInput;
  std::string systemTemperatureInput;
  std::string resultText;  // shared by the padded area and the padded rise
  std::string diameterInput;
  std::string frequencyText;  // MHz, from the flux table's header row
  std::int32_t conversionCode = 0;
};

// Gives the state its start values: everything zero or empty, then
// effectiveArea 15.5, antennaTemperature 3.27e-19 * 15.5 / 2.76e-22
// (18364.130434782608...), antennaTemperatureText "18364.1304" (ten
// characters, no blank). scaledFlux stays 0 although the start antenna
// temperature stems from a flux, and diameter 0 although the area is 15.5.
void InitAntennaState(AntennaState& state);

// diameter := d; effectiveArea := d / 2 * d / 2 * pi * 55 / 100, left to right
// (55 % of pi r²).
//   ComputeArea(9)  -> effectiveArea 34.98948817935632...; -9 gives the same
//   ComputeArea(0)  -> 0, no fault
//   |d| above about 1.66e2465 (the "* 55" step leaves the range) raises
//   EOverflow with diameter new and effectiveArea old.
void ComputeArea(AntennaState& state, Real d);

// scaledFlux := j; scaledFlux := scaledFlux * 1e-25 (ten times W/(m² Hz)).
// An infinite j stays infinite without a fault.
void SetFlux(AntennaState& state, Real j);

// antennaTemperature := scaledFlux * effectiveArea; then / 2.76e-22 (2k, ten
// times larger, like the flux). EOverflow at the product keeps the old
// temperature; at the quotient the temperature holds the product. An
// infinite flux on a zero area raises EInvalidOp.
//   flux 327000 Jy on the 9 m area -> 4145.493708206347...
void ComputeAntennaTemperature(AntennaState& state);

// signalRise := ln((antennaTemperature + systemTemperature) / systemTemperature) * 4.343;
// the ratio is not kept. The factor is 4.343, not 10 / ln 10, so this and
// ComputeSystemTemperature are not exact inverses. On a fault signalRise
// keeps its old value:
//   Tsys 0 (TA not 0), or Tsys == -TA      -> EZeroDivide
//   Tsys and TA both 0, or a negative ratio -> EInvalidOp
//   TA 4145.4937..., Tsys 150 -> 14.569403396711703...
void ComputeSignalRise(AntennaState& state);

// riseFactor := exp(ln(10) * signalRise); riseFactor := exp(ln(riseFactor) * 0.1) - 1;
// systemTemperature := antennaTemperature / riseFactor. Ten is raised to the
// whole rise before the tenth root is taken, so the range ends near 4932 dB.
//   rise 2, TA 4145.4937... -> riseFactor 0.58489319246111..., Tsys 7087.608065265624...
//   rise -3                 -> negative riseFactor and Tsys, no fault
//   rise above ~4932 dB     -> EOverflow, riseFactor and Tsys old
//   rise below ~-4950 dB    -> riseFactor 0, then EZeroDivide (ln 0), Tsys old
//   rise 0 or so near 0 that the root rounds to 1
//                           -> riseFactor 0, then EZeroDivide (EInvalidOp if TA is 0)
//   rise +-inf              -> EInvalidOp (exp of an infinity)
void ComputeSystemTemperature(AntennaState& state);

// 300000 / (f * 1000): metres from MHz. 1420 -> 0.21126760563380282...;
// 0 raises EZeroDivide.
Real ComputeWavelength(Real frequencyMHz);

// (wavelength / d) * 70: the -3 dB beamwidth in degrees. d 0 raises EZeroDivide.
Real ComputeBeamwidth(Real wavelength, Real d);

// The gain in dB: p := (d * pi) / wavelength; p := p * p; p := p * 0.45;
// log10(p) * 10. The 0.45 is independent of the area's 0.55.
//   d 9 at 1420 MHz -> 39.06331457369049...;  d 0 raises EZeroDivide (log10 of 0)
Real ComputeGain(Real d, Real wavelength);

}  // namespace vantiro
