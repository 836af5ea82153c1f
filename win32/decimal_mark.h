// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The decimal mark of the fixed texts and the strict conversion, taken from
// the user's regional settings: the decimal separator of LOCALE_USER_DEFAULT
// (GetLocaleInfoW, LOCALE_SDECIMAL), as Windows-1252 text. A separator with a
// character Windows-1252 lacks counts as none (SetDecimalMarkFromSeparator
// then falls back to '.', as for a separator of more than one character).
// Runs at start-up before the first window exists and again whenever Windows
// reports a change of settings (WM_SETTINGCHANGE); texts already shown stay.

namespace vantiro::win32 {

void ReadDecimalMark();

}  // namespace vantiro::win32
