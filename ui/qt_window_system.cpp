// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qt_window_system.h"

#include <QString>
#include <clocale>
#include <utility>

#include "ui/about_box.h"
#include "ui/cp1252.h"
#include "ui/decimal_mark.h"
#include "ui/main_window.h"

namespace vantiro::ui {

// Brings Qt up and owns what lives as long as the program's window system: the application object,
// the event queue and the two windows. The application object is the first member, so it is built
// before the widgets and destroyed after them, as Qt requires. MakeMainWindow must come before
// RunMessageLoop, which uses the main window unchecked, and before MakeInfoDialog if the main
// window is to learn of the dialog.
QtWindowSystem::QtWindowSystem(int& argc, char** argv) : application_(argc, argv) {
  // Qt sets the C library's locale from the environment; the core's number
  // texts never depend on it, and printf-style output should not either.
  std::setlocale(LC_NUMERIC, "C");
  Application::setDesktopFileName(QStringLiteral(VANTIRO_APP_ID));
}

// Harmless after an earlier DestroyWindows: resetting an empty pointer does nothing.
QtWindowSystem::~QtWindowSystem() { DestroyWindows(); }

FailureBox& QtWindowSystem::Failures() { return application_.Failures(); }

void QtWindowSystem::Post(std::function<void()> task) { events_.Post(std::move(task)); }

std::string QtWindowSystem::DecimalSeparator() { return RegionalDecimalSeparator(); }

void QtWindowSystem::SetApplicationTitle(const std::string& title) {
  Application::setApplicationName(FromCp1252(title));
}

void QtWindowSystem::MakeMainWindow(Program& program) {
  form1_ = std::make_unique<TForm1>(program);
  Application::setWindowIcon(form1_->windowIcon());
}

void QtWindowSystem::MakeInfoDialog(Program& program) {
  aboutBox2_ = std::make_unique<TAboutBox2>(program);
  if (form1_ != nullptr) form1_->SetInfoDialog(aboutBox2_.get());
}

int QtWindowSystem::RunMessageLoop() {
  form1_->show();
  form1_->activateWindow();
  return Application::exec();
}

void QtWindowSystem::DestroyWindows() {
  aboutBox2_.reset();
  form1_.reset();
}

}  // namespace vantiro::ui
