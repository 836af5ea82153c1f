// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Pastes into a field with the typing limit of Edit1 (10 characters), as
// one table for the rule itself (tests/app) and for the Qt field that
// follows it (tests/ui): the text and caret before, what is pasted at the
// caret, and the text and caret the field then shows.

#include <cstddef>
#include <ostream>
#include <string>

namespace vantiro::testing {

inline constexpr std::size_t kEdit1TypingLimit = 10;

struct PasteCase {
  const char* name;
  std::u16string before;
  std::size_t caret;
  std::u16string pasted;
  std::u16string after;
  std::size_t caretAfter;
};

inline void PrintTo(const PasteCase& c, std::ostream* out) { *out << c.name; }

inline const PasteCase kPasteCases[] = {
    {.name = "ThatFitsWhole",
     .before = u"12",
     .caret = 2,
     .pasted = u"345",
     .after = u"12345",
     .caretAfter = 5},
    {.name = "CutToWhatFitsBeforeTheRest",
     .before = u"12",
     .caret = 1,
     .pasted = u"abcdefghijkl",
     .after = u"1abcdefgh2",
     .caretAfter = 9},
    {.name = "IntoAFullTextNothing",
     .before = u"1234567890",
     .caret = 10,
     .pasted = u"abc",
     .after = u"1234567890",
     .caretAfter = 10},
    // A text an action wrote may be longer than the limit; the user adds
    // nothing to it.
    {.name = "IntoAWrittenTextLongerThanTheLimitNothing",
     .before = u"123456.7890123",
     .caret = 14,
     .pasted = u"4",
     .after = u"123456.7890123",
     .caretAfter = 14},
};

}  // namespace vantiro::testing
