// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// FormFields over the main window's controls: each text slot is the text of
// the edit field or the caption of the label that bears the slot's name, the
// flag is the checked state of RadioButton2. Texts cross between the core's
// Windows-1252 and Qt's Unicode here. Writing a slot replaces the control's
// whole text at once (no typing limit applies) and starts no action. A text
// wider than its edit field loses its leading blanks from view first; if it
// still does not fit, the field shows its beginning: a leading digit is never
// scrolled out of view.

#include <QLineEdit>
#include <QRadioButton>
#include <array>
#include <string>

#include "calc/form_fields.h"
#include "ui/plain_label.h"

namespace vantiro::ui {

// The control of one slot: an edit field or a label.
struct SlotControl {
  QLineEdit* edit = nullptr;
  PlainLabel* label = nullptr;
};

// The controls of all slots, indexed by SlotIndex.
using SlotControls = std::array<SlotControl, kSlotCount>;

class QtFormFields : public FormFields {
 public:
  // Every slot needs exactly one control (else std::logic_error). The
  // controls must outlive this object.
  QtFormFields(const SlotControls& controls, QRadioButton* radioButton2);

  std::string Text(Slot slot) const override;
  void SetText(Slot slot, const std::string& text) override;
  bool RadioButton2Checked() const override;

 private:
  SlotControls controls_;
  QRadioButton* radioButton2_;
};

}  // namespace vantiro::ui
