// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qt_input.h"

#include <QString>

namespace vantiro::ui {
namespace {

// Translates Qt's key, mouse and focus values into the program's own types, and focus reasons back
// again. ToKeyStroke joins the key found by ToGridKey with the flags from ToKeyModifiers; the
// other functions stand alone. No state is kept, and Qt values without a counterpart become Other.
GridKey ToGridKey(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Left:
      return GridKey::Left;
    case Qt::Key_Right:
      return GridKey::Right;
    case Qt::Key_Up:
      return GridKey::Up;
    case Qt::Key_Down:
      return GridKey::Down;
    case Qt::Key_PageUp:
      return GridKey::PageUp;
    case Qt::Key_PageDown:
      return GridKey::PageDown;
    case Qt::Key_Home:
      return GridKey::Home;
    case Qt::Key_End:
      return GridKey::End;
    case Qt::Key_F2:
      return GridKey::F2;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return GridKey::Enter;
    case Qt::Key_Tab:
      return GridKey::Tab;
    // Qt reports Shift+Tab as a key code of its own, not as Key_Tab with a modifier.
    case Qt::Key_Backtab:
      return GridKey::Backtab;
    case Qt::Key_Backspace:
      return GridKey::Backspace;
    default: {
      const QString text = event.text();
      // Only the first character counts. The empty test must come first, as at(0) needs a
      // character; a control character such as U+0001 is not printable and gives Other.
      return !text.isEmpty() && text.at(0).isPrint() ? GridKey::Character : GridKey::Other;
    }
  }
}

}  // namespace

MouseButton ToMouseButton(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton:
      return MouseButton::Left;
    case Qt::RightButton:
      return MouseButton::Right;
    case Qt::MiddleButton:
      return MouseButton::Middle;
    default:
      return MouseButton::Other;
  }
}

KeyModifiers ToKeyModifiers(Qt::KeyboardModifiers modifiers) {
  // Filled by position, so the order here must match the members of KeyModifiers.
  return {modifiers.testFlag(Qt::ShiftModifier), modifiers.testFlag(Qt::ControlModifier),
          modifiers.testFlag(Qt::AltModifier), modifiers.testFlag(Qt::MetaModifier)};
}

KeyStroke ToKeyStroke(const QKeyEvent& event) {
  return {ToGridKey(event), ToKeyModifiers(event.modifiers())};
}

FocusReason ToFocusReason(Qt::FocusReason reason) {
  switch (reason) {
    case Qt::MouseFocusReason:
      return FocusReason::Mouse;
    case Qt::TabFocusReason:
      return FocusReason::Tab;
    case Qt::BacktabFocusReason:
      return FocusReason::Backtab;
    // Qt's remaining reasons, such as a shortcut or a popup, merge here, so converting back with
    // ToQtFocusReason yields OtherFocusReason for them.
    default:
      return FocusReason::Other;
  }
}

Qt::FocusReason ToQtFocusReason(FocusReason reason) {
  switch (reason) {
    case FocusReason::Mouse:
      return Qt::MouseFocusReason;
    case FocusReason::Tab:
      return Qt::TabFocusReason;
    case FocusReason::Backtab:
      return Qt::BacktabFocusReason;
    case FocusReason::Other:
      return Qt::OtherFocusReason;
  }
  // Reached only by a value outside the four enumerators.
  return Qt::OtherFocusReason;
}

}  // namespace vantiro::ui
