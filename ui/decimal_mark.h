// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The decimal separator of the user's regional settings, for the decimal
// mark of the fixed texts and the strict conversion: Qt's default locale,
// which is the system locale unless the program sets another one.

#include <QLocale>
#include <string>

namespace vantiro::ui {

// The decimal separator of a locale as Windows-1252 text, or "" when it
// has a character that Windows-1252 lacks (NumberFormatForSeparator then
// gives '.', as it does for a separator of more than one character).
//
//   German  -> ","       English -> "."
//   a separator such as U+066B (Arabic decimal separator) -> ""
std::string DecimalSeparatorOf(const QLocale& locale);

// The regional settings' decimal separator: that of QLocale(), the system
// locale unless the program sets another default. Taken at start-up before
// the first window exists and again whenever the application receives
// QEvent::LocaleChange (Program::RegionalSettingsChanged).
std::string RegionalDecimalSeparator();

}  // namespace vantiro::ui
