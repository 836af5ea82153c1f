// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/exceptions.h"

#include <string>

#include "calc/cp1252.h"

namespace vantiro {

// Builds the messages as Windows-1252 bytes: literals with umlauts pass through _cp1252, whose
// string_view needs an explicit std::string, while ASCII ones stay plain. NotAFloat inserts its
// text unconverted.
EConvertError EConvertError::NotAFloat(const std::string& text) {
  return EConvertError("'" + text + std::string("' ist kein gültiger Gleitkommawert"_cp1252));
}

EInvalidOp::EInvalidOp() : EMathError(std::string("Ungültige Gleitkommaoperation"_cp1252)) {}

EZeroDivide::EZeroDivide() : EMathError("Gleitkommadivision durch Null") {}

EOverflow::EOverflow() : EMathError(std::string("Gleitkommaüberlauf"_cp1252)) {}

}  // namespace vantiro
