// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A caption-less radio button whose group is reached with Tab at its checked
// button only, as on Windows. The radio buttons that share a parent form one
// group (checking one unchecks the others); of them, Tab and Shift+Tab reach
// only the checked one, the others take the focus by a click or the arrow
// keys. This holds from the start and after every change of the checked
// button, by the user or by the program; a group with no checked button is
// reached at each of its buttons.
//
// Qt itself makes the last focused button of a group its Tab stop, and
// before any has had the focus every button of the group is one: right after
// start Shift+Tab would reach an unchecked button.

#include <QRadioButton>

class QFocusEvent;

namespace vantiro::ui {

class GroupRadioButton : public QRadioButton {
  Q_OBJECT

 public:
  explicit GroupRadioButton(QWidget* parent = nullptr);

 protected:
  void focusInEvent(QFocusEvent* event) override;

 private:
  // Gives every radio button of the group the Tab stop it should have.
  void PutTabStopOnChecked();
};

}  // namespace vantiro::ui
