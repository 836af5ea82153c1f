// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// FormFields over Form1's controls: each text slot is the text of the EDIT,
// or the caption of the STATIC, that bears the slot's name; the flag is the
// checked state of RadioButton2. Texts cross between the core's Windows-1252
// and the controls' UTF-16 here. Writing a slot replaces the control's whole
// text at once (no typing limit applies) and starts no action; a label takes
// the width of its new text. A text wider than its edit field loses its
// leading blanks from view first; if it still does not fit, the field shows
// its beginning: a leading digit is never scrolled out of view.

#include <windows.h>

#include <array>
#include <functional>
#include <string>

#include "calc/form_fields.h"

namespace vantiro::win32 {

class ControlFields final : public FormFields {
 public:
  // The control of each slot, indexed by SlotIndex; `fitLabel` sizes a label
  // to its text.
  ControlFields(const std::array<HWND, kSlotCount>& controls, HWND radioButton2,
                std::function<void(HWND)> fitLabel);

  std::string Text(Slot slot) const override;
  void SetText(Slot slot, const std::string& text) override;
  bool RadioButton2Checked() const override;

 private:
  std::array<HWND, kSlotCount> controls_;
  HWND radioButton2_;
  std::function<void(HWND)> fitLabel_;
};

// Whether `control` is an EDIT (else a STATIC).
bool IsEditControl(HWND control);

// The whole text of a window.
std::wstring WindowTextOf(HWND window);

}  // namespace vantiro::win32
