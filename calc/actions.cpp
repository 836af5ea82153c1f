// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/actions.h"

#include <string>

#include "calc/number_text.h"

namespace vantiro {
namespace {

// Keeps the text of `slot` in the input text member `input`, converts it
// leniently, keeps the error position and gives the value.
Real TakeLeniently(const FormFields& fields, Slot slot, std::string& input, AntennaState& state) {
  input = fields.Text(slot);
  const LenientResult result = LenientToReal(input);
  state.conversionCode = result.errorPosition;
  return result.value;
}

// Forms the padded text of `value` in the text member `text`, then shows it in `slot`.
void WritePadded(FormFields& fields, Slot slot, Real value, std::string& text) {
  text = RealToPaddedText(value);
  fields.SetText(slot, text);
}

}  // namespace

void Actions::Edit1KeyPress(char key) {
  if (key != kEnter) return;
  state_.signalRise = TakeLeniently(fields_, Slot::Edit1, state_.signalRiseInput, state_);
  ComputeSystemTemperature(state_);
  WritePadded(fields_, Slot::Edit5, state_.systemTemperature, state_.systemTemperatureText);
  fields_.SetText(Slot::Label1, "TSYS = " + state_.systemTemperatureText + " K");
  // The antenna temperature text as last formed, not formed anew here.
  fields_.SetText(Slot::Label6, state_.antennaTemperatureText);
  fields_.SetText(Slot::Edit4, state_.antennaTemperatureText);
}

void Actions::Edit2KeyPress(char key) {
  if (key != kEnter) return;
  state_.effectiveArea = TakeLeniently(fields_, Slot::Edit2, state_.areaInput, state_);
  ComputeAntennaTemperature(state_);
  WritePadded(fields_, Slot::Edit4, state_.antennaTemperature, state_.antennaTemperatureText);
  Edit1KeyPress(kEnter);
  Edit3KeyPress(kEnter);
}

void Actions::Edit3KeyPress(char key) {
  if (key != kEnter) return;
  SetFlux(state_, TakeLeniently(fields_, Slot::Edit3, state_.fluxInput, state_));
  ComputeAntennaTemperature(state_);
  WritePadded(fields_, Slot::Edit4, state_.antennaTemperature, state_.antennaTemperatureText);
  Edit1KeyPress(kEnter);
}

void Actions::Edit5KeyPress(char key) {
  if (key != kEnter) return;
  RiseFromSystemTemperature();
}

void Actions::Edit6KeyPress(char key) {
  if (key != kEnter) return;
  AreaAndAntennaTemperatureFromDiameter();
  if (fields_.RadioButton2Checked()) Edit1KeyPress(kEnter);
  Edit3KeyPress(kEnter);
  UpdateBeamFigures();
}

void Actions::stringGrid1dbClick() {
  if (fields_.RadioButton2Checked()) {
    // The rise is given: what Enter in the diameter field does in this mode.
    AreaAndAntennaTemperatureFromDiameter();
    Edit1KeyPress(kEnter);
    Edit3KeyPress(kEnter);
    UpdateBeamFigures();
    return;
  }
  // Tsys is given: the area, then the rise from Tsys as Enter in Edit5 forms
  // it (no key action runs).
  ComputeArea(state_, TakeLeniently(fields_, Slot::Edit6, state_.diameterInput, state_));
  WritePadded(fields_, Slot::Edit2, state_.effectiveArea, state_.resultText);
  RiseFromSystemTemperature();
  UpdateBeamFigures();
}

void Actions::AreaAndAntennaTemperatureFromDiameter() {
  ComputeArea(state_, TakeLeniently(fields_, Slot::Edit6, state_.diameterInput, state_));
  WritePadded(fields_, Slot::Edit2, state_.effectiveArea, state_.resultText);
  // The flux held from before: the flux text is not read here.
  ComputeAntennaTemperature(state_);
  WritePadded(fields_, Slot::Edit4, state_.antennaTemperature, state_.antennaTemperatureText);
}

void Actions::RiseFromSystemTemperature() {
  state_.systemTemperature =
      TakeLeniently(fields_, Slot::Edit5, state_.systemTemperatureInput, state_);
  SetFlux(state_, TakeLeniently(fields_, Slot::Edit3, state_.fluxInput, state_));
  ComputeAntennaTemperature(state_);
  WritePadded(fields_, Slot::Edit4, state_.antennaTemperature, state_.antennaTemperatureText);
  ComputeSignalRise(state_);
  WritePadded(fields_, Slot::Edit1, state_.signalRise, state_.resultText);
}

void Actions::UpdateBeamFigures() {
  const Real wavelength = ComputeWavelength(StrictToReal(state_.frequencyText, format_));
  fields_.SetText(Slot::Edit7, RealToFixedText(wavelength, 4, format_));
  // The diameter text is read strictly, once for each figure.
  Real d = StrictToReal(fields_.Text(Slot::Edit6), format_);
  fields_.SetText(Slot::Label13, RealToFixedText(ComputeBeamwidth(wavelength, d), 3, format_));
  d = StrictToReal(fields_.Text(Slot::Edit6), format_);
  fields_.SetText(Slot::Label12, RealToFixedText(ComputeGain(d, wavelength), 3, format_));
}

}  // namespace vantiro
