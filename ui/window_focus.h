// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Tells the program which of its windows has the keyboard focus whenever Qt
// reports a change (QGuiApplication::focusWindowChanged): the main window,
// the info dialog, another window of the program (a message box, a menu) or
// none (another application has it). When the program answers that this
// activates the main window, FormActivate runs once the focus change is
// complete (queued), so that a failure box it opens does not nest inside
// the window system's focus handling.

#include <QObject>
#include <QPointer>
#include <QWidget>

#include "app/program.h"

class QWindow;

namespace vantiro::ui {

class WindowFocusReporter : public QObject {
  Q_OBJECT

 public:
  // Reports from now on, until destroyed.
  WindowFocusReporter(Program& program, QWidget* mainWindow);
  ~WindowFocusReporter() override;

  void SetInfoDialog(QWidget* dialog);

 private:
  void FocusWindowChanged(QWindow* focused);
  ProgramWindow WindowOf(const QWindow* focused) const;

  Program& program_;
  QPointer<QWidget> mainWindow_;
  QPointer<QWidget> infoDialog_;
  QMetaObject::Connection connection_;
};

}  // namespace vantiro::ui
