// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What an edit field shows of a text that an action writes into it, when the
// text is wider than the field. The actions write numbers right-aligned in
// blanks ("   34.9895"): the digits matter, the blanks do not. So the field
// shows the end of the text when the part after its leading blanks fits,
// else the beginning of that part: a leading digit is never scrolled out of
// view. A view measures PartToShow in the field's font and puts the field's
// caret (which the field keeps in view) at CaretAfterWriting.
//
//   "   34.9895", the part fits     -> caret 10 (the end): "34.9895" shows whole
//   "  1.2345E+0021", it does not   -> caret 2: the text shows from "1.23..."
//   "", "   "                       -> caret at the end

#include <cstddef>
#include <string_view>

namespace vantiro {

// The text after its leading blanks (character 32).
std::string_view PartToShow(std::string_view written);

// Where the caret goes: the end of the text when PartToShow fits the field,
// else the first character of PartToShow.
std::size_t CaretAfterWriting(std::string_view written, bool partFits);

}  // namespace vantiro
