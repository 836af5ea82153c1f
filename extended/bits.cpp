// SPDX-License-Identifier: GPL-3.0-or-later
#include "extended/bits.h"

#include <ostream>

#include "extended/conversions.h"

namespace vantiro {

// Prints through snprintf, so the stream's own precision and floating-point flags do not affect
// the digits.
std::ostream& operator<<(std::ostream& out, Extended x) {
  char value[32];
  std::snprintf(value, sizeof value, "%.17g", ToDouble(x));
  return out << BitsText(x) << " (" << value << ")";
}

}  // namespace vantiro
