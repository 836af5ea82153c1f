// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The core speaks Windows-1252; Qt speaks Unicode. These two functions are
// the only crossing between them.

#include <QString>
#include <string>

namespace vantiro::ui {

// Every byte has a character; the five bytes Windows-1252 leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of the same code.
QString FromCp1252(const std::string& bytes);

// Characters without a Windows-1252 byte become '?'.
std::string ToCp1252(const QString& text);

}  // namespace vantiro::ui
