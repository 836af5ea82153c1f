// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/key_field.h"

#include <string>

#include "win32/text_1252.h"

namespace vantiro::win32 {

// Passes typed characters to the program before the edit field sees them. HandleMessage narrows a
// WM_CHAR to one byte with Cp1252CharOf, and the outcome of Program::KeyPress decides whether the
// field processes the character, beeps or drops it.
char Cp1252CharOf(wchar_t typed) {
  const std::string bytes = Narrow(std::wstring_view(&typed, 1));
  return bytes.size() == 1 ? bytes[0] : '?';
}

KeyField::KeyField(HWND edit, Slot slot, Program& program, FailureBox& failures)
    : SubclassedControl(edit, failures), slot_(slot), program_(program) {}

LRESULT KeyField::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_GETDLGCODE: {
      LRESULT code = Default(message, wParam, lParam);
      const auto* msg = reinterpret_cast<const MSG*>(lParam);
      // lParam is null when the dialog handling asks in general and not about a particular
      // message.
      if (msg != nullptr && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
        // The other wishes of the field stay in the code; this bit is added for Enter alone, so
        // Tab still moves the focus.
        code |= DLGC_WANTMESSAGE;
      }
      return code;
    }
    case WM_CHAR: {
      const auto typed = static_cast<wchar_t>(wParam);
      // The high half of a surrogate pair stands for the whole character.
      if (IS_LOW_SURROGATE(typed)) return Default(message, wParam, lParam);
      switch (program_.KeyPress(slot_, Cp1252CharOf(typed))) {
        case FieldKeyOutcome::Process:
          return Default(message, wParam, lParam);
        case FieldKeyOutcome::Beep:
          MessageBeep(MB_OK);
          return 0;
        case FieldKeyOutcome::Consume:
          break;
      }
      return 0;
    }
    default:
      return Default(message, wParam, lParam);
  }
}

}  // namespace vantiro::win32
