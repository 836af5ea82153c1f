// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/cp1252.h"

#include <QStringView>

namespace vantiro::ui {

QString FromCp1252(std::string_view bytes) {
  const std::u16string text = Utf16FromCp1252(bytes);
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

Cp1252Text ToCp1252Text(const QString& text) {
  const QStringView view(text);
  return Cp1252FromUtf16(std::u16string_view(view.utf16(), static_cast<std::size_t>(view.size())));
}

std::string ToCp1252(const QString& text) { return ToCp1252Text(text).bytes; }

}  // namespace vantiro::ui
