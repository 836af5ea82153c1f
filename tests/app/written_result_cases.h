// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The widest texts of each kind that the actions write into an edit field,
// as one table that the window tests of both views run: each must show whole
// and from its first character in the field's face. The padded numbers of
// Edit1, Edit2, Edit4 and Edit5 up to 999999.9999 (ten characters below
// 100000, eleven above), the exponent forms, the largest magnitudes, the
// infinities and NaN; Edit7's fixed numbers with either decimal mark.
//
//   {Slot::Edit4, "999999.9999"}, {Slot::Edit7, "-99999,9999"}, ...

#include <limits>
#include <string>
#include <vector>

#include "calc/form_fields.h"
#include "calc/number_format.h"
#include "calc/number_text.h"

namespace vantiro::testing {

struct WrittenResult {
  Slot slot;
  std::string text;  // Windows-1252, as written
};

inline std::vector<WrittenResult> WrittenResultCases() {
  using namespace vantiro::literals;
  const Real largest = std::numeric_limits<Real>::max();
  const Real infinity = std::numeric_limits<Real>::infinity();
  const Real padded[] = {4145.4937_x,    31397.4084_x,
                         99999.99994_x,  -9999.99994_x,
                         999999.99994_x, -99999.99994_x,
                         1.25e38_x,      -8.8e88_x,
                         largest,        -largest,
                         -0.0_x,         infinity,
                         -infinity,      std::numeric_limits<Real>::quiet_NaN()};
  std::vector<WrittenResult> cases;
  for (Slot slot : {Slot::Edit1, Slot::Edit2, Slot::Edit4, Slot::Edit5}) {
    for (Real x : padded) cases.push_back({slot, RealToPaddedText(x)});
  }
  for (const char mark : {'.', ','}) {
    for (Real x : {999999.99994_x, -99999.99994_x, 0.2315_x}) {
      cases.push_back({Slot::Edit7, RealToFixedText(x, 4, NumberFormat{mark})});
    }
  }
  return cases;
}

}  // namespace vantiro::testing
