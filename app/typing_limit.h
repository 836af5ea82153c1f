// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A field that takes at most `limit` characters by the user's edits (typing,
// pasting, dropping, an input method); a text that an action writes is not
// limited, and the user can always delete from it. Texts are as a view
// holds them (UTF-16 code units); a limit of 0 is none.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vantiro {

// Whether typing `typed` characters over a selection of `selected` in a text
// of `length` keeps within the limit; a key that does not is refused.
//   TypingFits(10, 0, 1, 10) -> false    TypingFits(10, 3, 1, 10) -> true
constexpr bool TypingFits(std::size_t length, std::size_t selected, std::size_t typed,
                          std::size_t limit) {
  return limit == 0 || length - selected + typed <= limit;
}

// An edit that turned `before` into `after` replaced one stretch of `before`
// by an inserted one (the common start and end of the two texts are kept).
// Of the insertion only what fits within `limit` stays: the text to show,
// with the caret right after what stayed; nothing when the edit fits.
//   KeepWithinTypingLimit(u"12345678", u"123456789012", 10) -> {u"1234567890", 10}
//   KeepWithinTypingLimit(u"abcd", u"aXYZd", 4) -> {u"aXYd", 3}  (replaced "bc")
struct LimitedEdit {
  std::u16string text;
  std::size_t caret = 0;
  friend bool operator==(const LimitedEdit&, const LimitedEdit&) = default;
};
std::optional<LimitedEdit> KeepWithinTypingLimit(std::u16string_view before,
                                                 std::u16string_view after, std::size_t limit);

}  // namespace vantiro
