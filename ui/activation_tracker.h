// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// When the main window counts as activated: the keyboard focus enters it
// while the program window that had the focus last was another one, or none.
// The program windows are the main window and those added with
// AddProgramWindow (the info dialog); message boxes, menus and other
// applications' windows do not count. So Activated comes
//   - at the first focus after start-up,
//   - when the focus passes from the info dialog to the main window, even
//     with no window or another application focused in between
//     (Qt reports closing a dialog as: dialog, none, main),
// and not when the focus comes back from another application, from a
// minimised state or from a closed message box while the main window had
// it last. Moving the focus between the main window's own widgets is no
// change of the focused window and never counts.

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <vector>

class QWindow;

namespace vantiro::ui {

class ActivationTracker : public QObject {
  Q_OBJECT

 public:
  // Watches the application's focused window from now on, until destroyed.
  explicit ActivationTracker(QWidget* mainWindow);
  ~ActivationTracker() override;

  void AddProgramWindow(QWidget* window);

 signals:
  // Emitted from within the focus change; connect queued to act on it.
  void Activated();

 private:
  void FocusWindowChanged(QWindow* focused);
  bool IsProgramWindow(const QWindow* focused) const;

  QPointer<QWidget> mainWindow_;
  std::vector<QPointer<QWidget>> otherWindows_;
  bool mainHadFocusLast_ = false;
  QMetaObject::Connection connection_;
};

}  // namespace vantiro::ui
