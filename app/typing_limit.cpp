// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/typing_limit.h"

#include <algorithm>
#include <utility>

namespace vantiro {

std::optional<LimitedEdit> KeepWithinTypingLimit(std::u16string_view before,
                                                 std::u16string_view after, std::size_t limit) {
  if (limit == 0 || after.size() <= limit) return std::nullopt;
  const std::size_t shorter = std::min(before.size(), after.size());
  std::size_t prefix = 0;
  while (prefix < shorter && before[prefix] == after[prefix]) ++prefix;
  std::size_t suffix = 0;
  // Bounded by what the prefix left, so no character counts twice: "aa" to "aaa" gives prefix 2,
  // suffix 0, inserted 1.
  while (suffix < shorter - prefix &&
         before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix]) {
    ++suffix;
  }
  const std::size_t inserted = after.size() - prefix - suffix;
  const std::size_t kept = prefix + suffix;
  // An action may have written a text longer than the limit; room is then 0 instead of an unsigned
  // wrap-around. A pure deletion inserts 0 and so still passes.
  const std::size_t room = limit > kept ? limit - kept : 0;
  if (inserted <= room) return std::nullopt;
  std::u16string text(after.substr(0, prefix));
  text += after.substr(prefix, room);
  text += after.substr(after.size() - suffix);
  return LimitedEdit{std::move(text), prefix + room};
}

}  // namespace vantiro
