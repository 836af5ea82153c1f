// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The application object of the program: QApplication plus the last net for
// failures that escape the handling of an event.

#include <QApplication>

#include "ui/failure_box.h"

namespace vantiro::ui {

class Application : public QApplication {
  Q_OBJECT

 public:
  // argc and argv are Qt's own (the program reads no options of its own).
  Application(int& argc, char** argv);

  // Delivers the event as QApplication does. A failure that escapes the
  // receiver's handling is shown in Failures() (RunReportingFailures) and
  // the event counts as not handled; the program goes on.
  bool notify(QObject* receiver, QEvent* event) override;

  // The program's one failure box.
  QtFailureBox& Failures() { return failures_; }

 private:
  QtFailureBox failures_;
};

}  // namespace vantiro::ui
