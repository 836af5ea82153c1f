// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The seven recalculation actions. Each reads field texts, converts them,
// updates the AntennaState through the formulas and writes the results back,
// one slot at a time in a fixed order, calling other actions on the way. A
// key action works only for Enter (character 13) and otherwise reads and
// writes nothing. A fault ends the action, and every action that called it,
// at that step; nothing is undone and nothing is caught here: slots written
// before the fault keep their new texts, and the input text member of the
// failing read already holds the field's text.
//
// Typed texts go through LenientToReal (its error position is kept in
// conversionCode), results through RealToPaddedText; the beam figures read
// frequencyText and Edit6 with StrictToReal and show RealToFixedText, both
// in the NumberFormat of the actions' owner (the regional settings' one),
// read at each step: a change shows from the next action on, texts already
// shown stay.
//
// Writes in order, nested actions included:
//   Edit1KeyPress   Edit5, Label1 ("TSYS = " padded Tsys " K"), Label6, Edit4
//                   (Label6 and Edit4 show antennaTemperatureText as last formed)
//   Edit3KeyPress   Edit4, then Edit1KeyPress
//   Edit2KeyPress   Edit4, then Edit1KeyPress, then Edit3KeyPress
//   Edit5KeyPress   Edit4, Edit1
//   Edit6KeyPress   Edit2, Edit4, [Edit1KeyPress if RadioButton2], Edit3KeyPress,
//                   UpdateBeamFigures
//   stringGrid1dbClick  RadioButton2 checked: as Edit6KeyPress in that mode;
//                   not checked: Edit2, Edit4, Edit1, UpdateBeamFigures
//   UpdateBeamFigures   Edit7, Label13, Label12
//
// Example: Enter in Edit6 right after start writes Edit2 to Label6 and Edit4,
// then UpdateBeamFigures raises EConvertError "'' ist kein gültiger
// Gleitkommawert" for the empty frequencyText, leaving Edit7, Label13 and
// Label12 as they were.

#include "calc/antenna_state.h"
#include "calc/form_fields.h"
#include "calc/number_format.h"

namespace vantiro {

inline constexpr char kEnter = '\r';

class Actions {
 public:
  // format: held by the caller, who keeps it as long as the actions.
  Actions(AntennaState& state, FormFields& fields, const NumberFormat& format = kPointFormat)
      : state_(state), fields_(fields), format_(format) {}

  void Edit1KeyPress(char key);  // the rise is given: Tsys from it
  void Edit2KeyPress(char key);  // the area is given
  void Edit3KeyPress(char key);  // the flux is given
  void Edit5KeyPress(char key);  // Tsys is given: the rise from it
  void Edit6KeyPress(char key);  // the diameter is given
  void stringGrid1dbClick();     // the full recalculation
  void UpdateBeamFigures();      // wavelength, beamwidth, gain

 private:
  // The diameter is given: reads Edit6 leniently (diameterInput), computes
  // the area and shows it in Edit2, then the antenna temperature from the
  // flux held from before, shown in Edit4. Reads no other slot and not the
  // mode flag; a fault ends it as any step of an action.
  void AreaAndAntennaTemperatureFromDiameter();

  // Tsys is given: reads Edit5 (systemTemperatureInput) and Edit3
  // (fluxInput) leniently, shows the antenna temperature in Edit4 and the
  // rise computed from Tsys in Edit1. Runs no key action.
  void RiseFromSystemTemperature();

  AntennaState& state_;
  FormFields& fields_;
  const NumberFormat& format_;
};

}  // namespace vantiro
