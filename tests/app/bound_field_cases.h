// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Enter in each field that has an action, as a table of cases that the
// headless program tests and the window tests both run: the program's entry
// and the real field must write what the action itself writes, and show the
// same failures.

#include <optional>
#include <ostream>

#include "calc/actions.h"
#include "calc/form_fields.h"
#include "fluxtable/cell_pick.h"

namespace vantiro::testing {

struct BoundFieldCase {
  const char* name;
  Slot slot;
  const char* typed;       // nullptr: nothing typed (read-only field)
  bool riseGiven = false;  // RadioButton2
  std::optional<CellPosition> pickFirst = std::nullopt;
  void (Actions::*action)(char);
};

// Cases print as their names (--gtest_list_tests, failures).
inline void PrintTo(const BoundFieldCase& c, std::ostream* out) { *out << c.name; }

inline constexpr CellPosition kCygA432{2, 2};

inline const BoundFieldCase kBoundFieldCases[] = {
    {.name = "diameter",
     .slot = Slot::Edit6,
     .typed = "12.5",
     .pickFirst = kCygA432,
     .action = &Actions::Edit6KeyPress},
    {.name = "diameter, rise given",
     .slot = Slot::Edit6,
     .typed = "3",
     .riseGiven = true,
     .pickFirst = kCygA432,
     .action = &Actions::Edit6KeyPress},
    {.name = "diameter without a frequency fails in the beam figures",
     .slot = Slot::Edit6,
     .typed = "7",
     .action = &Actions::Edit6KeyPress},
    {.name = "area in the read-only field",
     .slot = Slot::Edit2,
     .typed = nullptr,
     .action = &Actions::Edit2KeyPress},
    {.name = "flux", .slot = Slot::Edit3, .typed = "1000", .action = &Actions::Edit3KeyPress},
    {.name = "rise", .slot = Slot::Edit1, .typed = "3.5", .action = &Actions::Edit1KeyPress},
    {.name = "system temperature",
     .slot = Slot::Edit5,
     .typed = "200",
     .action = &Actions::Edit5KeyPress},
    {.name = "rise below zero: ln of a negative number",
     .slot = Slot::Edit1,
     .typed = "-1e6",
     .action = &Actions::Edit1KeyPress},
};

}  // namespace vantiro::testing
