// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/decimal_mark.h"

#include <QString>

#include "ui/cp1252.h"

namespace vantiro::ui {

std::string DecimalSeparatorOf(const QLocale& locale) {
  const QString separator = locale.decimalPoint();
  std::string bytes = ToCp1252(separator);
  // ToCp1252 writes '?' for a character it cannot encode; a real '?' comes
  // back unchanged through FromCp1252.
  if (FromCp1252(bytes) != separator) return {};
  return bytes;
}

std::string RegionalDecimalSeparator() { return DecimalSeparatorOf(QLocale()); }

}  // namespace vantiro::ui
