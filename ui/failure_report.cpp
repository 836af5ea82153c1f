// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/failure_report.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <exception>

#include "calc/exceptions.h"
#include "ui/cp1252.h"

namespace vantiro::ui {

// Turns an exception from an event action into a message box. Dispatch runs the action and picks
// the text by exception type, ReportFailure passes that text through FailureText and shows it, and
// control returns to Dispatch once the box is closed.
std::string FailureText(const std::string& message) {
  std::string text = message;
  // Where char is signed, 0xFC would be -4 and compare below 46, so a message ending in that byte
  // would get no full stop.
  if (!text.empty() && static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.')) {
    text.push_back('.');
  }
  return text;
}

void ReportFailure(const std::string& message) {
  // A press or drag in progress ends here: the box takes the mouse.
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
  if (QWidget* grabber = QWidget::keyboardGrabber()) grabber->releaseKeyboard();

  QPointer<QWidget> previouslyActive = QApplication::activeWindow();
  QMessageBox box(QMessageBox::Critical, FromCp1252(kApplicationTitle),
                  FromCp1252(FailureText(message)), QMessageBox::Ok, previouslyActive.data());
  box.setObjectName(QStringLiteral("FailureBox"));
  box.setTextFormat(Qt::PlainText);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();

  if (previouslyActive != nullptr && previouslyActive->isVisible()) {
    previouslyActive->activateWindow();
  }
}

bool Dispatch(const std::function<void()>& action) {
  try {
    action();
    return true;
  } catch (const Exception& failure) {
    // Handlers are tried in order: first place here means Message() supplies the text even if the
    // type also matches the next handler.
    ReportFailure(failure.Message());
  } catch (const std::exception& failure) {
    ReportFailure(failure.what());
  } catch (...) {
    ReportFailure("Unbekannter Fehler");
  }
  return false;
}

}  // namespace vantiro::ui
