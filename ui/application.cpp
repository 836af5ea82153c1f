// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/application.h"

#include <QEvent>

#include "app/failure_report.h"
#include "ui/decimal_mark.h"

namespace vantiro::ui {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
  bool handled = false;
  RunReportingFailures([&] { handled = QApplication::notify(receiver, event); }, failures_);
  return handled;
}

bool Application::event(QEvent* event) {
  if (event->type() == QEvent::LocaleChange) ReadDecimalMark();
  return QApplication::event(event);
}

}  // namespace vantiro::ui
