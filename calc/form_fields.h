// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The text slots of the main window that the actions read and write, and the
// flag of RadioButton2. A window implements FormFields over its controls;
// MemoryFormFields lets the calculator run without one. Writing a slot
// replaces its whole text and starts no action.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace vantiro {

enum class Slot {
  Edit1,    // signal rise, dB
  Edit2,    // effective area, m²
  Edit3,    // source flux, Jy
  Edit4,    // antenna temperature, K
  Edit5,    // system temperature, K
  Edit6,    // dish diameter, m
  Edit7,    // wavelength, m
  Label1,   // "TSYS = " padded Tsys " K"
  Label6,   // antenna temperature
  Label12,  // gain, dB
  Label13,  // -3 dB beamwidth, degrees; keep it last
};

// The slots are numbered 0 to kSlotCount - 1 in the order above.
inline constexpr std::size_t kSlotCount = static_cast<std::size_t>(Slot::Label13) + 1;

// A slot's number, for arrays indexed by Slot.
constexpr std::size_t SlotIndex(Slot slot) { return static_cast<std::size_t>(slot); }

// "Edit1" ... "Label13".
std::string_view SlotName(Slot slot);

// The text a slot's control shows when the main window opens: Edit1 "2",
// Edit2 " " (one blank), Edit3 "327000", Edit4 "4609", Edit5 "150", Edit6
// "9"; Edit7 and the labels their names.
std::string_view SlotStartText(Slot slot);

class FormFields {
 public:
  virtual ~FormFields() = default;
  // Texts are Windows-1252 bytes.
  virtual std::string Text(Slot slot) const = 0;
  virtual void SetText(Slot slot, const std::string& text) = 0;
  // Checked: the signal rise is given and Tsys is computed from it.
  virtual bool RadioButton2Checked() const = 0;
};

class MemoryFormFields : public FormFields {
 public:
  // The main window's start texts (SlotStartText); RadioButton2 not checked.
  MemoryFormFields();

  std::string Text(Slot slot) const override;
  void SetText(Slot slot, const std::string& text) override;
  bool RadioButton2Checked() const override { return radioButton2_; }
  void SetRadioButton2Checked(bool checked) { radioButton2_ = checked; }

 private:
  std::array<std::string, kSlotCount> texts_;
  bool radioButton2_ = false;
};

}  // namespace vantiro
