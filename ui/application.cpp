// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/application.h"

#include <QEvent>

#include "ui/decimal_mark.h"
#include "ui/failure_box.h"

namespace vantiro::ui {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
  bool handled = false;
  Dispatch([&] { handled = QApplication::notify(receiver, event); });
  return handled;
}

bool Application::event(QEvent* event) {
  if (event->type() == QEvent::LocaleChange) ReadDecimalMark();
  return QApplication::event(event);
}

}  // namespace vantiro::ui
