// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window_focus.h"

#include <QGuiApplication>
#include <QWindow>

namespace vantiro::ui {

// Turns Qt's focus window signal into ProgramWindow values for the program. Each signal reaches
// FocusWindowChanged, which lets WindowOf compare the focused window with the handles of the two
// known widgets. Both are held in QPointers, which turn null when a widget is destroyed, so
// signals arriving after the main window's end are dropped.
WindowFocusReporter::WindowFocusReporter(Program& program, QWidget* mainWindow)
    : program_(program), mainWindow_(mainWindow) {
  connection_ = connect(qGuiApp, &QGuiApplication::focusWindowChanged, this,
                        &WindowFocusReporter::FocusWindowChanged);
}

WindowFocusReporter::~WindowFocusReporter() { disconnect(connection_); }

void WindowFocusReporter::SetInfoDialog(QWidget* dialog) { infoDialog_ = dialog; }

ProgramWindow WindowFocusReporter::WindowOf(const QWindow* focused) const {
  if (focused == nullptr) return ProgramWindow::None;
  // windowHandle() can be null before a native window exists; with a null focus already ruled out,
  // that cannot match by accident.
  if (mainWindow_->windowHandle() == focused) return ProgramWindow::Main;
  if (infoDialog_ != nullptr && infoDialog_->windowHandle() == focused) {
    return ProgramWindow::InfoDialog;
  }
  return ProgramWindow::Other;
}

void WindowFocusReporter::FocusWindowChanged(QWindow* focused) {
  if (mainWindow_ == nullptr) return;
  program_.FocusWindowChanged(WindowOf(focused));
}

}  // namespace vantiro::ui
