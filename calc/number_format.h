// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How the user's regional settings write numbers, as far as the fixed texts
// and the strict conversion need it: one value, passed to each conversion
// that uses it (StrictToReal, RealToFixedText). The program holds one and
// changes it only between events, when the settings change.

#include <string_view>

namespace vantiro {

struct NumberFormat {
  // The decimal mark: one Windows-1252 byte.
  char decimalMark = '.';

  friend bool operator==(const NumberFormat&, const NumberFormat&) = default;
};

// The point as the decimal mark: the format of code that holds no regional
// settings of its own.
inline constexpr NumberFormat kPointFormat{};

// The format for a regional decimal separator given as Windows-1252 text: a
// separator of exactly one character is the mark; anything else (empty, two
// or more characters, or one that Windows-1252 lacks, which the views give
// as the empty text) gives the point.
//   "," -> ','     "." -> '.'     "" -> '.'     "<>" -> '.'
constexpr NumberFormat NumberFormatForSeparator(std::string_view separator) {
  return {separator.size() == 1 ? separator[0] : '.'};
}

}  // namespace vantiro
