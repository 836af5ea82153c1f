// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/key_field.h"

#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <algorithm>
#include <string>
#include <utility>

#include "ui/cp1252.h"

namespace vantiro::ui {
namespace {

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

void KeyField::SetKeyAction(std::function<bool(char)> action) { keyAction_ = std::move(action); }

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
  if (keyAction_) {
    for (const char key : TypedCharacters(*event)) {
      if (!keyAction_(key)) {
        event->accept();  // the failure ended the key's handling
        return true;
      }
    }
  }
  if (IsEnter(*event)) {
    QApplication::beep();  // a single-line field takes no line end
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
  if (typingLimit_ == 0 || isReadOnly() || !InsertsText(event)) return false;
  const qsizetype after = text().size() - selectedText().size() + event.text().size();
  return after > typingLimit_;
}

bool KeyField::EditByUser(QEvent* event) {
  if (typingLimit_ == 0) return QLineEdit::event(event);
  const QString before = text();
  const bool handled = QLineEdit::event(event);
  if (text() != before) CutToLimit(before);
  return handled;
}

// The edit replaced one stretch of `before` by an inserted stretch; keep of
// the insertion only what fits into the limit.
void KeyField::CutToLimit(const QString& before) {
  const QString after = text();
  const qsizetype shorter = std::min(before.size(), after.size());
  qsizetype prefix = 0;
  while (prefix < shorter && before.at(prefix) == after.at(prefix)) ++prefix;
  qsizetype suffix = 0;
  while (suffix < shorter - prefix &&
         before.at(before.size() - 1 - suffix) == after.at(after.size() - 1 - suffix)) {
    ++suffix;
  }
  const qsizetype inserted = after.size() - prefix - suffix;
  const qsizetype removed = before.size() - prefix - suffix;
  const qsizetype room = std::max<qsizetype>(typingLimit_ - (before.size() - removed), 0);
  if (inserted <= room) return;
  setText(after.left(prefix) + after.mid(prefix, room) + after.right(suffix));
  setCursorPosition(static_cast<int>(prefix + room));
}

}  // namespace vantiro::ui
