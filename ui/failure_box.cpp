// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/failure_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "ui/cp1252.h"

namespace vantiro::ui {

// Shows a failure in a modal box whose exec() runs a nested event loop, so the caller stands still
// until the user closes it.
void QtFailureBox::Show(const std::string& caption, const std::string& text) {
  // A press or drag in progress ends here: the box takes the mouse.
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
  if (QWidget* grabber = QWidget::keyboardGrabber()) grabber->releaseKeyboard();

  // Null when no window of the program is active: the box then has no parent, and nothing is
  // activated after it closes.
  QPointer<QWidget> previouslyActive = QApplication::activeWindow();
  QMessageBox box(QMessageBox::Critical, FromCp1252(caption), FromCp1252(text), QMessageBox::Ok,
                  previouslyActive.data());
  box.setObjectName(QStringLiteral("FailureBox"));
  // Left to its default, Qt would guess the format and could render a message containing tags as
  // rich text.
  box.setTextFormat(Qt::PlainText);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();

  if (previouslyActive != nullptr && previouslyActive->isVisible()) {
    previouslyActive->activateWindow();
  }
}

}  // namespace vantiro::ui
