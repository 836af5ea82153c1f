// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The order in which Tab goes through Form1's controls, by name, as one
// table for the design (tests/app) and the windows that follow it: down the
// fields, the table, the radio buttons (only the checked one is reached),
// then Edit7.

#include <string>
#include <vector>

namespace vantiro::testing {

inline const std::vector<std::string> kExpectedTabOrder = {
    "Edit6", "Edit2",       "Edit3",        "Edit4",        "Edit1",
    "Edit5", "StringGrid1", "RadioButton1", "RadioButton2", "Edit7"};

}  // namespace vantiro::testing
