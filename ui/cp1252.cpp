// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/cp1252.h"

#include <QStringView>

namespace vantiro::ui {

// Converts between QString and Windows-1252 by way of UTF-16, leaving the byte mapping to the
// core's codec.
QString FromCp1252(std::string_view bytes) { return FromUtf16(Utf16FromCp1252(bytes)); }

Cp1252Text ToCp1252Text(const QString& text) { return Cp1252FromUtf16(Utf16Of(text)); }

std::string ToCp1252(const QString& text) { return ToCp1252Text(text).bytes; }

// The view points into the string's own buffer, so it is valid only while that QString lives
// unchanged.
std::u16string_view Utf16Of(const QString& text) {
  const QStringView view(text);
  return {view.utf16(), static_cast<std::size_t>(view.size())};
}

QString FromUtf16(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace vantiro::ui
