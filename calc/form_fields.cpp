// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/form_fields.h"

namespace vantiro {

// Gives each slot its name and opening text, and keeps slot texts in memory, starting from those
// opening texts. The array is indexed by the enum's number, so the slots must stay contiguous from
// 0.
std::string_view SlotName(Slot slot) {
  switch (slot) {
    case Slot::Edit1:
      return "Edit1";
    case Slot::Edit2:
      return "Edit2";
    case Slot::Edit3:
      return "Edit3";
    case Slot::Edit4:
      return "Edit4";
    case Slot::Edit5:
      return "Edit5";
    case Slot::Edit6:
      return "Edit6";
    case Slot::Edit7:
      return "Edit7";
    case Slot::Label1:
      return "Label1";
    case Slot::Label6:
      return "Label6";
    case Slot::Label12:
      return "Label12";
    case Slot::Label13:
      return "Label13";
  }
  // Reached only by a value outside the enum; without a default label, compilers can warn about a
  // slot lacking a case.
  return "?";
}

std::string_view SlotStartText(Slot slot) {
  switch (slot) {
    case Slot::Edit1:
      return "2";
    case Slot::Edit2:
      return " ";  // one blank
    case Slot::Edit3:
      return "327000";
    case Slot::Edit4:
      return "4609";
    case Slot::Edit5:
      return "150";
    case Slot::Edit6:
      return "9";
    default:
      // A slot added without a case here opens with its name.
      return SlotName(slot);
  }
}

MemoryFormFields::MemoryFormFields() {
  for (std::size_t i = 0; i < kSlotCount; ++i) {
    texts_[i] = std::string(SlotStartText(static_cast<Slot>(i)));
  }
}

// Returns a copy, so a later SetText leaves the caller's text unchanged.
std::string MemoryFormFields::Text(Slot slot) const { return texts_[SlotIndex(slot)]; }

void MemoryFormFields::SetText(Slot slot, const std::string& text) {
  texts_[SlotIndex(slot)] = text;
}

}  // namespace vantiro
