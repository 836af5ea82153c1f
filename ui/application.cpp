// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/application.h"

#include "app/failure_report.h"

namespace vantiro::ui {

// Passes event delivery through RunReportingFailures, with the application's own failure box.
Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
  // Stays false if the delivery fails before the assignment.
  bool handled = false;
  RunReportingFailures([&] { handled = QApplication::notify(receiver, event); }, failures_);
  return handled;
}

}  // namespace vantiro::ui
