// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The core speaks Windows-1252; Qt speaks Unicode. These functions are the
// only crossing between them, over the core's codec (calc/cp1252.h).

#include <QString>
#include <string>
#include <string_view>

#include "calc/cp1252.h"

namespace vantiro::ui {

// Every byte has a character; the five bytes Windows-1252 leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of the same code.
QString FromCp1252(std::string_view bytes);

// Characters without a Windows-1252 byte become '?'; `lossy` tells whether
// there was one.
Cp1252Text ToCp1252Text(const QString& text);
// The bytes alone.
std::string ToCp1252(const QString& text);

// The core's UTF-16 texts (a typed text to check, the text to show instead)
// and Qt's, unchanged.
std::u16string_view Utf16Of(const QString& text);
QString FromUtf16(std::u16string_view text);

}  // namespace vantiro::ui
