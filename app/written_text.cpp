// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/written_text.h"

namespace vantiro {

std::string_view PartToShow(std::string_view written) {
  const std::size_t first = written.find_first_not_of(' ');
  // Text of blanks alone gives an empty part, so CaretAfterWriting puts the caret at the end: for
  // three blanks, 3 - 0 = 3.
  return first == std::string_view::npos ? written.substr(written.size()) : written.substr(first);
}

std::size_t CaretAfterWriting(std::string_view written, bool partFits) {
  return partFits ? written.size() : written.size() - PartToShow(written).size();
}

}  // namespace vantiro
