// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The decimal separator of the user's regional settings, for the decimal
// mark of the fixed texts and the strict conversion: that of
// LOCALE_USER_DEFAULT (GetLocaleInfoW, LOCALE_SDECIMAL), as Windows-1252
// text. A separator with a character Windows-1252 lacks gives "" (and so,
// by NumberFormatForSeparator, the point, as one of more than one
// character does). Taken at start-up before the first window exists and
// again whenever Windows reports a change of settings (WM_SETTINGCHANGE);
// texts already shown stay.

#include <string>

namespace vantiro::win32 {

std::string RegionalDecimalSeparator();

}  // namespace vantiro::win32
