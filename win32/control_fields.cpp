// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/control_fields.h"

#include <utility>

#include "app/written_text.h"
#include "win32/fonts.h"
#include "win32/text_1252.h"

namespace vantiro::win32 {
namespace {

// Shows a text an action wrote, its digits in view (app/written_text.h).
void ShowWritten(HWND edit, const std::string& written) {
  // The text goes in first, since the caret set below is a position in it.
  SetWindowTextW(edit, Widen(written).c_str());
  RECT area{};
  SendMessageW(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&area));
  const auto font = reinterpret_cast<HFONT>(SendMessageW(edit, WM_GETFONT, 0, 0));
  const std::wstring part = Widen(PartToShow(written));
  // Measured in the field's own font against its formatting rectangle, which can be narrower than
  // the client area.
  const bool fits =
      TextWidth(font, part.c_str(), static_cast<int>(part.size())) < area.right - area.left;
  const WPARAM caret = CaretAfterWriting(written, fits);
  // Equal start and end place the caret without selecting anything; EM_SETSEL doesn't scroll, so
  // EM_SCROLLCARET must follow.
  SendMessageW(edit, EM_SETSEL, caret, static_cast<LPARAM>(caret));
  SendMessageW(edit, EM_SCROLLCARET, 0, 0);
}

}  // namespace

// Ignores case, because Windows may report the class as "Edit". If the name can't be read, the
// buffer stays empty and the answer is false.
bool IsEditControl(HWND control) {
  wchar_t className[16] = {};
  GetClassNameW(control, className, 16);
  return lstrcmpiW(className, L"EDIT") == 0;
}

std::wstring WindowTextOf(HWND window) {
  // One extra character makes room for the terminator that GetWindowTextW writes; the reported
  // length may be larger than the real one, so the string is then cut to the count copied.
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
  if (IsEditControl(control)) {
    ShowWritten(control, text);
  } else {
    SetWindowTextW(control, Widen(text).c_str());
    // Runs after the caption is set, because the label is sized to its new text.
    fitLabel_(control);
  }
}

bool ControlFields::RadioButton2Checked() const {
  return SendMessageW(radioButton2_, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

}  // namespace vantiro::win32
