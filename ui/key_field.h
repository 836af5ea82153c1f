// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A single-line edit field of the main window: every character typed into it
// is first handed to the field's key action, then the field processes the
// key as usual.
//
//   - The characters are those the key produces, as Windows-1252 bytes
//     (a character Windows-1252 lacks arrives as '?'); Enter and Return give
//     '\r'. Tab, Shift+Tab, Delete and keys held with Alt (without Ctrl)
//     produce none; keys without text (arrows, F-keys) produce none.
//   - The action says whether it ran to its end. When it did not (its
//     failure has been shown), the key is consumed: the field does not
//     process it.
//   - Enter is never inserted: the field beeps (QApplication::beep), whether
//     it has an action or not.
//   - With a typing limit, the user's edits (typing, paste by key, context
//     menu or middle button, drop, input method) can make the text at most
//     that long; a longer insertion is cut to what fits, a key that does not
//     fit is refused. setText is not limited: a text an action writes is
//     shown whole, and the user can still delete from it.
//
// A read-only field still takes the focus and hands its keys to its action.

#include <QLineEdit>
#include <functional>

namespace vantiro::ui {

class KeyField : public QLineEdit {
  Q_OBJECT

 public:
  explicit KeyField(QWidget* parent = nullptr);

  // The action each typed character is handed to; none by default. It
  // returns false when it failed.
  void SetKeyAction(std::function<bool(char)> action);

  // At most `limit` characters by the user's edits; 0 means no limit.
  void SetTypingLimit(int limit);
  int TypingLimit() const { return typingLimit_; }

 protected:
  bool event(QEvent* event) override;

 private:
  bool KeyPress(QKeyEvent* event);
  bool WouldExceedLimit(const QKeyEvent& event) const;
  bool EditByUser(QEvent* event);
  void CutToLimit(const QString& before);

  std::function<bool(char)> keyAction_;
  int typingLimit_ = 0;
};

}  // namespace vantiro::ui
