// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/text_1252.h"

#include <windows.h>

namespace vantiro::win32 {
namespace {

constexpr UINT kCp1252 = 1252;

std::wstring ToWide(UINT codePage, std::string_view bytes) {
  if (bytes.empty()) return {};
  const int size = static_cast<int>(bytes.size());
  const int length = MultiByteToWideChar(codePage, 0, bytes.data(), size, nullptr, 0);
  std::wstring text(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(codePage, 0, bytes.data(), size, text.data(), length);
  return text;
}

// The bytes of `text` in Windows-1252, '?' for a character it lacks; `lossy`
// tells whether there was one.
std::string To1252(std::wstring_view text, bool& lossy) {
  lossy = false;
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  BOOL usedDefault = FALSE;
  const int length = WideCharToMultiByte(kCp1252, WC_NO_BEST_FIT_CHARS, text.data(), size, nullptr,
                                         0, "?", &usedDefault);
  std::string bytes(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(kCp1252, WC_NO_BEST_FIT_CHARS, text.data(), size, bytes.data(), length, "?",
                      &usedDefault);
  lossy = usedDefault != FALSE;
  return bytes;
}

}  // namespace

std::wstring Widen(std::string_view cp1252) { return ToWide(kCp1252, cp1252); }

std::string Narrow(std::wstring_view text) {
  bool lossy = false;
  return To1252(text, lossy);
}

std::optional<std::string> InCp1252(std::wstring_view text) {
  bool lossy = false;
  std::string bytes = To1252(text, lossy);
  if (lossy) return std::nullopt;
  return bytes;
}

std::wstring FromUtf8(std::string_view utf8) { return ToWide(CP_UTF8, utf8); }

}  // namespace vantiro::win32
