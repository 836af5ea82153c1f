// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/control_fields.h"

#include <utility>

#include "win32/fonts.h"
#include "win32/text_1252.h"

namespace vantiro::win32 {
namespace {

// Where the caret goes decides what a text wider than the field shows. A
// padded number right-aligned in blanks: when its non-blank part fits, the
// caret at the end shows all of it; otherwise the caret on its first
// non-blank character shows its beginning.
void ShowWritten(HWND edit, const std::wstring& text) {
  std::size_t first = 0;
  while (first < text.size() && text[first] == L' ') ++first;
  RECT area{};
  SendMessageW(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&area));
  const auto font = reinterpret_cast<HFONT>(SendMessageW(edit, WM_GETFONT, 0, 0));
  const int width = TextWidth(font, text.c_str() + first, static_cast<int>(text.size() - first));
  const WPARAM caret = width < area.right - area.left ? text.size() : first;
  SendMessageW(edit, EM_SETSEL, caret, static_cast<LPARAM>(caret));
  SendMessageW(edit, EM_SCROLLCARET, 0, 0);
}

}  // namespace

bool IsEditControl(HWND control) {
  wchar_t className[16] = {};
  GetClassNameW(control, className, 16);
  return lstrcmpiW(className, L"EDIT") == 0;
}

std::wstring WindowTextOf(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  const int length = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
  text.resize(static_cast<std::size_t>(length > 0 ? length : 0));
  return text;
}

ControlFields::ControlFields(const std::array<HWND, kSlotCount>& controls, HWND radioButton2,
                             std::function<void(HWND)> fitLabel)
    : controls_(controls), radioButton2_(radioButton2), fitLabel_(std::move(fitLabel)) {}

std::string ControlFields::Text(Slot slot) const {
  return Narrow(WindowTextOf(controls_[SlotIndex(slot)]));
}

void ControlFields::SetText(Slot slot, const std::string& text) {
  const HWND control = controls_[SlotIndex(slot)];
  const std::wstring wide = Widen(text);
  SetWindowTextW(control, wide.c_str());
  if (IsEditControl(control)) {
    ShowWritten(control, wide);
  } else {
    fitLabel_(control);
  }
}

bool ControlFields::RadioButton2Checked() const {
  return SendMessageW(radioButton2_, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

}  // namespace vantiro::win32
