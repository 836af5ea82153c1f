// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/decimal_mark.h"

#include <QString>
#include <utility>

#include "ui/cp1252.h"

namespace vantiro::ui {

// Gives a locale's decimal separator in Windows-1252, or an empty string if that would lose a
// character.
std::string DecimalSeparatorOf(const QLocale& locale) {
  Cp1252Text separator = ToCp1252Text(locale.decimalPoint());
  if (separator.lossy) return {};
  return std::move(separator.bytes);
}

// QLocale() is the default locale, so QLocale::setDefault changes the result.
std::string RegionalDecimalSeparator() { return DecimalSeparatorOf(QLocale()); }

}  // namespace vantiro::ui
