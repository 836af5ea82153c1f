// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// An edit field of the main window (a subclassed EDIT): every character typed
// into it (WM_CHAR) is first handed to Program::KeyPress for its slot, then
// the field processes it as usual.
//   - The character is the typed one as a Windows-1252 byte ('?' for one
//     that Windows-1252 lacks); Enter gives '\r'. Tab and Shift+Tab move the
//     focus and type nothing; Alt with a letter chooses a menu command.
//   - When the action failed (its failure has been shown), the character is
//     used up: the field does not process it.
//   - Enter is never inserted: the field beeps (MessageBeep), as a
//     single-line field does for a key it cannot take. The field asks for
//     Enter itself, so that the dialog keys' handling of the window
//     (IsDialogMessage) does not turn it into a button press.
// A read-only field (ES_READONLY) still takes the focus and hands its keys to
// its action; the typing limit (EM_LIMITTEXT) applies to what the user types
// only.

#include "app/program.h"
#include "calc/form_fields.h"
#include "win32/window.h"

namespace vantiro::win32 {

class KeyField final : public SubclassedControl {
 public:
  KeyField(HWND edit, Slot slot, Program& program, FailureBox& failures);

 private:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  Slot slot_;
  Program& program_;
};

// The Windows-1252 byte of a typed UTF-16 character, '?' when it has none.
char Cp1252CharOf(wchar_t typed);

}  // namespace vantiro::win32
