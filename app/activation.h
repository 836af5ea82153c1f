// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// When the main window counts as activated: the keyboard focus enters it
// while the program window that had the focus last was another one, or none.
// The program windows are the main window and the info dialog; message
// boxes, menus and other applications' windows do not count. So the main
// window is activated
//   - at its first focus after start-up,
//   - when the focus passes from the info dialog to it, even with no window
//     or another application focused in between (a dialog that closes gives
//     the focus up before the main window takes it: InfoDialog, None, Main),
// and not when the focus comes back to it from another application, from a
// minimised state or from a closed message box while it had the focus last.
// Moving the focus between the main window's own controls is no change of
// the focused window.
//
//   Main -> activated;  Other, Main -> no;  InfoDialog, None, Main -> activated

namespace vantiro {

// The window that has the keyboard focus, as the window system reports it.
enum class ProgramWindow {
  None,        // no window of the program (another application, or none at all)
  Main,        // Form1
  InfoDialog,  // AboutBox2
  Other,       // another window of the program: a message box, a menu
};

class ActivationRule {
 public:
  // Takes the window that has the focus now; true when this is an activation
  // of the main window.
  bool FocusWindowChanged(ProgramWindow focused);

 private:
  bool mainHadFocusLast_ = false;
};

}  // namespace vantiro
