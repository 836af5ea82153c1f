// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/activation.h"

namespace vantiro {

bool ActivationRule::FocusWindowChanged(ProgramWindow focused) {
  switch (focused) {
    case ProgramWindow::Main:
      if (mainHadFocusLast_) return false;
      mainHadFocusLast_ = true;
      return true;
    case ProgramWindow::InfoDialog:
      mainHadFocusLast_ = false;
      return false;
    // The flag stays untouched here, so a message box or another application between two Main
    // reports leaves it true and the second Main returns false.
    case ProgramWindow::None:
    case ProgramWindow::Other:
      return false;
  }
  return false;
}

}  // namespace vantiro
