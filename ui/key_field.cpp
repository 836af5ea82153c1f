// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/key_field.h"

#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "app/typing_limit.h"
#include "ui/cp1252.h"

namespace vantiro::ui {
namespace {

// Filters what the user puts into a line edit. A key press goes first through the key action,
// character by character, then through a check of the typing limit, and only a key that passes
// both reaches QLineEdit. Input methods, drops and mouse releases go straight to EditByUser, which
// compares the text before and after the event and replaces it where KeepWithinTypingLimit returns
// a limited one.
bool IsEnter(const QKeyEvent& event) {
  return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

// The characters a key hands to the action.
std::string TypedCharacters(const QKeyEvent& event) {
  if (IsEnter(event)) return "\r";
  switch (event.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
      return {};
    default:
      break;
  }
  const Qt::KeyboardModifiers mods = event.modifiers();
  // Ctrl and Alt together pass on, since AltGr can arrive as that pair and still types a
  // character.
  if ((mods & Qt::AltModifier) && !(mods & Qt::ControlModifier)) return {};
  return ToCp1252(event.text());
}

// Text that a key would insert into the field.
bool InsertsText(const QKeyEvent& event) {
  const QString text = event.text();
  if (text.isEmpty() || !text.at(0).isPrint()) return false;
  const Qt::KeyboardModifiers mods = event.modifiers();
  return !(mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) ||
         (mods & Qt::ControlModifier && mods & Qt::AltModifier);  // AltGr on some systems
}

}  // namespace

KeyField::KeyField(QWidget* parent) : QLineEdit(parent) {}

void KeyField::SetKeyAction(std::function<FieldKeyOutcome(char)> action) {
  keyAction_ = std::move(action);
}

// A negative limit becomes 0, no limit; kept negative, it would turn into a huge number in the
// casts to size_t.
void KeyField::SetTypingLimit(int limit) { typingLimit_ = std::max(limit, 0); }

bool KeyField::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
      return KeyPress(static_cast<QKeyEvent*>(event));
    case QEvent::InputMethod:
    case QEvent::MouseButtonRelease:
    case QEvent::Drop:
    case QEvent::ContextMenu:
      return EditByUser(event);
    default:
      return QLineEdit::event(event);
  }
}

bool KeyField::KeyPress(QKeyEvent* event) {
  // A key without characters skips the loop and goes on to the field. With several, the first
  // outcome other than Process drops the whole key, and the remaining characters are not handed
  // over.
  for (const char key : TypedCharacters(*event)) {
    const FieldKeyOutcome outcome = keyAction_ ? keyAction_(key) : OutcomeOfKey(key);
    if (outcome == FieldKeyOutcome::Process) continue;
    if (outcome == FieldKeyOutcome::Beep) QApplication::beep();
    event->accept();
    return true;
  }
  if (WouldExceedLimit(*event)) {
    event->accept();
    return true;
  }
  return EditByUser(event);
}

bool KeyField::WouldExceedLimit(const QKeyEvent& event) const {
  if (isReadOnly() || !InsertsText(event)) return false;
  // The selection's length is passed along because typed text replaces the selected characters.
  return !TypingFits(
      static_cast<std::size_t>(text().size()), static_cast<std::size_t>(selectedText().size()),
      static_cast<std::size_t>(event.text().size()), static_cast<std::size_t>(typingLimit_));
}

bool KeyField::EditByUser(QEvent* event) {
  if (typingLimit_ == 0) return QLineEdit::event(event);
  const QString before = text();
  const bool handled = QLineEdit::event(event);
  if (text() == before) return handled;
  const QString after = text();
  const std::optional<LimitedEdit> limited = KeepWithinTypingLimit(
      Utf16Of(before), Utf16Of(after), static_cast<std::size_t>(typingLimit_));
  if (limited) {
    setText(FromUtf16(limited->text));
    // Must follow setText, which moves the caret to the end of the text.
    setCursorPosition(static_cast<int>(limited->caret));
  }
  return handled;
}

}  // namespace vantiro::ui
