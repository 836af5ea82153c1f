// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Qt's input events as the program takes them (app/input.h).

#include <QKeyEvent>
#include <Qt>

#include "app/input.h"

namespace vantiro::ui {

MouseButton ToMouseButton(Qt::MouseButton button);
KeyModifiers ToKeyModifiers(Qt::KeyboardModifiers modifiers);
// A key by its name, or Character when it types a printable character:
//   Key_Return, Key_Enter -> Enter;  Key_A with text "a" -> Character;
//   Key_Escape -> Other.
KeyStroke ToKeyStroke(const QKeyEvent& event);
FocusReason ToFocusReason(Qt::FocusReason reason);
Qt::FocusReason ToQtFocusReason(FocusReason reason);

}  // namespace vantiro::ui
