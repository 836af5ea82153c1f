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
//   - The action says what the field does with the key (FieldKeyOutcome):
//     process it as usual; beep (Enter, which a single-line
//     field never inserts, QApplication::beep); or consume it (the action
//     failed, its failure shown).
//   - With a typing limit, the user's edits (typing, paste by key, context
//     menu or middle button, drop, input method) keep within it by the
//     program's rule (app/typing_limit.h).
//
// A read-only field still takes the focus and hands its keys to its action.

#include <QLineEdit>
#include <functional>

#include "app/program.h"

namespace vantiro::ui {

class KeyField : public QLineEdit {
  Q_OBJECT

 public:
  explicit KeyField(QWidget* parent = nullptr);

  // The action each typed character is handed to; without one, Enter beeps
  // and every other key is processed.
  void SetKeyAction(std::function<FieldKeyOutcome(char)> action);

  // At most `limit` characters by the user's edits; 0 means no limit.
  void SetTypingLimit(int limit);
  int TypingLimit() const { return typingLimit_; }

 protected:
  bool event(QEvent* event) override;

 private:
  bool KeyPress(QKeyEvent* event);
  bool WouldExceedLimit(const QKeyEvent& event) const;
  bool EditByUser(QEvent* event);

  std::function<FieldKeyOutcome(char)> keyAction_;
  int typingLimit_ = 0;
};

}  // namespace vantiro::ui
