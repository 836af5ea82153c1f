// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/text_1252.h"

#include <windows.h>

#include <string>
#include <utility>

#include "calc/cp1252.h"

namespace vantiro::win32 {
namespace {

// wchar_t is the UTF-16 code unit on Windows; the texts are copied between
// the two types, which may not alias.
static_assert(sizeof(wchar_t) == sizeof(char16_t));

Cp1252Text To1252(std::wstring_view text) {
  return Cp1252FromUtf16(std::u16string(text.begin(), text.end()));
}

}  // namespace

std::wstring Widen(std::string_view cp1252) {
  const std::u16string text = Utf16FromCp1252(cp1252);
  return std::wstring(text.begin(), text.end());
}

std::string Narrow(std::wstring_view text) { return To1252(text).bytes; }

std::optional<std::string> InCp1252(std::wstring_view text) {
  Cp1252Text bytes = To1252(text);
  if (bytes.lossy) return std::nullopt;
  return std::move(bytes.bytes);
}

std::wstring FromUtf8(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int size = static_cast<int>(utf8.size());
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  std::wstring text(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, text.data(), length);
  return text;
}

}  // namespace vantiro::win32
