// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The names by which Windows knows the program's windows: window classes,
// control identifiers (GetDlgCtrlID) and the menu commands' WM_COMMAND
// identifiers. The windows are made with them; whoever drives the windows
// from outside, such as the window tests, finds them by them.

#include "calc/form_fields.h"

namespace vantiro::win32 {

// Window classes: the task-bar entry's hidden owner of both windows, Form1,
// AboutBox2 and StringGrid1.
inline constexpr wchar_t kApplicationClass[] = L"TApplication";
inline constexpr wchar_t kMainWindowClass[] = L"TForm1";
inline constexpr wchar_t kInfoDialogClass[] = L"TAboutBox2";
inline constexpr wchar_t kStringGridClass[] = L"TStringGrid";

// Form1: the control of each slot (Edit1 ... Label13) is 100 plus the slot's
// number; the naming labels follow at 150 in the order of design::kNameLabels.
inline constexpr int kSlotControlBase = 100;
constexpr int ControlIdOf(Slot slot) {
  return kSlotControlBase + static_cast<int>(SlotIndex(slot));
}
inline constexpr int kNameLabelBase = 150;
inline constexpr int kRadioButton2Id = 130;
inline constexpr int kRadioButton1Id = 131;
inline constexpr int kStringGrid1Id = 132;
inline constexpr int kCellEditorId = 133;  // the cell editor, a child of StringGrid1

// MainMenu1's commands (never IDOK or IDCANCEL, which the dialog keys send).
inline constexpr int kQuit1Command = 201;
inline constexpr int kN1Command = 202;
inline constexpr int kInfo1Command = 203;

// AboutBox2: OKButton is IDOK (1); Panel1 and its controls.
inline constexpr int kPanel1Id = 300;
inline constexpr int kProgramIconId = 301;
inline constexpr int kInfoLabelBase = 310;  // in the order of design::kInfoLabels

}  // namespace vantiro::win32
