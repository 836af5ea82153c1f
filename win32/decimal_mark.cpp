// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/decimal_mark.h"

#include <windows.h>

#include <optional>
#include <string>

#include "win32/text_1252.h"

namespace vantiro::win32 {

std::string RegionalDecimalSeparator() {
  wchar_t separator[8] = {};  // the longest Windows allows is 3 characters and the end
  const int length = GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8);
  const std::optional<std::string> inCp1252 =
      length > 1 ? InCp1252(std::wstring_view(separator, static_cast<std::size_t>(length - 1)))
                 : std::nullopt;
  return inCp1252.value_or("");
}

}  // namespace vantiro::win32
