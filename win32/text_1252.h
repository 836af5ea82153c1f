// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The core speaks Windows-1252; the windows speak UTF-16 (the W functions).
// These are the only crossings between them, over the core's codec
// (calc/cp1252.h), so texts come out right whatever the system's ANSI code
// page is.

#include <optional>
#include <string>
#include <string_view>

namespace vantiro::win32 {

// Every byte has a character; the five bytes Windows-1252 leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of the same code.
//   Widen("Flu\xDF") == L"Fluß"
std::wstring Widen(std::string_view cp1252);

// Characters without a Windows-1252 byte become '?' (one '?' for a
// surrogate pair); no best-fit mapping (U+0100 'Ā' is '?', not 'A').
//   Narrow(L"Fluß Ω") == "Flu\xDF ?"
std::string Narrow(std::wstring_view text);

// The text in Windows-1252 when every character has a byte there, else
// nothing.   InCp1252(L",") == ","   InCp1252(L"\u066B") is empty
std::optional<std::string> InCp1252(std::wstring_view text);

// UTF-8 (the build's own texts, such as the maker's name) to UTF-16.
std::wstring FromUtf8(std::string_view utf8);

}  // namespace vantiro::win32
