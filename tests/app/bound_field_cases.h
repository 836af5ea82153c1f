// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Enter in each field that has an action, as a table of cases that the
// headless program tests and the window tests both run: the program's entry
// and the real field must write what the action itself writes, and show the
// same failures.

#include <optional>

#include "calc/actions.h"
#include "calc/form_fields.h"
#include "fluxtable/cell_pick.h"

namespace vantiro::testing {

struct BoundFieldCase {
  const char* name;
  Slot slot;
  const char* typed;  // nullptr: nothing typed (read-only field)
  bool riseGiven;     // RadioButton2
  std::optional<CellPosition> pickFirst;
  void (Actions::*action)(char);
};

inline constexpr CellPosition kCygA432{2, 2};

inline const BoundFieldCase kBoundFieldCases[] = {
    {"diameter", Slot::Edit6, "12.5", false, kCygA432, &Actions::Edit6KeyPress},
    {"diameter, rise given", Slot::Edit6, "3", true, kCygA432, &Actions::Edit6KeyPress},
    {"diameter without a frequency fails in the beam figures", Slot::Edit6, "7", false,
     std::nullopt, &Actions::Edit6KeyPress},
    {"area in the read-only field", Slot::Edit2, nullptr, false, std::nullopt,
     &Actions::Edit2KeyPress},
    {"flux", Slot::Edit3, "1000", false, std::nullopt, &Actions::Edit3KeyPress},
    {"rise", Slot::Edit1, "3.5", false, std::nullopt, &Actions::Edit1KeyPress},
    {"system temperature", Slot::Edit5, "200", false, std::nullopt, &Actions::Edit5KeyPress},
    {"rise below zero: ln of a negative number", Slot::Edit1, "-1e6", false, std::nullopt,
     &Actions::Edit1KeyPress},
};

}  // namespace vantiro::testing
