// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/exceptions.h"

namespace vantiro {

// The texts are Windows-1252: \xFC is "ü".
EConvertError EConvertError::NotAFloat(const std::string& text) {
  return EConvertError("'" + text + "' ist kein g\xFC" "ltiger Gleitkommawert");
}

EInvalidOp::EInvalidOp() : EMathError("Ung\xFC" "ltige Gleitkommaoperation") {}

EZeroDivide::EZeroDivide() : EMathError("Gleitkommadivision durch Null") {}

EOverflow::EOverflow() : EMathError("Gleitkomma\xFC" "berlauf") {}

}  // namespace vantiro
