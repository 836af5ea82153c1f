// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/form_fields.h"

namespace vantiro {
namespace {

std::size_t Index(Slot slot) { return static_cast<std::size_t>(slot); }

}  // namespace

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
  return "?";
}

// In the order of Slot.
MemoryFormFields::MemoryFormFields()
    : texts_{"2",        // Edit1
             " ",        // Edit2: one blank
             "327000",   // Edit3
             "4609",     // Edit4
             "150",      // Edit5
             "9",        // Edit6
             "Edit7",    // Edit7
             "Label1",   // Label1
             "Label6",   // Label6
             "Label12",  // Label12
             "Label13"}  // Label13
{}

std::string MemoryFormFields::Text(Slot slot) const { return texts_[Index(slot)]; }

void MemoryFormFields::SetText(Slot slot, const std::string& text) { texts_[Index(slot)] = text; }

}  // namespace vantiro
