// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/group_radio_button.h"

#include <QFocusEvent>
#include <QList>
#include <algorithm>

#include "app/window_design.h"

namespace vantiro::ui {

// Keeps the Tab stop of a radio group on its checked button. Both a toggle and a focus change lead
// to PutTabStopOnChecked, which recomputes the focus policy of every auto-exclusive sibling, so
// running it repeatedly does no harm.
GroupRadioButton::GroupRadioButton(QWidget* parent) : QRadioButton(parent) {
  connect(this, &QAbstractButton::toggled, this, [this] { PutTabStopOnChecked(); });
}

void GroupRadioButton::focusInEvent(QFocusEvent* event) {
  QRadioButton::focusInEvent(event);  // Qt moves the Tab stop to this button
  PutTabStopOnChecked();
}

void GroupRadioButton::PutTabStopOnChecked() {
  if (parentWidget() == nullptr) return;
  QList<QRadioButton*> group =
      parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
  group.removeIf([](const QRadioButton* button) { return !button->autoExclusive(); });
  const bool anyChecked = std::any_of(
      group.begin(), group.end(), [](const QRadioButton* button) { return button->isChecked(); });
  for (QRadioButton* button : group) {
    const int policy = button->focusPolicy();
    const bool tabStop = design::RadioButtonIsTabStop(button->isChecked(), anyChecked);
    // Only the Tab bit changes, so click focus survives: Qt::StrongFocus, 11, becomes 10 without
    // the bit and 11 again with it.
    button->setFocusPolicy(
        static_cast<Qt::FocusPolicy>(tabStop ? policy | Qt::TabFocus : policy & ~Qt::TabFocus));
  }
}

}  // namespace vantiro::ui
